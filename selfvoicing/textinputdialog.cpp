#include "selfvoicing/textinputdialog.h"

#include "core/speechevent.h"
#include "core/speechservice.h"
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
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxDialog::Create(parent, wxID_ANY, caption, pos, size, style & ~long(SyTEXT_INPUT_MULTILINE),
                          wxT("dialog")))
    {
        m_creating = false;
        return false;
    }
    Bind(wxEVT_INIT_DIALOG, &SyTextInputDialog::OnInitDialog, this);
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
}

void SyTextInputDialog::SetSpeech(SySpeech* speech)
{
    m_speech = speech;
    if (m_entry)
        m_entry->SetSpeech(speech);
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
    // Kept, so the entry's focus description does not clear it before it is heard.
    if (withPrompt && m_prompt)
    {
        SySpeechEvent prompt;
        prompt.SetCommand(wxT("TEXT"));
        // Wrapping put line feeds where the message had blanks.
        wxString text = m_prompt->GetLabel();
        text.Replace(wxT("\n"), wxT(" "));
        prompt.SetText(text);
        prompt.SetLevel(SySpeechLevelReading);
        prompt.SetFlags(SySpeechFlagKeep);
        m_speech->EmitSpeech(prompt);
    }
    SySpeechEvent value;
    value.SetCommand(wxT("TEXT"));
    value.SetText((m_entry ? m_entry->GetValue() : m_value) + wxT(".\n"));
    value.SetLevel(SySpeechLevelReading);
    m_speech->EmitSpeech(value);
}

void SyTextInputDialog::OnInitDialog(wxInitDialogEvent& event)
{
    wxDialog::OnInitDialog(event);
    SayPromptAndValue(true);
}
