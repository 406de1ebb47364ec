/*
 * Implements a menu row that holds one entry of a list, kept as parallel arrays of labels, ids and
 * descriptions with an index for the selection. Activation shows the entries in a modal menu,
 * turns the returned id into an index and stores it, then has the validator copy the label to its
 * variable, updates the row and sends the event. For template text the activator calls back into
 * its owner item, which fills in the selected label.
 */
#include "menuitems/choiceitem.h"

#include "core/stringtoid.h"
#include "menuitems/kindof.h"
#include "menuitems/modalmenu.h"

#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(SyChoiceMenuItem, SyMenuItem);
wxIMPLEMENT_DYNAMIC_CLASS(SyChoiceActivator, SyAutoUpdateActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyChoiceValidator, SyValidator);

SyChoiceMenuItem::SyChoiceMenuItem(const wxString& labelTemplate, const wxString& descriptionTemplate,
                                   const wxString& id, const wxArrayString& labels, const wxArrayString& ids,
                                   const wxArrayString& descriptions, int selection)
    : m_selection(-1)
{
    Create(labelTemplate, descriptionTemplate, id, labels, ids, descriptions, selection);
}

void SyChoiceMenuItem::Create(const wxString& labelTemplate, const wxString& descriptionTemplate,
                              const wxString& id, const wxArrayString& labels, const wxArrayString& ids,
                              const wxArrayString& descriptions, int selection)
{
    SetLabel(labelTemplate);
    SetDescription(descriptionTemplate);
    SetId(id);
    SetKind(_("choice"));
    SetDynamic(true);
    m_labels = labels;
    m_ids = ids;
    m_descriptions = descriptions;
    // Stored directly, not through the virtual SetSelection, so a derived class's override does
    // not run here. SyColourMenuItem depends on this to keep a colour that matches no entry.
    m_selection = selection;
    SetActivator(new SyChoiceActivator(labelTemplate, descriptionTemplate));
}

SyMenuItem* SyChoiceMenuItem::Clone() const
{
    SyChoiceMenuItem* item = new SyChoiceMenuItem;
    item->Copy(*this);
    return item;
}

void SyChoiceMenuItem::Copy(const SyChoiceMenuItem& source)
{
    SyMenuItem::Copy(source);
    m_labels = source.m_labels;
    m_ids = source.m_ids;
    m_descriptions = source.m_descriptions;
    m_selection = source.m_selection;
}

void SyChoiceMenuItem::SetEntries(const wxArrayString& labels, const wxArrayString& ids,
                                  const wxArrayString& descriptions)
{
    m_labels = labels;
    m_ids = ids;
    m_descriptions = descriptions;
}

void SyChoiceMenuItem::SetSelection(int index)
{
    m_selection = index;
}

int SyChoiceMenuItem::SetSelectionByLabel(const wxString& label)
{
    const int index = m_labels.Index(label, true);
    // An unknown label leaves the selection alone. A known one goes through the virtual
    // SetSelection, so a colour item also takes over the colour of the new entry.
    if (index != wxNOT_FOUND)
        SetSelection(index);
    return index;
}

int SyChoiceMenuItem::SetSelectionById(const wxString& id)
{
    const int index = m_ids.Index(id, true);
    if (index != wxNOT_FOUND)
        SetSelection(index);
    return index;
}

wxString SyChoiceMenuItem::ExpandTemplate(const wxString& text, bool isLabel)
{
    wxString value = GetSelectedLabel();
    // No selection and an entry with an empty label look the same: "Speed: %VALUE%" becomes
    // "Speed: none", with "none" translated.
    if (value.empty())
        value = _("none");
    wxString expanded = text;
    expanded.Replace(wxT("%VALUE%"), value);
    return expanded;
}

wxString SyChoiceMenuItem::GetSelectedLabel() const
{
    return m_selection >= 0 && static_cast<size_t>(m_selection) < m_labels.size() ? m_labels[m_selection]
                                                                                   : wxString();
}

wxString SyChoiceMenuItem::GetSelectedId() const
{
    // Checked against the length of the ids, not the labels: with three labels and two ids, index
    // 2 has a label but an empty id.
    return m_selection >= 0 && static_cast<size_t>(m_selection) < m_ids.size() ? m_ids[m_selection] : wxString();
}

void SyChoiceMenuItem::SendChoiceEvent(int index)
{
    if (GetId().empty())
        return;
    wxCommandEvent event(wxEVT_CHOICE, SyStringToId(GetId()));
    event.SetInt(index);
    event.SetString(GetSelectedLabel());
    event.SetEventObject(this);
    ProcessEvent(event);
}

SyActivator* SyChoiceActivator::Clone() const
{
    SyChoiceActivator* activator = new SyChoiceActivator;
    activator->Copy(*this);
    return activator;
}

SyMenu* SyChoiceActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    SyChoiceMenuItem* choice = KindOf<SyChoiceMenuItem>(GetOwnerItem());
    if (!choice)
        return nullptr;

    SyModalChoiceMenu modal(controller, item, _("Choice"), _("Please choose a value from this list."),
                            choice->GetLabels(), choice->GetIds(), choice->GetDescriptions(),
                            choice->GetSelectedId());
    const wxString result = modal.ShowModal();
    // These two results mean that nothing was chosen, so an entry whose own id is empty or
    // "CANCEL" cannot be selected here.
    if (result.empty() || result == wxT("CANCEL"))
        return nullptr;
    const int index = choice->GetIds().Index(result, true);
    if (index == wxNOT_FOUND)
        return nullptr;

    // The selection must be stored first, since the validator and the templates read it. The event
    // goes last so that its handlers find the variable already written. With the ids SLOW and
    // FAST, the result "FAST" stores 1 and sends 1 with the second label.
    choice->SetSelection(index);
    if (choice->GetValidator())
        choice->GetValidator()->TransferDataFromMenu();
    UpdateItem(controller, choice);
    choice->SendChoiceEvent(index);
    return nullptr;
}

wxString SyChoiceActivator::ExpandTemplate(const wxString& text, bool isLabel)
{
    SyChoiceMenuItem* choice = KindOf<SyChoiceMenuItem>(GetOwnerItem());
    return choice ? choice->ExpandTemplate(text, isLabel) : text;
}

bool SyChoiceValidator::TransferDataFromMenu()
{
    if (SyChoiceMenuItem* choice = BoundItem<SyChoiceMenuItem>())
        *m_variable = choice->GetSelectedLabel();
    return true;
}

bool SyChoiceValidator::TransferDataToMenu()
{
    if (SyChoiceMenuItem* choice = BoundItem<SyChoiceMenuItem>())
        choice->SetSelectionByLabel(*m_variable);
    return true;
}
