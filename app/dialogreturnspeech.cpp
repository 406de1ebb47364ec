/*
 * Decides whether the focus that comes back after a modal dialog is spoken. Exit notes the speech
 * request count and the time, then installs this object as an event filter. FilterEvent compares
 * the count when the first shown window takes the focus, and if it has changed, the adapters of
 * the windows focused then are told to skip their description. Events are only watched:
 * FilterEvent lets each one through.
 */
#include "app/dialogreturnspeech.h"

#include "core/speechservice.h"
#include "selfvoicing/adapter.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/time.h>
#include <wx/window.h>

namespace
{
// Longer than any window manager takes to give the focus back.
constexpr int kReturnFocusMs = 2000;
} // namespace

SyDialogReturnSpeech::SyDialogReturnSpeech(SySpeech& speech)
    : m_speech(speech), m_watching(false), m_focusArrived(false), m_quiet(false), m_requestsAtExit(0)
{
    Register();
}

SyDialogReturnSpeech::~SyDialogReturnSpeech()
{
    StopWatching();
    Unregister();
}

int SyDialogReturnSpeech::Enter(wxDialog*)
{
    return wxID_NONE;
}

void SyDialogReturnSpeech::Exit(wxDialog*)
{
    m_requestsAtExit = m_speech.GetRequestCount();
    m_exitedAt = wxGetLocalTimeMillis();
    m_focusArrived = false;
    m_quiet = false;
    // A dialog that ends during a running watch only restarts the count and the clock: wx links
    // filters in a chain, which must not hold the same one twice.
    if (m_watching)
        return;
    wxEvtHandler::AddFilter(this);
    m_watching = true;
}

int SyDialogReturnSpeech::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    // There is no timer: the age is checked as events arrive.
    if (!m_focusArrived &&
        (type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN ||
         wxGetLocalTimeMillis() - m_exitedAt > kReturnFocusMs))
    {
        StopWatching();
        return Event_Skip;
    }
    if (type != wxEVT_SET_FOCUS)
        return Event_Skip;
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!window || !window->IsShownOnScreen())
        return Event_Skip;
    if (!m_focusArrived)
    {
        // One focus comes as several events (the generic list's inner window, then the list,
        // sometimes twice): all of them are dealt with alike.
        m_focusArrived = true;
        // Judged once: 7 requests at exit and 7 now lets the focus speak, 8 now silences it.
        m_quiet = m_speech.GetRequestCount() != m_requestsAtExit;
        // Deferred, so that the other events of this focus still meet the filter.
        wxTheApp->CallAfter([this] { StopWatching(); });
    }
    if (m_quiet)
    {
        if (SyAdapter* adapter = FindAdapter(window))
            adapter->SkipNextFocusDescription();
    }
    return Event_Skip;
}

void SyDialogReturnSpeech::StopWatching()
{
    if (!m_watching)
        return;
    m_watching = false;
    wxEvtHandler::RemoveFilter(this);
}
