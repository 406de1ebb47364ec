#pragma once

#include <wx/event.h>
#include <wx/string.h>

class wxColour;
class wxIdleEvent;
class wxShortcutManager;
class wxWindow;
class wxWindowDestroyEvent;
class SySpeech;

// The speech adapter of one control: pushed onto the control's handler chain, it sees the
// control's events first. It describes the control on focus and on request, echoes typed keys,
// turns the user's shortcuts into commands, carries out the speech and navigation commands and
// applies the visual settings. Concrete adapters give the words for one kind of control.
class SyAdapter : public wxEvtHandler
{
public:
    explicit SyAdapter(wxWindow* window = nullptr, SySpeech* speech = nullptr);
    ~SyAdapter() override;

    // -1 becomes the adapter's own channel; anything but Main or Content becomes Main.
    int ResolveChannel(int channel) const;

    virtual wxString GetTypeName() = 0;
    virtual wxString GetLabel();
    virtual wxString GetHelpText();
    virtual wxString GetStateText(bool brief) = 0;
    virtual wxString GetContentText(bool brief) = 0;

    virtual bool UpdateAppearance(int flags);
    virtual bool AfterUpdateAppearance(int flags);
    virtual wxWindow* GetWindow() const;
    virtual bool IsDescribedInContainer();

    virtual bool Describe(bool withType, bool brief);
    virtual bool DescribeContainer(bool brief);
    virtual bool CollectDescriptions(wxWindow* window, bool brief, wxString& text);

    virtual bool SayOnChannel(int channel, const wxString& text, int flags, int level);
    virtual bool Say(const wxString& text, int flags, int level);

    virtual bool StopSpeech(int channel);
    virtual bool PauseResumeSpeech(int channel);
    virtual bool SkipForward(int channel);
    virtual bool SkipBack(int channel);
    virtual bool IsSpeaking(int channel);
    virtual bool IsSpeakingOrPaused(int channel);
    virtual bool IsSpeakingNotPaused(int channel);
    virtual bool IsPaused(int channel);

    virtual wxString GetStaticLabel();
    virtual wxString GetName();
    virtual SyAdapter* GetFocusedAdapter();
    virtual bool ApplyFont();
    virtual bool ApplyColours();
    // A password field: its text and the characters typed into it are never spoken.
    virtual bool IsSecret();

    // The window member, which GetWindow may answer differently.
    wxWindow* GetAdaptedWindow() const { return m_window; }
    void SetWindow(wxWindow* window) { m_window = window; }
    SySpeech* GetSpeech() const { return m_speech; }
    void SetSpeech(SySpeech* speech) { m_speech = speech; }
    wxShortcutManager* GetShortcutManager() const { return m_shortcutManager; }
    void SetShortcutManager(wxShortcutManager* manager) { m_shortcutManager = manager; }
    int GetChannel() const { return m_channel; }
    const wxString& GetNameMember() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }

    // The next focus of the window is not described (a dialog that speaks its own opening).
    void SkipNextFocusDescription() { m_skipFocusDescription = true; }

    // An adapter made by window adaptation deletes itself when its window is destroyed; one
    // attached by hand is deleted by its owner.
    bool GetDeleteWithWindow() const { return m_deleteWithWindow; }
    void SetDeleteWithWindow(bool deleteWithWindow) { m_deleteWithWindow = deleteWithWindow; }

protected:
    // The window is going: stop whatever would still reach it (timers).
    virtual void OnWindowDestroyed() {}
    // The focused window was disabled, which leaves GTK's keyboard focus nowhere: the focus goes
    // to a neighbour, and the user hears why and where.
    void MoveFocusFromDisabledWindow();

    // For frames and dialogs: the title of the top-level window, or "".
    wxString GetTopLevelTitle();
    // The title as a sentence, then the content.
    wxString ComposeTitledState(bool brief);
    // The intro, then the brief description of every child; "" when brief or not top-level.
    wxString ComposeChildDescriptions(const wxString& intro, bool brief);

    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);
    void OnDescribeContext(wxCommandEvent& event);
    void OnDescribeContainerWindow(wxCommandEvent& event);
    void OnStopSpeech(wxCommandEvent& event);
    void OnPauseResumeSpeech(wxCommandEvent& event);
    void OnSkipForward(wxCommandEvent& event);
    void OnSkipBack(wxCommandEvent& event);
    void OnGoHome(wxCommandEvent& event);
    void OnGoUp(wxCommandEvent& event);

    wxWindow* m_window;
    SySpeech* m_speech;
    wxShortcutManager* m_shortcutManager;
    int m_channel;
    wxString m_name;
    bool m_deleteWithWindow;
    // Whether the window was enabled when its colours were last looked at.
    bool m_colouredEnabled;
    // The next focus of the window says nothing: its owner has said what matters.
    bool m_skipFocusDescription;
    // The window has the keyboard focus, or had it when it was disabled.
    bool m_focused;

    wxDECLARE_ABSTRACT_CLASS(SyAdapter);
    wxDECLARE_NO_COPY_CLASS(SyAdapter);
};

// Ends a piece of a description: trailing white space goes, then one trailing mark gives way
// to the terminator and a line feed. An empty text stays empty.
void EndDescriptionSentence(wxString& text, const wxString& terminator = wxT("."));
// Ends a sentence with a full stop only where it lacks one: trailing white space goes, a text
// ending in ".", "!" or "?" is left as it is, and a trailing ",", ":" or ";" becomes ".". An
// empty text stays empty. Labels and titles often end in a mark of their own ("100.", "Name:").
void SyAppendFullStop(wxString& text);
// A sentence from a format ending in "." (such as "Menu item: %s."), whose full stop is added
// only where the text put in lacks one.
template <typename... Args>
wxString SyFormatSentence(const wxString& format, Args... args)
{
    wxString text = wxString::Format(format.EndsWith(wxT(".")) ? format.Left(format.length() - 1)
                                                               : format,
                                     args...);
    SyAppendFullStop(text);
    return text;
}

// Gives an enabled window the colours that are valid; a disabled one has those colours taken
// away again, so that it shows the theme's disabled look.
void SyApplyColours(wxWindow* window, const wxColour& foreground, const wxColour& background);

// The first adapter in the window's handler chain, or null.
SyAdapter* FindAdapter(wxWindow* window);
// Whether the handler sits somewhere in the window's handler chain.
bool IsInHandlerChain(wxWindow* window, wxEvtHandler* handler);
// Attaches an adapter made by hand; its owner removes and deletes it.
bool SetAdapter(wxWindow* window, SyAdapter* adapter);
// Takes the adapter out of the window's chain wherever it sits; false when it is not there.
bool RemoveAdapter(wxWindow* window, SyAdapter* adapter);
