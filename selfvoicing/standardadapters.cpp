/*
 * Gives dialogs, panels and buttons their spoken words and their appearance. The dialog is the
 * involved one: m_introGate settles when its opening is spoken, is armed when the appearance is
 * updated and again when the dialog hides, and is asked when wxEVT_INIT_DIALOG arrives. SayOpening
 * then speaks the title and sends SY_EVT_DIALOG_OPENING, so that the dialog can add words of its
 * own. Buttons speak when pressed and let the event go on to the program. Panels only take colours
 * and lay themselves out.
 */
#include "selfvoicing/standardadapters.h"

#include "core/speechevent.h"
#include "core/speechservice.h"
#include "core/viewmanager.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/menuitem.h>
#include <wx/panel.h>

namespace
{
// The "not available" step of the state words.
void AppendNotAvailable(wxWindow* window, wxString& text)
{
    if (window && !window->IsEnabled())
    {
        EndDescriptionSentence(text);
        text << wxT(" ") << _("not available.");
    }
}

// Takes out what is written for the eye or the keyboard: "&Save\tCtrl+S" becomes "Save".
wxString Stripped(const wxString& label)
{
    return wxStripMenuCodes(label, wxStrip_Mnemonics | wxStrip_Accel);
}
} // namespace

bool ApplyPanelColours(wxWindow* window)
{
    SyViewManager* viewManager = SyViewManager::Get();
    if (!viewManager || !window)
        return true;
    const SyVisualSettings& settings = viewManager->GetVisualSettings();
    // The stored colour is only asked whether one was set; the colour applied comes from
    // GetPanelColour. With none set, the null colour is passed for the background.
    SyApplyColours(window, settings.GetTextColour(),
                   settings.GetStoredPanelColour().IsOk() ? settings.GetPanelColour()
                                                          : wxNullColour);
    return true;
}

wxDEFINE_EVENT(SY_EVT_DIALOG_OPENING, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(SyDialogAdapter, SyAdapter);

// The gate gets two callbacks, one to speak the opening and one to send the initialisation. It is
// a member, so the captured pointer stays good as long as the gate does.
SyDialogAdapter::SyDialogAdapter() : m_introGate([this] { SayOpening(); }, [this] { InitWindow(); })
{
    Bind(wxEVT_INIT_DIALOG, &SyDialogAdapter::OnInitDialog, this);
    Bind(wxEVT_SHOW, &SyDialogAdapter::OnShow, this);
}

wxString SyDialogAdapter::GetTypeName()
{
    return _("dialog");
}

wxString SyDialogAdapter::GetLabel()
{
    return GetTopLevelTitle();
}

wxString SyDialogAdapter::GetStateText(bool brief)
{
    return ComposeTitledState(brief);
}

wxString SyDialogAdapter::GetContentText(bool brief)
{
    return ComposeChildDescriptions(_("These are the dialog controls:"), brief);
}

bool SyDialogAdapter::ApplyColours()
{
    return ApplyPanelColours(GetWindow());
}

bool SyDialogAdapter::UpdateAppearance(int flags)
{
    wxWindow* window = GetWindow();
    // The adapter may sit on a window that is not a wxDialog; that one takes its appearance but
    // has no opening to wait for.
    if (window && window->IsKindOf(wxCLASSINFO(wxDialog)))
        m_introGate.Arm(window);
    return SyAdapter::UpdateAppearance(flags);
}

void SyDialogAdapter::OnShow(wxShowEvent& event)
{
    event.Skip();
    wxWindow* window = GetWindow();
    // Hiding arms the gate again, so a dialog that is kept and shown a second time has its opening
    // handled anew.
    if (!event.IsShown() && window && event.GetEventObject() == window &&
        window->IsKindOf(wxCLASSINFO(wxDialog)))
        m_introGate.Arm(window);
}

void SyDialogAdapter::InitWindow()
{
    wxWindow* window = GetWindow();
    if (!window)
        return;
    wxInitDialogEvent event(window->GetId());
    event.SetEventObject(window);
    // Sent through the window's handler chain and not straight to the window, so that pushed
    // handlers see it, OnInitDialog here among them.
    window->GetEventHandler()->ProcessEvent(event);
}

void SyDialogAdapter::SayOpening()
{
    wxWindow* window = GetWindow();
    if (!window)
        return;
    // A dialog titled "Settings" gives "showing dialog Settings." and one without a title just
    // "showing dialog."
    wxString text = _("showing dialog");
    const wxString title = GetLabel();
    if (!title.empty())
        text << wxT(" ") << title;
    // Ended, so the title is not read on into the words that follow it in the same utterance.
    SyAppendFullStop(text);
    Say(text, SySpeechFlagClearChannel | SySpeechFlagKeep, SySpeechLevelReading);
    wxCommandEvent opening(SY_EVT_DIALOG_OPENING, window->GetId());
    opening.SetEventObject(window);
    // A command event would otherwise be free to climb to a parent window, which could take it for
    // its own opening.
    opening.StopPropagation();
    window->GetEventHandler()->ProcessEvent(opening);
}

// The gate gives one of three answers. Done drops the event, Later lets it go on and leaves the
// words to the gate's callback, and Now has the rest of the chain handle it first and speaks
// afterwards.
void SyDialogAdapter::OnInitDialog(wxInitDialogEvent& event)
{
    wxWindow* window = GetWindow();
    if (!window || event.GetId() != window->GetId() || !window->IsKindOf(wxCLASSINFO(wxDialog)))
    {
        event.Skip();
        return;
    }
    // While the gate itself is running the initialisation it is not asked again; the words follow
    // at once.
    const SyDialogIntroGate::Answer answer =
        m_introGate.IsInitialising() ? SyDialogIntroGate::Answer::Now : m_introGate.Request();
    // Not skipped, so the handlers behind this one do not fill the dialog with its data a second
    // time.
    if (answer == SyDialogIntroGate::Answer::Done)
        return;
    if (answer == SyDialogIntroGate::Answer::Later)
    {
        // What still waits (the row that opened the dialog) would be spoken at the next idle
        // pass and cut off a moment later by the opening, which clears the channel anyway.
        if (SySpeech* speech = GetSpeech())
            speech->ClearQueue(SySpeechChannelMain);
        // The dialog is still initialised now; only its words wait.
        event.Skip();
        return;
    }
    // The dialog shows its data first, which its own words may tell.
    if (wxEvtHandler* next = GetNextHandler())
        next->ProcessEvent(event);
    SayOpening();
}

wxIMPLEMENT_DYNAMIC_CLASS(SyPanelAdapter, SyAdapter);

wxString SyPanelAdapter::GetTypeName()
{
    return _("panel");
}

wxString SyPanelAdapter::GetLabel()
{
    return wxString();
}

// A panel has no words of its own: label, state and content are all empty, and containers leave it
// out of their descriptions.
wxString SyPanelAdapter::GetStateText(bool)
{
    return wxString();
}

wxString SyPanelAdapter::GetContentText(bool)
{
    return wxString();
}

bool SyPanelAdapter::IsDescribedInContainer()
{
    return false;
}

bool SyPanelAdapter::ApplyColours()
{
    return ApplyPanelColours(GetWindow());
}

bool SyPanelAdapter::AfterUpdateAppearance(int)
{
    wxWindow* window = GetWindow();
    // A new text size can change the room the controls need, so the panel's sizer has to place
    // them again.
    if (window && window->IsKindOf(wxCLASSINFO(wxPanel)))
        window->Layout();
    return true;
}

wxIMPLEMENT_DYNAMIC_CLASS(SyButtonAdapter, SyAdapter);

SyButtonAdapter::SyButtonAdapter()
{
    Bind(wxEVT_BUTTON, &SyButtonAdapter::OnButton, this);
}

SyButtonAdapter::SyButtonAdapter(const wxString& name) : SyAdapter(nullptr, nullptr)
{
    m_name = name;
    Bind(wxEVT_BUTTON, &SyButtonAdapter::OnButton, this);
}

wxString SyButtonAdapter::GetTypeName()
{
    wxWindow* window = GetWindow();
    // A wxBitmapButton is a wxButton too, so the narrower class is asked first.
    if (window && window->IsKindOf(wxCLASSINFO(wxBitmapButton)))
        return _("bitmap button");
    return _("button");
}

wxString SyButtonAdapter::GetLabel()
{
    return GetName();
}

wxString SyButtonAdapter::GetStateText(bool)
{
    wxWindow* window = GetWindow();
    if (!window || !window->IsKindOf(wxCLASSINFO(wxButton)))
        return wxString();
    // The label is stripped before the state words are added: a disabled "&Save" is spoken as
    // "Save" followed by "not available."
    wxString text = Stripped(GetLabel());
    AppendNotAvailable(window, text);
    return text;
}

wxString SyButtonAdapter::GetContentText(bool)
{
    return wxString();
}

bool SyButtonAdapter::UpdateAppearance(int flags)
{
    wxWindow* window = GetWindow();
    // A bitmap button keeps its font, size and colours. Leaving early still counts as success.
    if (!SyViewManager::Get() || !window || !window->IsKindOf(wxCLASSINFO(wxButton)) ||
        window->IsKindOf(wxCLASSINFO(wxBitmapButton)))
        return true;
    if (flags & SyAppearanceTextSize)
    {
        // The font goes first, because the best size is measured with it. A least size set on both
        // axes wins: 80x30 is used as it stands, while 80x-1 falls back to the best size.
        ApplyFont();
        const wxSize minSize = window->GetMinSize();
        if (minSize.GetWidth() > 0 && minSize.GetHeight() > 0)
            window->SetSize(minSize);
        else
            window->SetSize(window->GetBestSize());
    }
    if (flags & (SyAppearanceTextColour | SyAppearanceWindowColour))
        SyAdapter::ApplyColours();
    return true;
}

void SyButtonAdapter::OnButton(wxCommandEvent& event)
{
    // Skipping only lets the event go on once this method returns, so the words are queued before
    // the handlers behind it act on the press.
    event.Skip();
    wxWindow* window = GetWindow();
    // Command events climb from child windows, so the id must be this button's own.
    if (!window || event.GetId() != window->GetId() || !window->IsKindOf(wxCLASSINFO(wxButton)))
        return;
    // A button labelled "&OK" gives "pressed button OK"; without a label only "pressed button" is
    // said.
    wxString text = _("pressed button");
    const wxString label = Stripped(GetLabel());
    if (!label.empty())
        text << wxT(" ") << label;
    Say(text, SySpeechFlagClearChannel, SySpeechLevelReading);
}
