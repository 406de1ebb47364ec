#pragma once

#include <wx/string.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

// Steps run inside a modal dialog's own loop, while the test waits in ShowModal: each step waits
// for its condition, then acts (real keys, button presses). A step that waits more than five
// seconds ends every modal dialog with Cancel, so the test cannot hang.
class DialogScript
{
public:
    struct Step
    {
        const char* waitingFor;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit DialogScript(std::vector<Step> steps);

    // What the script was waiting for when it gave up; empty while all goes well.
    const wxString& GetFailure() const { return m_failure; }
    bool IsDone() const { return m_next >= m_steps.size(); }

private:
    void Tick();

    std::vector<Step> m_steps;
    wxTimer m_timer;
    size_t m_next = 0;
    int m_waited = 0;
    wxString m_failure;
};

// The first shown top-level window of the class, or null.
wxWindow* FindShownTopLevel(wxClassInfo* classInfo);
