#pragma once

#include <wx/string.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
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

// Hears a dialog open as a window manager shows it: waits for the first focus that comes into a
// shown dialog, then half a second for anything that would follow and cut the opening words,
// calls `heard` and presses Escape. Works while the object lives; the test opens the dialog
// meanwhile.
class DialogOpening
{
public:
    explicit DialogOpening(std::function<void()> heard);
    ~DialogOpening();

    bool IsDone() const { return m_script.IsDone(); }
    const wxString& GetFailure() const { return m_script.GetFailure(); }

private:
    class FocusWatch;
    std::unique_ptr<FocusWatch> m_focus;
    DialogScript m_script;
};

// The first shown top-level window of the class, or null.
wxWindow* FindShownTopLevel(wxClassInfo* classInfo);
