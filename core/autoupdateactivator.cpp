/*
 * Keeps a menu item's label and description in step with a live value. Both the listing and the
 * idle hook go through UpdateItem, which expands the templates, stores only what differs and
 * redraws the row if a controller was given.
 */
#include "core/autoupdateactivator.h"

#include "core/menucontroller.h"
#include "core/menuitem.h"

wxIMPLEMENT_ABSTRACT_CLASS(SyAutoUpdateActivator, SyActivator);

bool SyAutoUpdateActivator::UpdateItem(SyMenuController* controller, SyMenuItem* item)
{
    // Comes before the expansion, so that anything it changes already shows in this pass.
    if (item)
        item->TransferDataToMenu(false);

    wxString label = ExpandTemplate(m_labelTemplate, true);
    wxString description = ExpandTemplate(m_descriptionTemplate, false);

    // An empty expansion never blanks the row, and an unchanged one costs no redraw.
    bool changed = false;
    if (item && !label.empty() && label != item->GetLabel())
    {
        item->SetLabel(label);
        changed = true;
    }
    if (item && !description.empty() && description != item->GetDescription())
    {
        item->SetDescription(description);
        changed = true;
    }
    // One redraw covers both texts, and idle passes without a change cause none.
    if (changed && controller)
        controller->RefreshItem(item);
    return true;
}

bool SyAutoUpdateActivator::BeforeShow(SyMenuController* controller, SyMenuItem* item)
{
    // The menu is about to be listed anyway: no row redraw.
    UpdateItem(nullptr, item);
    return true;
}

bool SyAutoUpdateActivator::OnIdleUpdate(SyMenuController* controller, SyMenuItem* item)
{
    UpdateItem(controller, item);
    return true;
}

void SyAutoUpdateActivator::Copy(const SyAutoUpdateActivator& source)
{
    // Copy is not virtual and this one hides the base's, so the owner item has to be copied by an
    // explicit call.
    SyActivator::Copy(source);
    m_labelTemplate = source.m_labelTemplate;
    m_descriptionTemplate = source.m_descriptionTemplate;
}
