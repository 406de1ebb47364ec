/*
 * Drives modal dialogs from a 50 ms timer, whose events still arrive while ShowModal blocks the
 * test. Each tick looks only at the current step and either acts and moves on or counts the wait.
 * DialogOpening builds a two-step script on top of an event filter that notes when a shown dialog
 * first receives the focus.
 */
#include "tests/support/dialogscript.h"

#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

DialogScript::DialogScript(std::vector<Step> steps) : m_steps(std::move(steps))
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
    m_timer.Start(50);
}

void DialogScript::Tick()
{
    if (IsDone())
    {
        m_timer.Stop();
        return;
    }

    if (m_steps[m_next].ready())
    {
        m_waited = 0;
        // The index moves on before the action runs, so a tick arriving in a loop nested inside
        // the action sees the next step.
        m_steps[m_next++].act();
        return;
    }
    // One hundred ticks of 50 ms make the five seconds; the count starts again with each step.
    if (++m_waited < 100)
        return;
    m_failure = m_steps[m_next].waitingFor;
    m_timer.Stop();
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (window->IsKindOf(wxCLASSINFO(wxDialog)) && static_cast<wxDialog*>(window)->IsModal())
            static_cast<wxDialog*>(window)->EndModal(wxID_CANCEL);
    }
}

class DialogOpening::FocusWatch : public wxEventFilter
{
public:
    FocusWatch() { wxEvtHandler::AddFilter(this); }
    ~FocusWatch() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {

        if (!focused && event.GetEventType() == wxEVT_SET_FOCUS)
        {
            auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
            wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
            if (top && top->IsKindOf(wxCLASSINFO(wxDialog)) && top->IsShown())
            {
                focused = true;
                since.Start();
            }
        }
        return Event_Skip;
    }

    bool focused = false;
    wxStopWatch since;
};

DialogOpening::DialogOpening(std::function<void()> heard)
    : m_focus(std::make_unique<FocusWatch>()),
      m_script({
          {"the dialog's first focus", [this] { return m_focus->focused; }, [] {}},
          {"a moment after it", [this] { return m_focus->since.Time() >= 500; },
           [heard] {
               heard();
               wxUIActionSimulator().Char(WXK_ESCAPE);
           }},
      })
{
}

// Defined here because the unique_ptr needs the complete FocusWatch to delete it.
DialogOpening::~DialogOpening() = default;

wxWindow* FindShownTopLevel(wxClassInfo* classInfo)
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (window->IsKindOf(classInfo) && window->IsShown())
            return window;
    }
    return nullptr;
}
