#include "tests/support/dialogscript.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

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
        m_steps[m_next++].act();
        return;
    }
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

wxWindow* FindShownTopLevel(wxClassInfo* classInfo)
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (window->IsKindOf(classInfo) && window->IsShown())
            return window;
    }
    return nullptr;
}
