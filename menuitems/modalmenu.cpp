/*
 * Asks a question inside the menu list and waits for the answer in a nested event loop. A derived
 * constructor builds the answer menu and hands it over with SetMenu, then ShowModal lists it and
 * blocks in the loop. Activating an answer calls EndModal with the item's id, which stores the
 * result and asks the loop to stop, so that ShowModal can return it. The destructor lists the
 * earlier menu again before it deletes the answers.
 */
#include "menuitems/modalmenu.h"

#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/menuitem.h"
#include "core/speechevent.h"
#include "core/speechservice.h"
#include "core/viewmanager.h"

#include <wx/evtloop.h>
#include <wx/intl.h>

wxIMPLEMENT_CLASS(SyModalMenu, wxEvtHandler);
wxIMPLEMENT_CLASS(SyModalAlertMenu, SyModalMenu);
wxIMPLEMENT_CLASS(SyModalChoiceMenu, SyModalMenu);
wxIMPLEMENT_DYNAMIC_CLASS(SyAlertMenuActivator, SyActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyChoiceMenuActivator, SyActivator);

namespace
{
// Whether the menu is the root or lies somewhere below it.
bool IsInTree(const SyMenu* menu, const SyMenu* root)
{
    // Climbs from a menu to the item that opens it and on to the menu holding that item, until a
    // menu has no parent. A null menu gives false.
    while (menu)
    {
        if (menu == root)
            return true;
        const SyMenuItem* parent = menu->GetParentItem();
        menu = parent ? parent->GetParentMenu() : nullptr;
    }
    return false;
}

SyMenuItem* NewAnswer(const wxString& id, const wxString& label, const wxString& description, int style,
                      SyActivator* activator)
{
    SyMenuItem* item = new SyMenuItem(label, description, id, activator);
    item->SetStyle(style);
    return item;
}
} // namespace

SyModalMenu::SyModalMenu(SyMenuController* controller, SyMenuItem* openingItem)
    : m_openingItem(openingItem),
      m_controller(controller),
      m_eventLoop(new wxEventLoop),
      m_running(false),
      m_menu(nullptr),
      m_previousMenu(nullptr),
      m_shown(false)
{
}

SyModalMenu::~SyModalMenu()
{
    if (IsLoopActive())
        m_eventLoop->ScheduleExit();
    delete m_eventLoop;

    // Nothing was current when it started: the list must not keep showing a menu deleted here.
    if (!DoRestorePreviousMenu() && m_shown && m_controller && IsInTree(m_controller->GetCurrentMenu(), m_menu))
        m_controller->ShowMenu(m_controller->GetHomeMenu(), nullptr, nullptr, SyShowMenuReasonBack);
    // Deleted only after the controller has been moved off it, and after IsInTree has compared
    // against it.
    delete m_menu;
}

bool SyModalMenu::IsLoopActive() const
{
    return m_eventLoop && wxEventLoopBase::GetActive() == m_eventLoop;
}

wxString SyModalMenu::ShowModal(SyMenu* showInstead)
{
    if (m_running || !m_menu || !m_controller)
        return wxString();

    m_previousMenu = m_controller->GetCurrentMenu();
    m_menu->SetModal(true);
    m_controller->BeginModal();
    if (!m_controller->ShowMenu(m_menu, nullptr, showInstead, SyShowMenuReasonDescend))
    {
        // A view refused the menu: nobody could answer it.
        m_controller->EndModal();
        // Cleared so that the destructor does not list the earlier menu again after a refusal.
        m_previousMenu = nullptr;
        return wxString();
    }
    // Tells the destructor that the list may show one of these menus even when no earlier menu was
    // recorded.
    m_shown = true;

    m_running = true;
    m_eventLoop->Run();
    m_controller->EndModal();
    m_running = false;
    return m_result;
}

bool SyModalMenu::EndModal(const wxString& id)
{
    m_result = id;
    // The answer's announcement still waits to be spoken at the end of this idle pass; the menu
    // listed again once the asking code is done would cut it off a moment later.
    if (SyViewManager* viewManager = SyViewManager::Get())
        viewManager->GetSpeech().ClearQueue(SySpeechChannelMain);
    // A dialog's loop above ours keeps running; ours ends when it is innermost again and asked.
    if (IsLoopActive())
        m_eventLoop->ScheduleExit();
    m_running = false;
    return true;
}

bool SyModalMenu::RestorePreviousMenu()
{
    return DoRestorePreviousMenu();
}

bool SyModalMenu::DoRestorePreviousMenu()
{
    if (!m_previousMenu || !m_controller)
        return false;
    SyMenu* previous = m_previousMenu;
    // Cleared before the call, so a recorded menu is restored once: after an early
    // RestorePreviousMenu the destructor finds nothing left to restore.
    m_previousMenu = nullptr;
    m_controller->ShowMenu(previous, previous->GetParentItem(), nullptr, SyShowMenuReasonBack);
    return true;
}

SyModalAlertMenu::SyModalAlertMenu(SyMenuController* controller, SyMenuItem* openingItem, const wxString& title,
                                   const wxString& message, const wxString& mainLabel, int flags,
                                   const wxString& okLabel, const wxString& cancelLabel,
                                   const wxString& yesLabel, const wxString& noLabel, const wxString& defaultId)
    : SyModalMenu(controller, openingItem)
{
    SyMenu* menu = new SyMenu(title, message);
    const auto add = [&](const wxString& id, const wxString& label, const wxString& description) {
        menu->AddItem(NewAnswer(id, label, description, SyMenuStyleBold, new SyAlertMenuActivator(this)));
    };
    // The message row is an answer too and ends the alert with "MAINITEM"; with flags 0 it is the
    // only row. Flags 5 (yes/no 1 plus cancel 4) give MAINITEM, YES, NO and CANCEL.
    add(wxT("MAINITEM"), mainLabel, message);
    if (flags & SyAlertMenuYesNo)
    {
        add(wxT("YES"), yesLabel, _("Yes"));
        add(wxT("NO"), noLabel, _("No"));
    }
    if (flags & SyAlertMenuOk)
        add(wxT("OK"), okLabel, _("Confirm this operation."));
    if (flags & SyAlertMenuCancel)
        add(wxT("CANCEL"), cancelLabel, _("Cancel this operation."));

    // An id that the flags left out, such as "OK" with flags 0, finds nothing, and the menu keeps
    // its initial selection.
    SyMenuItem* selected = menu->FindItemById(defaultId);
    if (selected)
        menu->SetSelection(selected->GetIndexInMenu());
    SetMenu(menu);
}

SyModalChoiceMenu::SyModalChoiceMenu(SyMenuController* controller, SyMenuItem* openingItem, const wxString& title,
                                     const wxString& description, const wxArrayString& labels,
                                     const wxArrayString& ids, const wxArrayString& descriptions,
                                     const wxString& currentId)
    : SyModalMenu(controller, openingItem)
{
    SyMenu* menu = new SyMenu(title, description);
    for (size_t i = 0; i < labels.size(); ++i)
    {
        // The id and description lists may be shorter than the labels. With three labels and two
        // ids the third row has an empty id, so choosing it makes ShowModal return an empty
        // string, the same as when it could not run.
        const wxString id = i < ids.size() ? ids[i] : wxString();
        const wxString text = i < descriptions.size() ? descriptions[i] : wxString();
        menu->AddItem(NewAnswer(id, labels[i], text, 0, new SyChoiceMenuActivator(this)));
    }
    // Looked up before Cancel is added, so a current id of "CANCEL" can select a choice with that
    // id but not the Cancel row.
    SyMenuItem* selected = menu->FindItemById(currentId);
    if (selected)
        menu->SetSelection(selected->GetIndexInMenu());
    menu->AddItem(NewAnswer(wxT("CANCEL"), _("Cancel"), _("Cancel this choice."), SyMenuStyleBold,
                            new SyChoiceMenuActivator(this)));
    SetMenu(menu);
}

SyMenu* SyModalAnswerActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    if (m_modalMenu && item)
        m_modalMenu->EndModal(item->GetId());
    return nullptr;
}

void SyModalAnswerActivator::Copy(const SyModalAnswerActivator& source)
{
    SyActivator::Copy(source);
    // The clone answers the same question: both point at one modal menu, which neither owns.
    m_modalMenu = source.m_modalMenu;
}

SyActivator* SyAlertMenuActivator::Clone() const
{
    SyAlertMenuActivator* activator = new SyAlertMenuActivator;
    activator->Copy(*this);
    return activator;
}

SyActivator* SyChoiceMenuActivator::Clone() const
{
    SyChoiceMenuActivator* activator = new SyChoiceMenuActivator;
    activator->Copy(*this);
    return activator;
}
