#pragma once

#include "core/containerctrl.h"
#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/menuitem.h"
#include "core/menulistctrl.h"
#include "core/viewmanager.h"
#include "tests/support/eventloop.h"
#include "tests/support/recordingengine.h"
#include "tests/support/wxprint.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/arrstr.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

inline wxArrayString Strings(std::initializer_list<const char*> texts)
{
    wxArrayString strings;
    for (const char* text : texts)
        strings.Add(wxString::FromUTF8(text));
    return strings;
}

// Runs each step once its condition holds, from a timer, so that the steps act inside the
// nested loops of modal menus. A step not reached in time fails the test and ends the
// innermost loop, so a modal menu nobody answers cannot hang the run.
class Steps : public wxTimer
{
public:
    void Then(std::function<bool()> when, std::function<void()> action)
    {
        m_steps.push_back({std::move(when), std::move(action)});
        if (!IsRunning())
        {
            m_watch.Start();
            Start(10);
        }
    }
    bool Done() const { return m_steps.empty(); }
    // Drops the steps that may or may not have come.
    void Clear()
    {
        m_steps.clear();
        Stop();
    }

    void Notify() override
    {
        if (m_steps.empty())
        {
            Stop();
            return;
        }
        if (m_watch.Time() > 10000)
        {
            ADD_FAILURE() << "a step was never reached";
            m_steps.clear();
            Stop();
            if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
                loop->ScheduleExit();
            return;
        }
        if (!m_steps.front().first())
            return;
        std::function<void()> action = std::move(m_steps.front().second);
        m_steps.pop_front();
        m_watch.Start();
        action();
    }

private:
    std::deque<std::pair<std::function<bool()>, std::function<void()>>> m_steps;
    wxStopWatch m_watch;
};

// Answers every text input dialog without showing it: the next answer's text and button.
class TextInputAnswers : public wxModalDialogHook
{
public:
    TextInputAnswers() { Register(); }
    ~TextInputAnswers() override { Unregister(); }

    void Answer(const wxString& text, int button = wxID_OK) { m_answers.push_back({text, button}); }

    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

    // What the dialogs asked, in order.
    struct Asked
    {
        wxString caption;
        wxString value;
        bool multiLine;
    };
    std::vector<Asked> asked;

private:
    std::deque<std::pair<wxString, int>> m_answers;
};

// A frame with the menu panel wired as the main frame wires it, speaking into the recorder.
class MenuPanelTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Lists the menu as the home menu and forgets what was said so far.
    void ShowHome(SyMenu* home);

    // A home menu with a "Settings" row whose submenu holds the items and "Go Up"; the submenu
    // is listed and nothing said so far is kept.
    SyMenu* ShowInSettings(std::initializer_list<SyMenuItem*> items);
    // Command events of that type reaching the "Settings" row, as the settings menus get them.
    template <typename Event>
    void RecordEvents(const wxEventTypeTag<Event>& type)
    {
        m_settings->Bind(type, [this](wxCommandEvent& event) {
            m_events.push_back({event.GetEventType(), event.GetId(), event.GetInt(), event.GetString(),
                                event.GetEventObject(), event.GetClassInfo()->GetClassName()});
        });
    }

    // One idle pass of the panel, as the timer's wake-up gives.
    void Idle();
    // Selects the row and records its activation, as Enter does; the next idle pass acts.
    void Activate(long row);
    // The row of the current menu with that id.
    void ActivateId(const wxString& id);
    void Escape();

    SyMenu* Current() const { return m_controller->GetCurrentMenu(); }
    bool ShowsMenu(const wxString& title) const { return Current() && Current()->GetTitle() == title; }
    SyMenuListCtrl* List() const { return m_panel->GetMenuListCtrl(); }
    // What the Main channel said, each utterance without its leading line feed.
    std::vector<wxString> Spoken() const;
    // An idle pass, then whatever was said last.
    wxString SpokenAfterIdle();

    std::unique_ptr<SyViewManager> m_viewManager;
    wxFrame* m_frame = nullptr;
    SyContainerCtrl* m_panel = nullptr;
    SyStandardMenuController* m_controller = nullptr;
    Steps m_steps;
    SyMenuItem* m_settings = nullptr;

    struct Recorded
    {
        wxEventType type;
        int id;
        int integer;
        wxString text;
        wxObject* object;
        wxString className;
    };
    std::vector<Recorded> m_events;
};
