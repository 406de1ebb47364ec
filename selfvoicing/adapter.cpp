/*
 * Makes a window speak by sitting on its event handler chain. Focus, key and idle events pass
 * through the adapter, which joins the window's type, state and help into sentences and emits them
 * to the speech service; bound commands ask for fuller descriptions, control speech or move
 * through the menu. The same object keeps the window's font and colours in step with the view
 * manager's settings. The window is set before the adapter is pushed, and the pointer is cleared
 * when the window's destroy event arrives.
 */
#include "selfvoicing/adapter.h"

#include "core/helpprovider.h"
#include "core/keynames.h"
#include "core/menulistctrl.h"
#include "core/menucontroller.h"
#include "core/sentence.h"
#include "core/shortcutmanager.h"
#include "core/speechservice.h"
#include "core/stringtoid.h"
#include "core/viewmanager.h"
#include "selfvoicing/nativefont.h"

#include <wx/app.h>
#include <wx/control.h>
#include <wx/menuitem.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/window.h>

wxIMPLEMENT_ABSTRACT_CLASS(SyAdapter, wxEvtHandler);

SyAdapter::SyAdapter(wxWindow* window, SySpeech* speech)
    : m_window(nullptr), m_speech(nullptr), m_shortcutManager(nullptr),
      m_channel(SySpeechChannelMain), m_deleteWithWindow(false), m_colouredEnabled(true),
      m_skipFocusDescription(false), m_focused(false)
{
    m_window = window;
    SyViewManager* viewManager = SyViewManager::Get();
    // An explicit service wins over the view manager's. With neither, m_speech stays null and the
    // speech methods return false instead of speaking.
    if (speech)
        m_speech = speech;
    else if (viewManager)
        m_speech = &viewManager->GetSpeech();
    if (viewManager)
        m_shortcutManager = viewManager->GetShortcutManager();

    Bind(wxEVT_CHAR, &SyAdapter::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &SyAdapter::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, &SyAdapter::OnSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &SyAdapter::OnKillFocus, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &SyAdapter::OnSysColourChanged, this);
    Bind(wxEVT_IDLE, &SyAdapter::OnIdle, this);
    Bind(wxEVT_DESTROY, &SyAdapter::OnDestroy, this);
    // The command ids exist only once the id registry runs, so they are bound here.
    Bind(wxEVT_MENU, &SyAdapter::OnDescribeContext, this, SyStringToId(wxT("DESCRIBECONTEXT")));
    Bind(wxEVT_MENU, &SyAdapter::OnDescribeContainerWindow, this,
         SyStringToId(wxT("DESCRIBECONTAINERWINDOW")));
    Bind(wxEVT_MENU, &SyAdapter::OnStopSpeech, this, SyStringToId(wxT("STOPSPEECH")));
    Bind(wxEVT_MENU, &SyAdapter::OnPauseResumeSpeech, this,
         SyStringToId(wxT("PAUSERESUMESPEECH")));
    Bind(wxEVT_MENU, &SyAdapter::OnSkipForward, this, SyStringToId(wxT("SKIPFORWARD")));
    Bind(wxEVT_MENU, &SyAdapter::OnSkipBack, this, SyStringToId(wxT("SKIPBACK")));
    Bind(wxEVT_MENU, &SyAdapter::OnGoHome, this, SyStringToId(wxT("GO HOME")));
    Bind(wxEVT_MENU, &SyAdapter::OnGoUp, this, SyStringToId(wxT("GO UP")));
}

SyAdapter::~SyAdapter() = default;

// Default becomes the adapter's own channel, and whatever is then neither main nor content becomes
// main. That includes SySpeechChannelAll, so callers that support it must test for it before
// resolving.
int SyAdapter::ResolveChannel(int channel) const
{
    if (channel == SySpeechChannelDefault)
        channel = m_channel;
    if (channel != SySpeechChannelMain && channel != SySpeechChannelContent)
        return SySpeechChannelMain;
    return channel;
}

wxString SyAdapter::GetLabel()
{
    return GetStaticLabel();
}

wxString SyAdapter::GetHelpText()
{
    if (!m_window)
        return wxString();
    // No position and an unknown origin ask for help on the window as a whole, not on a spot
    // inside it.
    return m_window->GetHelpTextAtPoint(wxDefaultPosition, wxHelpEvent::Origin_Unknown);
}

bool SyAdapter::UpdateAppearance(int flags)
{
    if (!SyViewManager::Get() || !GetWindow())
        return true;
    if (flags & SyAppearanceTextSize)
        ApplyFont();
    // The three colour flags share one pass, since ApplyColours sets foreground and background
    // together.
    if (flags & (SyAppearanceTextColour | SyAppearanceWindowColour | SyAppearancePanelColour))
        ApplyColours();
    return true;
}

// Hook called by OnSysColourChanged once the window and its children have been updated. The base
// has nothing to add.
bool SyAdapter::AfterUpdateAppearance(int)
{
    return false;
}

wxWindow* SyAdapter::GetWindow() const
{
    return m_window;
}

// Returning false keeps this adapter's own text out of a container's description; its child
// windows are still visited.
bool SyAdapter::IsDescribedInContainer()
{
    return true;
}

// Speaks type, state and help in that order, leaving out help when brief. Type "Button" with state
// "OK" reads "Button. OK" before the closing punctuation is added.
bool SyAdapter::Describe(bool withType, bool brief)
{
    const wxString type = withType ? GetTypeName() : wxString();
    const wxString state = GetStateText(brief);
    const wxString help = brief ? wxString() : GetHelpText();
    // A control with nothing to say stays silent rather than saying a lone full stop.
    if (type.empty() && state.empty() && help.empty())
        return true;

    wxString text;
    if (withType)
    {
        text << type;
        SyAppendFullStop(text);
    }
    text << wxT(" ") << state;
    if (!help.empty())
    {
        text << wxT(" ") << help;
        EndDescriptionSentence(text);
    }
    EndDescriptionSentence(text);
    if (!text.empty())
        Say(text, SySpeechFlagClearChannel, SySpeechLevelDescription);
    return true;
}

bool SyAdapter::DescribeContainer(bool brief)
{
    wxString text;
    CollectDescriptions(GetWindow(), brief, text);
    if (!text.empty())
        Say(text, SySpeechFlagClearChannel, SySpeechLevelDescription);
    return true;
}

// Appends to text without clearing it, parent before children, in child list order. A window with
// no adapter adds nothing itself, but its children are still searched. Only a null window gives
// false.
bool SyAdapter::CollectDescriptions(wxWindow* window, bool brief, wxString& text)
{
    if (!window)
        return false;
    SyAdapter* adapter = FindAdapter(window);
    // IsShownOnScreen also looks at the ancestors, so a visible control on a hidden page says
    // nothing.
    if (window->IsShownOnScreen() && adapter && adapter->IsDescribedInContainer() &&
        adapter->GetAdaptedWindow() == adapter->GetWindow())
    {
        const wxString type = adapter->GetTypeName();
        if (!type.empty())
        {
            text << wxT(" ") << type;
            EndDescriptionSentence(text);
        }
        if (!brief)
        {
            const wxString help = adapter->GetHelpText();
            if (!help.empty())
            {
                text << wxT(" ") << help;
                EndDescriptionSentence(text);
            }
        }
        const wxString state = adapter->GetStateText(brief);
        if (!state.empty())
        {
            text << wxT(" ") << state;
            EndDescriptionSentence(text);
        }
    }
    // A hidden window ends the walk for its whole subtree.
    if (window->IsShown())
    {
        for (wxWindow* child : window->GetChildren())
            CollectDescriptions(child, brief, text);
    }
    return true;
}

bool SyAdapter::SayOnChannel(int channel, const wxString& text, int flags, int level)
{
    if (ResolveChannel(channel) == SySpeechChannelContent)
        flags |= SySpeechFlagContent;
    return Say(text, flags, level);
}

// True means that the event was emitted, not that it was heard.
bool SyAdapter::Say(const wxString& text, int flags, int level)
{
    if (!m_speech)
        return false;
    if (m_channel == SySpeechChannelContent)
        flags |= SySpeechFlagContent;
    SySpeechEvent event;
    event.SetCommand(wxT("TEXT"));
    event.SetText(text);
    event.SetLevel(level);
    event.SetFlags(flags);
    m_speech->EmitSpeech(event);
    return true;
}

bool SyAdapter::StopSpeech(int channel)
{
    if (!m_speech)
        return false;
    if (channel == SySpeechChannelAll)
    {
        m_speech->StopChannel(SySpeechChannelMain);
        m_speech->StopChannel(SySpeechChannelContent);
    }
    else if (channel == SySpeechChannelDefault)
        m_speech->Stop();
    else
        m_speech->StopChannel(ResolveChannel(channel));
    return true;
}

bool SyAdapter::PauseResumeSpeech(int channel)
{
    if (!m_speech)
        return false;
    if (channel == SySpeechChannelAll)
    {
        m_speech->TogglePause(SySpeechChannelMain);
        m_speech->TogglePause(SySpeechChannelContent);
    }
    else if (channel == SySpeechChannelDefault)
    {
        // The service-wide pause never resumes: a paused channel is resumed instead.
        if (m_speech->GetChannel(SySpeechChannelMain, false).IsPaused())
            m_speech->TogglePause(SySpeechChannelMain);
        else if (m_speech->GetChannel(SySpeechChannelContent, false).IsPaused())
            m_speech->TogglePause(SySpeechChannelContent);
        else
            m_speech->Pause();
    }
    else
        m_speech->TogglePause(ResolveChannel(channel));
    return true;
}

// No engine can skip, so skipping is a handled command that does nothing.
bool SyAdapter::SkipForward(int)
{
    // The result tells whether there is a speech service at all.
    return m_speech != nullptr;
}

bool SyAdapter::SkipBack(int)
{
    return m_speech != nullptr;
}

bool SyAdapter::IsSpeaking(int channel)
{
    return m_speech && m_speech->GetChannel(ResolveChannel(channel), true).IsSpeaking();
}

bool SyAdapter::IsSpeakingOrPaused(int channel)
{
    return IsSpeaking(channel) || IsPaused(channel);
}

bool SyAdapter::IsSpeakingNotPaused(int channel)
{
    return IsSpeaking(channel) && !IsPaused(channel);
}

bool SyAdapter::IsPaused(int channel)
{
    return m_speech && m_speech->GetChannel(ResolveChannel(channel), true).IsPaused();
}

// Takes the label from the sibling directly before this window in the parent's child list,
// whatever their places on screen. A first child, or one that follows anything but a visible
// static text, gets an empty label.
wxString SyAdapter::GetStaticLabel()
{
    wxWindow* window = GetWindow();
    wxWindow* parent = window ? window->GetParent() : nullptr;
    if (!parent)
        return wxString();
    wxWindow* previous = nullptr;
    for (wxWindow* child : parent->GetChildren())
    {
        if (child == window)
            break;
        previous = child;
    }
    if (!previous || !previous->IsKindOf(wxCLASSINFO(wxStaticText)) || !previous->IsShownOnScreen())
        return wxString();
    // A wrapped label breaks its lines where it had blanks; it is still one phrase.
    wxString label = wxStripMenuCodes(previous->GetLabel(), wxStrip_Mnemonics | wxStrip_Accel);
    label.Replace(wxT("\n"), wxT(" "));
    return label;
}

// An explicit name comes first, then the label of GetWindow(), then that of the window the adapter
// is pushed on. Labels count only for controls, so a panel without a set name gives an empty
// string.
wxString SyAdapter::GetName()
{
    if (!m_name.empty())
        return m_name;
    if (wxWindow* window = GetWindow(); window && window->IsKindOf(wxCLASSINFO(wxControl)))
        return window->GetLabel();
    if (m_window && m_window->IsKindOf(wxCLASSINFO(wxControl)))
        return m_window->GetLabel();
    return wxString();
}

// Commands can arrive at an outer window's adapter while a control inside has the focus, so they
// are redirected to that control. Never null: with no focus, or no adapter on the focused window,
// it is this adapter.
SyAdapter* SyAdapter::GetFocusedAdapter()
{
    if (SyAdapter* adapter = FindAdapter(wxWindow::FindFocus()))
        return adapter;
    return this;
}

bool SyAdapter::ApplyFont()
{
    SyViewManager* viewManager = SyViewManager::Get();
    wxWindow* window = GetWindow();
    if (!viewManager || !window)
        return true;
    // Starting from the window's current font changes the size alone and keeps its face, weight
    // and style.
    wxFont font = window->GetFont();
    font.SetPointSize(viewManager->GetVisualSettings().GetTextSize());
    window->SetFont(font);
    SyTakeNativeFont(window);
    return true;
}

bool SyAdapter::ApplyColours()
{
    SyViewManager* viewManager = SyViewManager::Get();
    wxWindow* window = GetWindow();
    if (!viewManager || !window)
        return true;
    const SyVisualSettings& settings = viewManager->GetVisualSettings();
    SyApplyColours(window, settings.GetTextColour(), settings.GetWindowColour());
    return true;
}

// An override that returns true stops OnChar from echoing typed characters.
bool SyAdapter::IsSecret()
{
    return false;
}

void SyAdapter::OnChar(wxKeyEvent& event)
{
    // Skipped first, so the window receives the character whether or not it is echoed.
    event.Skip();
    // GTK gives letters beyond Latin-1 no key code, only their character.
    int keyCode = event.GetKeyCode();
    if (keyCode == WXK_NONE)
        keyCode = int(event.GetUnicodeKey());
    // Keys that type nothing (arrows, Backspace) tell nothing of a password.
    const bool typesCharacter = event.GetUnicodeKey() >= WXK_SPACE &&
                                event.GetUnicodeKey() != WXK_DELETE;
    if (typesCharacter && IsSecret())
        return;
    const wxString name = KeyCodeToName(keyCode);
    if (!name.empty())
        Say(name, 0, SySpeechLevelKeyEcho);
}

// Looks the pressed key up among the shortcuts and sends the matching command through this
// adapter. A modifier pressed alone is passed on at once, as it is only part of a combination.
void SyAdapter::OnKeyDown(wxKeyEvent& event)
{
    const int keyCode = event.GetKeyCode();
    if (!m_shortcutManager || !m_window || keyCode == WXK_SHIFT || keyCode == WXK_ALT ||
        keyCode == WXK_CONTROL)
    {
        event.Skip();
        return;
    }
    // Ctrl+Shift+P, for example, is looked up as key code P with wxACCEL_CTRL and wxACCEL_SHIFT
    // set.
    int flags = 0;
    if (event.ControlDown())
        flags |= wxACCEL_CTRL;
    if (event.AltDown())
        flags |= wxACCEL_ALT;
    if (event.ShiftDown())
        flags |= wxACCEL_SHIFT;
    wxShortcutItem probe;
    probe.SetFlags(flags);
    probe.SetKeyCode(keyCode);
    wxShortcutItemArray matches;
    m_shortcutManager->FindClashes(matches, probe, -1);
    if (!matches.IsEmpty())
    {
        // Only the first match is tried. ProcessEvent starts with this adapter's own command
        // bindings and then follows the chain. A handled command ends the key press here; an
        // unhandled one lets the key continue as ordinary input.
        wxCommandEvent command(wxEVT_MENU, matches[0].GetId());
        command.SetEventObject(m_window);
        if (ProcessEvent(command))
            return;
    }
    event.Skip();
}

void SyAdapter::OnSetFocus(wxFocusEvent& event)
{
    event.Skip();
    SyHelpProvider::DestroyToolTip();
    // Set before the early return below, so a focus that is not described still counts as held.
    m_focused = true;
    if (m_skipFocusDescription)
    {
        // The request to stay silent covers one focus event; the next is described again.
        m_skipFocusDescription = false;
        return;
    }
    Describe(true, true);
}

void SyAdapter::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_window)
        return;
    // Update-UI handlers enable and disable controls just before this pass reaches them.
    const bool enabled = m_window->IsThisEnabled();
    if (enabled == m_colouredEnabled)
        return;
    m_colouredEnabled = enabled;
    UpdateAppearance(SyAppearanceTextColour | SyAppearanceWindowColour | SyAppearancePanelColour);
    // Disabling the focused window leaves the focus nowhere, or on the disabled window, which
    // takes no keys.
    if (enabled)
        return;
    wxWindow* focus = wxWindow::FindFocus();
    // m_focused is still true here because OnKillFocus leaves it set for a disabled window. If the
    // focus has meanwhile gone to another window, it is left there.
    if (m_focused && (!focus || focus == m_window))
        MoveFocusFromDisabledWindow();
    m_focused = false;
}

void SyAdapter::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // Losing the focus by being disabled still counts as having it, until the idle pass sees it.
    if (m_window && m_window->IsThisEnabled())
        m_focused = false;
}

namespace
{
bool CanTakeFocus(wxWindow* window, wxWindow* from)
{
    // IsEnabled takes the ancestors into account, unlike IsThisEnabled. Requiring the same
    // top-level window keeps the focus from jumping into another dialog or frame.
    return window && window != from && window->IsShownOnScreen() && window->IsEnabled() &&
           window->CanAcceptFocusFromKeyboard() &&
           wxGetTopLevelParent(window) == wxGetTopLevelParent(from);
}

// The menu list when it is there, else the next control after the window among its siblings,
// and so on outwards up to its top-level window.
wxWindow* FindFocusNeighbour(wxWindow* window)
{
    SyViewManager* viewManager = SyViewManager::Get();
    wxWindow* list = viewManager ? viewManager->GetMenuListCtrl() : nullptr;
    if (CanTakeFocus(list, window))
        return list;
    // Ends at the top-level window, so GetParent() in the loop body is not null.
    for (wxWindow* child = window; child && !child->IsTopLevel(); child = child->GetParent())
    {
        const wxWindowList& siblings = child->GetParent()->GetChildren();
        wxWindowList::compatibility_iterator node = siblings.Find(child);
        // Goes once round the siblings, wrapping at the end and leaving out the start: from C in
        // A, B, C, D it tests D, A, B. If none can take the focus, the same is done for the parent
        // among its own siblings.
        for (size_t i = 1; node && i < siblings.size(); ++i)
        {
            node = node->GetNext() ? node->GetNext() : siblings.GetFirst();
            if (CanTakeFocus(node->GetData(), window))
                return node->GetData();
        }
    }
    return nullptr;
}
} // namespace

void SyAdapter::MoveFocusFromDisabledWindow()
{
    // Update-UI handlers that disable the neighbours too may not have reached them yet in this
    // pass: without them brought up to date, the focus would hop through each, saying so.
    if (wxWindow* top = wxGetTopLevelParent(m_window))
        top->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxWindow* neighbour = FindFocusNeighbour(m_window);
    if (!neighbour)
        return;
    // Kept, so the neighbour's own description on focus follows it instead of clearing it.
    const wxString state = GetStateText(true);
    if (!state.empty())
        Say(state, SySpeechFlagKeep, SySpeechLevelDescription);
    // The neighbour's adapter, if it has one, describes it from its OnSetFocus, after the state
    // emitted above.
    neighbour->SetFocus();
}

void SyAdapter::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    if (!m_window)
    {
        event.Skip();
        return;
    }
    // The event id carries the appearance flags; zero, the default for this event type, means all
    // aspects.
    const int flags = event.GetId() ? event.GetId() : int(SyAppearanceAll);
    UpdateAppearance(flags);
    for (wxWindow* child : m_window->GetChildren())
    {
        // Child dialogs and frames are windows of their own and are not updated from here.
        if (child->IsTopLevel())
            continue;
        wxSysColourChangedEvent childEvent;
        childEvent.SetEventObject(child);
        // Sent through GetEventHandler() so that the child's adapter, sitting on its chain, gets
        // it before the child itself.
        child->GetEventHandler()->ProcessEvent(childEvent);
    }
    AfterUpdateAppearance(flags);
    m_window->Refresh(true);
    // Not skipped: the window's own handler would tell the children a second time, and
    // every level below would double the work.
}

void SyAdapter::OnDestroy(wxWindowDestroyEvent& event)
{
    // Children's destroy events climb to their parents' adapters too.
    if (!m_window || event.GetEventObject() != m_window)
    {
        event.Skip();
        return;
    }
    // wxWidgets asserts when a window dies with a handler still pushed on it.
    wxWindow* window = m_window;
    RemoveAdapter(window, this);
    m_window = nullptr;
    OnWindowDestroyed();
    // The rest of the chain and the parents still get the event.
    window->GetEventHandler()->ProcessEvent(event);
    // The deletion is left to the application because this handler is still running; deleting the
    // object here would pull it away under its own call.
    if (m_deleteWithWindow && wxTheApp)
        wxTheApp->ScheduleForDestruction(this);
}

void SyAdapter::OnDescribeContext(wxCommandEvent&)
{
    // Asks for type, state and help, unlike the brief description given on focus.
    GetFocusedAdapter()->Describe(true, false);
}

void SyAdapter::OnDescribeContainerWindow(wxCommandEvent&)
{
    SyAdapter* outermost = nullptr;
    // Each match replaces the one before it, so the window nearest the top wins: from a button in
    // a panel in a dialog, all with adapters, it is the dialog. With no match, this adapter
    // describes its own window.
    for (wxWindow* window = GetWindow(); window; window = window->GetParent())
    {
        SyAdapter* adapter = FindAdapter(window);
        if (adapter && adapter->GetAdaptedWindow() == adapter->GetWindow())
            outermost = adapter;
        if (window->IsTopLevel())
            break;
    }
    (outermost ? outermost : this)->DescribeContainer(true);
}

void SyAdapter::OnStopSpeech(wxCommandEvent&)
{
    GetFocusedAdapter()->StopSpeech(SySpeechChannelDefault);
}

void SyAdapter::OnPauseResumeSpeech(wxCommandEvent&)
{
    GetFocusedAdapter()->PauseResumeSpeech(SySpeechChannelDefault);
}

void SyAdapter::OnSkipForward(wxCommandEvent&)
{
    GetFocusedAdapter()->SkipForward(SySpeechChannelDefault);
}

void SyAdapter::OnSkipBack(wxCommandEvent&)
{
    GetFocusedAdapter()->SkipBack(SySpeechChannelDefault);
}

void SyAdapter::OnGoHome(wxCommandEvent&)
{
    SyViewManager* viewManager = SyViewManager::Get();
    // Without a menu controller the command still counts as handled, since the event is not
    // skipped.
    if (viewManager && viewManager->GetMenuController())
        viewManager->GetMenuController()->GoHome();
}

void SyAdapter::OnGoUp(wxCommandEvent&)
{
    SyViewManager* viewManager = SyViewManager::Get();
    if (viewManager && viewManager->GetMenuController())
        viewManager->GetMenuController()->GoUp();
}

void EndDescriptionSentence(wxString& text, const wxString& terminator)
{
    // Trailing blanks go first, so that the terminator follows the last word directly.
    text.Trim(true);
    EndSentence(text, terminator);
}

// Ends text with a full stop unless it already ends in ".", "!" or "?". "Open " becomes "Open."
// and "Ready!" is kept, while other speech punctuation at the end is replaced rather than doubled.
// Empty text stays empty.
void SyAppendFullStop(wxString& text)
{
    text.Trim(true);
    if (text.empty())
        return;
    const wxUniChar last = text.Last();
    if (last == wxT('.') || last == wxT('!') || last == wxT('?'))
        return;
    if (IsSpeechPunctuation(last))
        text.RemoveLast();
    text << wxT(".");
}

// Searches from the most recently pushed handler, so with several adapters on one window the last
// one pushed is found. A null window gives null, which lets callers pass FindFocus() or a parent
// unchecked.
SyAdapter* FindAdapter(wxWindow* window)
{
    if (!window)
        return nullptr;
    for (wxEvtHandler* handler = window->GetEventHandler(); handler;
         handler = handler->GetNextHandler())
    {
        if (handler->IsKindOf(wxCLASSINFO(SyAdapter)))
            return static_cast<SyAdapter*>(handler);
    }
    return nullptr;
}

bool IsInHandlerChain(wxWindow* window, wxEvtHandler* handler)
{
    if (!window || !handler)
        return false;
    // The window ends its own chain and does not count as a pushed handler.
    for (wxEvtHandler* h = window->GetEventHandler(); h && h != window; h = h->GetNextHandler())
    {
        if (h == handler)
            return true;
    }
    return false;
}

// Unlike the handlers' Adapt, this neither records the adapter nor marks it for deletion with the
// window, so its lifetime remains the caller's concern.
bool SetAdapter(wxWindow* window, SyAdapter* adapter)
{
    adapter->SetWindow(window);
    window->PushEventHandler(adapter);
    adapter->UpdateAppearance(SyAppearanceAll);
    return true;
}

void SyApplyColours(wxWindow* window, const wxColour& foreground, const wxColour& background)
{
    if (!window)
        return;
    const bool enabled = window->IsThisEnabled();
    // A disabled window gets the null colour, which returns it to its default look. An invalid
    // setting leaves the present colour alone. OnIdle runs this again when the enabled state
    // changes.
    if (foreground.IsOk())
        window->SetForegroundColour(enabled ? foreground : wxNullColour);
    if (background.IsOk())
        window->SetBackgroundColour(enabled ? background : wxNullColour);
}

// Detaches without deleting. The chain is checked first because wxWidgets asserts on removing a
// handler that is not there; a second call just returns false.
bool RemoveAdapter(wxWindow* window, SyAdapter* adapter)
{
    if (!IsInHandlerChain(window, adapter))
        return false;
    window->RemoveEventHandler(adapter);
    return true;
}

wxString SyAdapter::GetTopLevelTitle()
{
    wxWindow* window = GetWindow();
    if (window && window->IsKindOf(wxCLASSINFO(wxTopLevelWindow)))
        return static_cast<wxTopLevelWindow*>(window)->GetTitle();
    return wxString();
}

// Title "Options" with content "3 pages" gives "Options. 3 pages".
wxString SyAdapter::ComposeTitledState(bool brief)
{
    wxString text;
    const wxString title = GetLabel();
    if (!title.empty())
    {
        text << title;
        SyAppendFullStop(text);
    }
    const wxString content = GetContentText(brief);
    if (!content.empty())
        text << wxT(" ") << content;
    return text;
}

wxString SyAdapter::ComposeChildDescriptions(const wxString& intro, bool brief)
{
    wxWindow* window = GetWindow();
    // Only a full description of a dialog or frame lists the children; otherwise even the intro is
    // dropped.
    if (brief || !window || !window->IsKindOf(wxCLASSINFO(wxTopLevelWindow)))
        return wxString();
    wxString text;
    text << intro << wxT(" ");
    // Starting at the children keeps the window's own type and state from being repeated. They are
    // described briefly, without their help texts.
    for (wxWindow* child : window->GetChildren())
        CollectDescriptions(child, true, text);
    return text;
}
