/*
 * Runs a modal dialog in which the user presses a new key combination, while clashes with other
 * shortcuts are listed and spoken. Create fills the control from a copy of the shortcut, and OK
 * alone writes the control's keys back into that copy, which the caller then reads with
 * GetShortcut. The opening, a change of the control's text and a one-second timer all lead to
 * CheckClashes, which refreshes the report and says it. The shortcut manager and the speech
 * service are handed over between creation and ShowModal; with no manager the report stays empty,
 * and with no service nothing is said.
 */
#include "menuitems/shortcutinputdialog.h"

#include "core/shortcutctrl.h"
#include "core/speechevent.h"
#include "core/speechservice.h"
#include "selfvoicing/adapter.h"
#include "selfvoicing/standardadapters.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/time.h>

wxIMPLEMENT_DYNAMIC_CLASS(SyShortcutInputDialog, wxDialog);

// Text events are caught for any id, because the shortcut control is created with wxID_ANY; the
// handler tells the controls apart by the event's object.
wxBEGIN_EVENT_TABLE(SyShortcutInputDialog, wxDialog)
    EVT_TIMER(wxID_ANY, SyShortcutInputDialog::OnTimer)
    EVT_TEXT(wxID_ANY, SyShortcutInputDialog::OnTextUpdated)
    EVT_BUTTON(wxID_OK, SyShortcutInputDialog::OnOK)
wxEND_EVENT_TABLE()

namespace
{
// Seconds of silence after which the keys are said again.
const long kRepeatAfterSeconds = 7;
} // namespace

SyShortcutInputDialog::SyShortcutInputDialog(wxWindow* parent, const wxString& prompt, const wxString& caption,
                                             const wxShortcutItem& shortcut, const wxPoint& pos, const wxSize& size,
                                             long style)
{
    Init();
    Create(parent, prompt, caption, shortcut, pos, size, style);
}

// Must run before Create: the handlers test these pointers for null, and ticks reach the event
// table because the dialog owns the timer.
void SyShortcutInputDialog::Init()
{
    m_prompt = nullptr;
    m_shortcutCtrl = nullptr;
    m_clashReport = nullptr;
    m_manager = nullptr;
    m_speech = nullptr;
    m_creating = false;
    m_lastSpoken = 0;
    m_timer.SetOwner(this);
}

bool SyShortcutInputDialog::Create(wxWindow* parent, const wxString& prompt, const wxString& caption,
                                   const wxShortcutItem& shortcut, const wxPoint& pos, const wxSize& size,
                                   long style)
{
    // Held true while the controls are made and filled, so that a text event raised by filling
    // them does not start a clash check.
    m_creating = true;
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, wxID_ANY, caption, pos, size, style, wxT("dialog")))
    {
        m_creating = false;
        return false;
    }
    Bind(SY_EVT_DIALOG_OPENING, &SyShortcutInputDialog::OnOpening, this);
    SySelfVoicing::Prepare(this);
    CreateControls(shortcut, prompt);
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // Centred after the size hints, since these can still change the dialog's size.
    Centre(wxBOTH);
    m_creating = false;
    // Only now: its first tick must find the controls.
    m_timer.Start(1000);
    return true;
}

void SyShortcutInputDialog::CreateControls(const wxShortcutItem& shortcut, const wxString& prompt)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 1, wxGROW | wxALL, 5);

    m_prompt = new wxStaticText(this, wxID_STATIC, wxString());
    m_prompt->Wrap(250);
    inner->Add(m_prompt, 0, wxALL, 5);

    m_shortcutCtrl = new wxShortcutCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(280, -1));
    inner->Add(m_shortcutCtrl, 0, wxGROW | wxALL, 5);

    m_clashReport = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 100),
                                   wxTE_MULTILINE | wxTE_READONLY);
    inner->Add(m_clashReport, 0, wxGROW | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxGROW | wxALL, 5);

    m_prompt->SetLabel(prompt);
    // Wrap breaks the label that is present when it is called, so the real prompt needs a call of
    // its own after SetLabel.
    m_prompt->Wrap(250);
    m_shortcut = shortcut;
    // Written into the control's own item through the returned reference; UpdateText then brings
    // the displayed text in line with it.
    m_shortcutCtrl->GetShortcut() = m_shortcut;
    m_shortcutCtrl->UpdateText();
    m_shortcutCtrl->SetFocus();

    m_selfVoicing.Adapt(this, 0);
    // Every key pressed in the control belongs to the shortcut being made, none is a command.
    if (SyAdapter* adapter = FindAdapter(m_shortcutCtrl))
        adapter->SetShortcutManager(nullptr);
}

// Goes through the adapters of the direct children and then the dialog's own. A window without an
// adapter is passed over.
void SyShortcutInputDialog::SetSpeech(SySpeech* speech)
{
    m_speech = speech;
    for (wxWindow* window : GetChildren())
    {
        if (SyAdapter* adapter = FindAdapter(window))
            adapter->SetSpeech(speech);
    }
    if (SyAdapter* adapter = FindAdapter(this))
        adapter->SetSpeech(speech);
}

bool SyShortcutInputDialog::IsSpeechOn() const
{
    return m_speech && m_speech->GetPolicy().enabled;
}

void SyShortcutInputDialog::CheckClashes(bool sayPrompt)
{
    if (!m_shortcutCtrl || !m_clashReport)
        return;
    const wxString text = m_shortcutCtrl->GetValue();
    const wxShortcutItem keys = m_shortcutCtrl->GetShortcut();

    wxString report;
    if (m_manager)
    {
        wxShortcutItemArray clashes;
        // The id of the edited shortcut goes along, so that its own entry in the manager can be
        // told from the others.
        m_manager->FindClashes(clashes, keys, m_shortcut.GetId());
        if (!clashes.IsEmpty())
        {
            report = _("The following shortcuts clash:\n\n");
            for (size_t i = 0; i < clashes.GetCount(); ++i)
                report << wxGetTranslation(clashes[i].GetName()) << wxT(".\n");
            report << _("\nPlease choose another shortcut.\n");
        }
    }
    // Set even when empty, which removes the report on the keys pressed before.
    m_clashReport->SetValue(report);

    // Nothing is heard with speech off, so nothing counts as said.
    if (!IsSpeechOn())
        return;
    // The opening is kept, so that the control's description on the first focus cannot clear it;
    // a change replaces what was still waiting to be said about the keys before it.
    const int flags = sayPrompt ? int(SySpeechFlagKeep) : int(SySpeechFlagClearChannel);
    if (sayPrompt && m_prompt)
    {
        // Wrap has put line breaks into the label; each becomes a blank, so that the prompt is
        // said as running text.
        wxString prompt = m_prompt->GetLabel();
        prompt.Replace(wxT("\n"), wxT(" "));
        m_speech->Say(prompt, flags, SySpeechLevelReading);
    }
    m_speech->Say(text + wxT(".\n"), flags, SySpeechLevelReading);
    // The clear flag is taken out here: with it, the report would wipe out the keys queued just
    // above. When the opening is said, the keep flag stays as it is.
    if (!report.empty())
        m_speech->Say(report, flags & ~int(SySpeechFlagClearChannel), SySpeechLevelReading);
    m_lastSpoken = wxGetLocalTime();
}

void SyShortcutInputDialog::OnOpening(wxCommandEvent& event)
{
    // Skipped so that other handlers of the opening still run.
    event.Skip();
    CheckClashes(true);
    // Its description on the focus that comes with the opening would repeat the keys just said.
    if (IsSpeechOn())
    {
        if (SyAdapter* adapter = FindAdapter(m_shortcutCtrl))
            adapter->SkipNextFocusDescription();
    }
}

// Silence is counted from the end of speech, because each tick during speech moves m_lastSpoken
// on. If the last busy tick was at second 103, the tick at 110 gives 7 and stays silent, and the
// one at 111 gives 8 and says the keys again.
void SyShortcutInputDialog::OnTimer(wxTimerEvent&)
{
    if (m_creating || !m_shortcutCtrl || !IsSpeechOn())
        return;
    const long now = wxGetLocalTime();
    if (m_speech->GetChannel(SySpeechChannelMain, false).IsSpeaking())
        m_lastSpoken = now;
    if (now - m_lastSpoken > kRepeatAfterSeconds)
        CheckClashes(false);
}

void SyShortcutInputDialog::OnTextUpdated(wxCommandEvent& event)
{
    // The clash report is a text control too, and its SetValue raises the same event: without the
    // test of the source, each check would start another.
    if (!m_creating && m_shortcutCtrl && event.GetEventObject() == m_shortcutCtrl)
        CheckClashes(false);
}

// Ends the dialog itself instead of skipping to the default handling, so the keys are stored
// before ShowModal returns. Cancel does not come through here and leaves m_shortcut untouched.
void SyShortcutInputDialog::OnOK(wxCommandEvent&)
{
    if (m_shortcutCtrl)
        m_shortcut.Copy(m_shortcutCtrl->GetShortcut());
    EndModal(wxID_OK);
}
