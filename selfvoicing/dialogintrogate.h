#pragma once

#include <wx/eventfilter.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>

// A dialog says what it is as it opens, just after it is shown, and its first focus is described.
// GTK gives that focus a moment after the showing under a window manager, when the opening words
// would already be spoken: the description would cut them. So the opening words wait until just
// before the first focus is handled, or the user's first key or click, or a moment after the
// showing when neither comes; the words and the description are then queued together and heard
// as one. The dialog is initialised (its data shown) at once.
class SyDialogIntroGate : public wxEventFilter
{
public:
    // What the dialog's initialisation does about its opening words.
    enum class Answer
    {
        Now,   // initialise, and say them
        Later, // initialise; the gate has them said when it opens
        Done   // nothing: the dialog was initialised and opened at its first focus already
    };

    // open says the opening words; initialise runs the dialog's whole initialisation, for a focus
    // that comes before it.
    SyDialogIntroGate(std::function<void()> open, std::function<void()> initialise);
    ~SyDialogIntroGate() override;

    // While the dialog is hidden: its next opening is gated. Does nothing while it is shown.
    void Arm(wxWindow* dialog);
    // The dialog is being initialised.
    Answer Request();
    // True while the gate itself initialises the dialog.
    bool IsInitialising() const { return m_initialising; }

    int FilterEvent(wxEvent& event) override;

    // How long a shown dialog waits for its first focus.
    static const int kWaitMs = 500;

private:
    enum class State
    {
        Open,    // not gated: the words go at once
        Armed,   // waiting for the showing, the first focus or a key
        Held,    // initialised; the words wait
        Released // initialised and opened before the dialog asked: its request is answered Done
    };

    bool IsInDialog(wxEvent& event) const;
    void Release();

    std::function<void()> m_open;
    std::function<void()> m_initialise;
    wxWeakRef<wxWindow> m_dialog;
    State m_state;
    bool m_filtering;
    bool m_initialising;
    wxTimer m_timer;
};
