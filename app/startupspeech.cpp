#include "app/startupspeech.h"

#include "core/speechevent.h"
#include "core/speechservice.h"

#include <wx/app.h>
#include <wx/time.h>
#include <wx/toplevel.h>

namespace
{
// How soon after the welcome a focus still counts as the start-up's own.
constexpr int kStartupFocusMs = 1000;
} // namespace

SyStartupSpeech::SyStartupSpeech(SySpeech& speech, std::function<void()> start)
    : m_speech(speech), m_start(std::move(start)), m_started(false), m_watching(false), m_focusArrived(false)
{
}

SyStartupSpeech::~SyStartupSpeech()
{
    StopWatching();
    if (wxTheApp)
        wxTheApp->Unbind(wxEVT_IDLE, &SyStartupSpeech::OnIdle, this);
}

void SyStartupSpeech::Arm(wxWindow* frame)
{
    if (m_started || !wxTheApp)
        return;
    m_frame = frame;
    // The application gets each idle pass before the windows, whose menu panel then speaks
    // what was queued, so the welcome is heard in that same pass.
    wxTheApp->Bind(wxEVT_IDLE, &SyStartupSpeech::OnIdle, this);
    if (!m_watching)
    {
        wxEvtHandler::AddFilter(this);
        m_watching = true;
    }
}

void SyStartupSpeech::Start()
{
    if (m_started)
        return;
    m_started = true;
    m_startedAt = wxGetLocalTimeMillis();
    if (wxTheApp)
        wxTheApp->Unbind(wxEVT_IDLE, &SyStartupSpeech::OnIdle, this);
    m_start();
}

void SyStartupSpeech::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    wxWindow* frame = m_frame.get();
    if (!frame || frame->IsShown())
        Start();
}

int SyStartupSpeech::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN)
    {
        StopWatching();
        return Event_Skip;
    }
    if (type != wxEVT_SET_FOCUS || m_focusArrived)
        return Event_Skip;
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    wxWindow* frame = m_frame.get();
    if (!window || !frame || wxGetTopLevelParent(window) != frame)
        return Event_Skip;
    // One focus comes as several events (the generic list's inner window, then the list), whose
    // descriptions are queued while they are handled: they are dealt with once all have come.
    m_focusArrived = true;
    wxTheApp->CallAfter([this] { OnStartupFocus(); });
    return Event_Skip;
}

void SyStartupSpeech::OnStartupFocus()
{
    if (!m_watching)
        return;
    StopWatching();
    // Before the start, starting empties the queue and so drops the description itself. After
    // it, the description would cut the welcome, or only repeat the home menu just heard; a focus
    // that comes long after the welcome (the user coming back to the window) is described.
    const bool justStarted = wxGetLocalTimeMillis() - m_startedAt < kStartupFocusMs;
    if (m_started && (justStarted || m_speech.GetChannel(SySpeechChannelMain, false).IsSpeaking()))
        m_speech.ClearQueue(SySpeechChannelMain);
}

void SyStartupSpeech::StopWatching()
{
    if (!m_watching)
        return;
    m_watching = false;
    wxEvtHandler::RemoveFilter(this);
}
