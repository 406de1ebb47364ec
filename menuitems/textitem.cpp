/*
 * Lets the user edit the string held by a menu row. The row's templates are expanded from the
 * item's current value, so label and description show the text. Activation runs a modal dialog on
 * a copy of that value; an accepted change is stored in the item, passed on to the bound variable,
 * sent as an event and then spoken. The validator moves the string between item and variable in
 * both directions.
 */
#include "menuitems/textitem.h"

#include "core/menucontroller.h"
#include "core/speechevent.h"
#include "core/stringtoid.h"
#include "core/viewmanager.h"
#include "menuitems/kindof.h"
#include "selfvoicing/textinputdialog.h"

#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(SyTextMenuItem, SyMenuItem);
wxIMPLEMENT_DYNAMIC_CLASS(SyTextActivator, SyAutoUpdateActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyTextValidator, SyValidator);

SyTextMenuItem::SyTextMenuItem(const wxString& labelTemplate, const wxString& descriptionTemplate,
                               const wxString& id, const wxString& caption, const wxString& prompt,
                               const wxString& value, int style)
{
    Create(labelTemplate, descriptionTemplate, id, caption, prompt, value, style);
}

void SyTextMenuItem::Create(const wxString& labelTemplate, const wxString& descriptionTemplate,
                            const wxString& id, const wxString& caption, const wxString& prompt,
                            const wxString& value, int style)
{
    SetStyle(style);
    SetKind(_("text"));
    SetLabel(labelTemplate);
    SetDescription(descriptionTemplate);
    SetId(id);
    SetDynamic(true);
    m_caption = caption;
    m_prompt = prompt;
    m_value = value;
    // The activator gets the raw templates as well, since its ExpandTemplate fills them from the
    // value the item holds at that time.
    SetActivator(new SyTextActivator(labelTemplate, descriptionTemplate));
}

SyMenuItem* SyTextMenuItem::Clone() const
{
    SyTextMenuItem* item = new SyTextMenuItem;
    item->Copy(*this);
    return item;
}

// Clone relies on this for everything beyond the base state, so a new field must be added here or
// clones lose it.
void SyTextMenuItem::Copy(const SyTextMenuItem& source)
{
    SyMenuItem::Copy(source);
    m_caption = source.m_caption;
    m_prompt = source.m_prompt;
    m_value = source.m_value;
}

// Stores the text before the transfer, because the validator reads it back through GetValue. No
// event is sent; callers that need one send it themselves.
void SyTextMenuItem::SetValue(const wxString& text)
{
    m_value = text;
    TransferDataFromMenu(false);
}

void SyTextMenuItem::SendTextUpdatedEvent(const wxString& text)
{
    wxCommandEvent event(wxEVT_TEXT, SyStringToId(GetId()));
    event.SetString(text);
    event.SetEventObject(this);
    ProcessEvent(event);
}

wxString SyTextMenuItem::ExpandTemplate(const wxString& text, bool isLabel) const
{
    wxString expanded = text;
    // An empty value reads as the translated "none": "Name: %VALUE%" becomes "Name: none".
    expanded.Replace(wxT("%VALUE%"), m_value.empty() ? _("none") : m_value);
    return expanded;
}

SyActivator* SyTextActivator::Clone() const
{
    SyTextActivator* activator = new SyTextActivator;
    activator->Copy(*this);
    return activator;
}

SyMenu* SyTextActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    SyTextMenuItem* textItem = KindOf<SyTextMenuItem>(GetOwnerItem());
    if (!textItem)
        return nullptr;
    // A copy, so that the comparison after the dialog closes is against the text it opened with.
    const wxString current = textItem->GetValue();

    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
    if (textItem->GetStyle() & SyMenuStyleMultiLine)
        style |= SyTEXT_INPUT_MULTILINE;
    SyTextInputDialog dialog(nullptr, textItem->GetPrompt(), textItem->GetCaption(), current, wxDefaultPosition,
                             wxDefaultSize, style);
    // Without a view manager the dialog still opens, but is given neither speech nor shortcuts.
    if (SyViewManager* viewManager = SyViewManager::Get())
    {
        dialog.SetSpeech(&viewManager->GetSpeech());
        dialog.SetShortcutManager(viewManager->GetShortcutManager());
    }
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    const wxString typed = dialog.GetValue();
    // Accepting unchanged text counts as no edit: nothing is stored, sent or announced.
    if (typed == current)
        return nullptr;
    // The value goes in before the event, so a handler that asks the item already finds the new
    // text.
    textItem->SetValue(typed);
    textItem->SendTextUpdatedEvent(typed);
    // Announced before the dialog opened, with the old text: heard again with the new one.
    if (controller)
        controller->EmitSpeechCommand(wxT("ACTIVATEITEM"), SyShowMenuReasonDescend, SySpeechFlagClearChannel);
    return nullptr;
}

wxString SyTextActivator::ExpandTemplate(const wxString& text, bool isLabel)
{
    const SyTextMenuItem* textItem = KindOf<SyTextMenuItem>(GetOwnerItem());
    return textItem ? textItem->ExpandTemplate(text, isLabel) : wxString();
}

bool SyTextValidator::TransferDataFromMenu()
{
    // With no variable bound, or an owner of another kind, nothing is copied and the result is
    // still true, so an unbound row does not count as a failure.
    if (SyTextMenuItem* textItem = BoundItem<SyTextMenuItem>())
        *m_variable = textItem->GetValue();
    return true;
}

bool SyTextValidator::TransferDataToMenu()
{
    // SetValue also starts a transfer back to the variable, which writes the same text and ends
    // there.
    if (SyTextMenuItem* textItem = BoundItem<SyTextMenuItem>())
        textItem->SetValue(*m_variable);
    return true;
}
