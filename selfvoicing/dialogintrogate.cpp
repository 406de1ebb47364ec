#include "selfvoicing/dialogintrogate.h"

#include <wx/toplevel.h>

SyDialogIntroGate::SyDialogIntroGate(std::function<void()> open, std::function<void()> initialise)
    : m_open(std::move(open)),
      m_initialise(std::move(initialise)),
      m_state(State::Open),
      m_filtering(false),
      m_initialising(false)
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Release(); });
}

SyDialogIntroGate::~SyDialogIntroGate()
{
    m_timer.Stop();
    if (m_filtering)
        wxEvtHandler::RemoveFilter(this);
}

void SyDialogIntroGate::Arm(wxWindow* dialog)
{
    if (!dialog || dialog->IsShown())
        return;
    m_dialog = dialog;
    m_state = State::Armed;
    m_timer.Stop();
    // Installed once for the dialog's life: taken out during an event, a filter would keep the
    // filters after it from seeing that event.
    if (!m_filtering)
        wxEvtHandler::AddFilter(this);
    m_filtering = true;
}

SyDialogIntroGate::Answer SyDialogIntroGate::Request()
{
    switch (m_state)
    {
    case State::Released:
        m_state = State::Open;
        return Answer::Done;
    case State::Held:
        return Answer::Later;
    case State::Armed:
        // Initialised without a showing (a test, or a dialog that is never shown): nothing to wait for.
        if (!m_dialog || !m_dialog->IsShown())
            return Answer::Now;
        m_state = State::Held;
        m_timer.StartOnce(kWaitMs);
        return Answer::Later;
    case State::Open:
        break;
    }
    return Answer::Now;
}

bool SyDialogIntroGate::IsInDialog(wxEvent& event) const
{
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    return window && m_dialog && m_dialog->IsShown() && wxGetTopLevelParent(window) == m_dialog.get();
}

int SyDialogIntroGate::FilterEvent(wxEvent& event)
{
    if (m_state != State::Armed && m_state != State::Held)
        return Event_Skip;
    const wxEventType type = event.GetEventType();
    // The first focus, or the user acting before it came.
    if ((type == wxEVT_SET_FOCUS || type == wxEVT_KEY_DOWN || type == wxEVT_CHAR_HOOK ||
         type == wxEVT_LEFT_DOWN || type == wxEVT_BUTTON) &&
        IsInDialog(event))
        Release();
    return Event_Skip;
}

void SyDialogIntroGate::Release()
{
    m_timer.Stop();
    if (m_state == State::Held)
    {
        m_state = State::Open;
        m_open();
    }
    else if (m_state == State::Armed)
    {
        // The focus came before the initialisation: the words it says must come before the
        // focus's description, and they may need the data it shows.
        m_state = State::Released;
        m_initialising = true;
        m_initialise();
        m_initialising = false;
    }
}
