#pragma once

#include <wx/eventfilter.h>
#include <wx/longlong.h>
#include <wx/window.h>
#include <wx/weakref.h>

#include <functional>

class wxIdleEvent;
class SySpeech;

// The first utterance of a run, the welcome with the home menu, comes at the first idle pass
// after the frame is shown. GTK focuses the menu list only once the frame is mapped, a little
// later; the home menu already says what that focus would, and its description would cut the
// welcome, so it is not heard while the welcome is still being spoken (nor a moment after it
// began, when it would only repeat the home menu).
class SyStartupSpeech : public wxEventFilter
{
public:
    // start queues the first utterance; it is called once.
    SyStartupSpeech(SySpeech& speech, std::function<void()> start);
    ~SyStartupSpeech() override;

    // From now on the first idle pass with the frame shown starts speaking.
    void Arm(wxWindow* frame);
    // Starts speaking now, when that has not happened yet.
    void Start();
    bool HasStarted() const { return m_started; }

    int FilterEvent(wxEvent& event) override;

private:
    void OnIdle(wxIdleEvent& event);
    // After every event of the frame's first focus has been handled.
    void OnStartupFocus();
    // Watching ends at the start-up focus or at the user's first input.
    void StopWatching();

    SySpeech& m_speech;
    std::function<void()> m_start;
    wxWeakRef<wxWindow> m_frame;
    bool m_started;
    wxLongLong m_startedAt;
    bool m_watching;
    bool m_focusArrived;
};
