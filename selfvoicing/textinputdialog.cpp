#include "selfvoicing/textinputdialog.h"

#include "core/speechevent.h"
#include "core/speechservice.h"
#include "core/viewmanager.h"
#include "selfvoicing/standardadapters.h"
#include "selfvoicing/textctrl.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(SyTextInputDialog, wxDialog);

SyTextInputDialog::SyTextInputDialog(wxWindow* parent, const wxString& message,
                                     const wxString& caption, const wxString& value,
                                     const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, message, caption, value, pos, size, style);
}

void SyTextInputDialog::Init()
{
    m_prompt = nullptr;
    m_entry = nullptr;
    m_speech = nullptr;
    m_creating = false;
    m_multiLine = false;
}

bool SyTextInputDialog::Create(wxWindow* parent, const wxString& message, const wxString& caption,
                               const wxString& value, const wxPoint& pos, const wxSize& size,
                               long style)
{
    m_creating = true;
    m_multiLine = (style & SyTEXT_INPUT_MULTILINE) != 0;
    // The flag is 0 in wxWidgets 3.2: set alone it would clear the blocking of events, and the
    // dialog's events would climb to its parent.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxDialog::Create(parent, wxID_ANY, caption, pos, size, style & ~long(SyTEXT_INPUT_MULTILINE),
                          wxT("dialog")))
    {
        m_creating = false;
        return false;
    }
    Bind(SY_EVT_DIALOG_OPENING, &SyTextInputDialog::OnOpening, this);
    SySelfVoicing::Prepare(this);
    CreateControls(value, message);
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    m_creating = false;
    return true;
}

void SyTextInputDialog::CreateControls(const wxString& value, const wxString& message)
{
    const long entryStyle = m_multiLine ? wxTE_MULTILINE : 0;
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxBoxSizer* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 1, wxEXPAND | wxALL, 5);

    m_prompt = new wxStaticText(this, wxID_STATIC, wxString());
    inner->Add(m_prompt, 0, wxALL, 5);

    m_entry = new SyTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(280, -1),
                             entryStyle);
    inner->Add(m_entry, 0, wxEXPAND | wxALL, 5);

    wxStdDialogButtonSizer* buttons = new wxStdDialogButtonSizer;
    wxButton* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);

    m_entry->SetValidator(wxGenericValidator(&m_value));
    if (m_multiLine)
    {
        m_entry->SetSize(280, 180);
        inner->GetItem(m_entry)->SetMinSize(wxSize(280, 180));
    }
    m_prompt->SetLabel(message);
    m_prompt->Wrap(250);
    m_value = value;
    m_entry->SetFocus();
    m_selfVoicing.Adapt(this, 0);
}

void SyTextInputDialog::SetSpeech(SySpeech* speech)
{
    m_speech = speech;
    if (m_entry)
        m_entry->SetSpeech(speech);
    // The dialog and its buttons speak through the same service as the entry.
    for (wxWindow* window : GetChildren())
    {
        SyAdapter* adapter = FindAdapter(window);
        if (adapter && window != m_entry)
            adapter->SetSpeech(speech);
    }
    if (SyAdapter* adapter = FindAdapter(this))
        adapter->SetSpeech(speech);
}

void SyTextInputDialog::SetShortcutManager(wxShortcutManager* manager)
{
    if (m_entry)
        m_entry->SetShortcutManager(manager);
}

void SyTextInputDialog::SayPromptAndValue(bool withPrompt)
{
    if (!m_speech)
        return;
    // Both kept, so that no description queued after them clears them before they are heard.
    if (withPrompt && m_prompt)
    {
        // Wrapping put line feeds where the message had blanks.
        wxString prompt = m_prompt->GetLabel();
        prompt.Replace(wxT("\n"), wxT(" "));
        SyAppendFullStop(prompt);
        m_speech->Say(prompt, SySpeechFlagKeep, SySpeechLevelReading);
    }
    wxString value = m_entry ? m_entry->GetValue() : m_value;
    if (value.empty())
        value = _("empty");
    SyAppendFullStop(value);
    m_speech->Say(value + wxT("\n"), SySpeechFlagKeep, SySpeechLevelReading);
}

void SyTextInputDialog::OnOpening(wxCommandEvent& event)
{
    event.Skip();
    // The value is selected, as wxGetTextFromUser has it, so that a typed answer replaces it;
    // a text of several lines is edited where it stands.
    if (m_entry && !m_multiLine)
        m_entry->SelectAll();
    SayPromptAndValue(true);
    // The entry's description on the focus that comes with the opening would repeat the prompt
    // (its label) and the value just queued.
    if (m_speech && m_entry && m_entry->GetAdapter())
        m_entry->GetAdapter()->SkipNextFocusDescription();
}

wxString SyGetTextFromUser(const wxString& message, const wxString& caption, const wxString& value,
                           wxWindow* parent)
{
    SyTextInputDialog dialog(parent, message, caption, value);
    if (SyViewManager* viewManager = SyViewManager::Get())
    {
        dialog.SetSpeech(&viewManager->GetSpeech());
        dialog.SetShortcutManager(viewManager->GetShortcutManager());
    }
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetValue();
}
