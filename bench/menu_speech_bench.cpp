// Key to speech: how long after a key press the menu's answer reaches the speech engine.
// Builds the menu panel with a three-level tree (one menu of 5,000 items among them), presses
// real keys through the X server and times each key until the engine's Speak call, then times
// composing the big menu's announcement alone. Figures mean something in a Release build, on a
// display of its own: tests/support/run-gui-test build/bench/bench/menu_speech_bench
// With --real the standard engines speak instead, Microsoft SAPI on the voice layer's espeak-ng
// synthesis into the null sink, and each key is timed until its first synthesised audio.
// With --espeak the Main channel speaks through the eSpeak engine, one program per answer, and
// each key is timed until that program has started: a stand-in (espeak_standin, beside this
// program) writes the moment it starts and then stays, as a program speaking would.
#include "core/containerctrl.h"
#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/menuitem.h"
#include "core/menulistctrl.h"
#include "core/speechevent.h"
#include "core/speecheventhandler.h"
#include "core/viewmanager.h"
#include "engines/childprocess.h"
#include "engines/sapi/sapi.h"
#include "tests/support/recordingengine.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/process.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

SyMenu* BuildTree()
{
    auto* home = new SyMenu("Home", "");
    auto* big = new SyMenuItem("Everything", "", "BIG");
    auto* bigMenu = new SyMenu("Everything", "");
    for (int i = 0; i < 5000; ++i)
        bigMenu->AddItem(new SyMenuItem(wxString::Format("Book number %d", i), "A book", ""));
    bigMenu->AddItem(new SyGoUpMenuItem);
    big->SetSubMenu(bigMenu);
    home->AddItem(big);
    for (int i = 0; i < 10; ++i)
    {
        auto* item = new SyMenuItem(wxString::Format("Shelf %d", i), "", "");
        auto* shelf = new SyMenu(item->GetLabel(), "");
        for (int j = 0; j < 50; ++j)
        {
            auto* book = new SyMenuItem(wxString::Format("Title %d", j), "", "");
            auto* sections = new SyMenu(book->GetLabel(), "");
            for (int k = 0; k < 20; ++k)
                sections->AddItem(new SyMenuItem(wxString::Format("Section %d", k), "", ""));
            sections->AddItem(new SyGoUpMenuItem);
            book->SetSubMenu(sections);
            shelf->AddItem(book);
        }
        shelf->AddItem(new SyGoUpMenuItem);
        item->SetSubMenu(shelf);
        home->AddItem(item);
    }
    return home;
}

// The moment the answer is composed, just before the engine's Speak: the reference the eSpeak
// engine's start is measured against. It composes nothing itself.
class FlushClock : public SySpeechEventHandler
{
public:
    explicit FlushClock(Clock::time_point& last) : m_last(last) {}
    bool HandleSpeechEvent(SySpeech*, SySpeechEvent&) override
    {
        m_last = Clock::now();
        return false;
    }

private:
    Clock::time_point& m_last;
};

class BenchApp : public wxApp
{
public:
    // The moment the key reaches the program, which is where the program's own time starts.
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_KEY_DOWN && m_waiting && !m_keyArrived)
        {
            m_keyArrived = true;
            m_arrived = Clock::now();
        }
        return -1;
    }

    bool OnInit() override
    {
        for (int i = 1; i < argc; ++i)
        {
            m_real = m_real || argv[i] == wxString(wxT("--real"));
            m_espeak = m_espeak || argv[i] == wxString(wxT("--espeak"));
        }
        m_started = Clock::now();
        if (m_real)
            StartRealSpeech();
        else if (m_espeak)
            StartEspeak();
        else
            RecordedSpeech::Install();
        m_viewManager = std::make_unique<SyViewManager>();
        m_viewManager->GetSpeech().GetPolicy().enabled = true;
        if (m_espeak && !SelectEspeak())
            return false;
        if (m_espeak)
            m_viewManager->GetSpeech().PushSpeechEventHandler(new FlushClock(m_lastFlush));

        m_frame = new wxFrame(nullptr, wxID_ANY, "Key to speech", wxDefaultPosition, wxSize(800, 600));
        m_panel = new SyContainerCtrl(m_frame);
        auto* controller = new SyStandardMenuController;
        controller->SetViewManager(m_viewManager.get());
        controller->SetList(m_panel->GetMenuListCtrl());
        controller->SetTitleBox(m_panel->GetTitleCtrl());
        m_panel->SetController(controller);
        m_panel->GetMenuListCtrl()->SetController(controller);
        m_viewManager->SetMenuController(controller);
        m_viewManager->SetMenuListCtrl(m_panel->GetMenuListCtrl());
        m_viewManager->SetDescriptionCtrl(m_panel->GetDescriptionCtrl());
        m_frame->Show();
        SyMenu* home = BuildTree();
        m_bigMenu = home->GetItem(0)->GetSubMenu();
        controller->ShowHomeMenu(home);
        m_panel->GetMenuListCtrl()->SetFocus();

        // Each step: a key, then wait for its answer. Moves in the home menu, into the big
        // menu, moves there, and back up.
        const int pattern[] = {WXK_DOWN, WXK_DOWN, WXK_UP, WXK_UP, WXK_RETURN, WXK_DOWN, WXK_DOWN,
                               WXK_DOWN, WXK_UP,   WXK_ESCAPE, WXK_DOWN, WXK_RETURN, WXK_DOWN, WXK_ESCAPE, WXK_UP};
        for (int round = 0; round < 20; ++round)
            for (int key : pattern)
                m_keys.push_back(key);

        m_timer.Bind(wxEVT_TIMER, &BenchApp::OnTick, this);
        m_timer.Start(2);
        return true;
    }

    int OnExit() override
    {
        m_viewManager.reset();
        if (m_real)
            SpSetAudioObserver(nullptr);
        else if (m_espeak)
            wxRemoveFile(m_startsFile);
        else
            RecordedSpeech::Uninstall();
        return wxApp::OnExit();
    }

private:
    // "Audio exists" is taken as the first block of a stream handed to the sink: the earliest
    // moment at which there are samples to hear. The start-of-stream event comes before any
    // audio, and the first word event after the first block and through the event queue.
    void StartRealSpeech()
    {
        SpLayerOptions options;
        options.audio = SpAudioChoice::Null;
        SpSetLayerOptions(options);
        SpSetAudioObserver([this](const SpAudioBlock& block) {
            if (block.offset != 0 || block.toFile)
                return;
            const Clock::time_point now = Clock::now();
            std::lock_guard<std::mutex> lock(m_audioMutex);
            m_firstAudio.push_back(now);
        });
    }

    // The voice layer stays quiet (SAPI still speaks on the Content channel); the stand-in's
    // starts are written to a file of their own.
    void StartEspeak()
    {
        SpLayerOptions options;
        options.audio = SpAudioChoice::Null;
        SpSetLayerOptions(options);
        m_startsFile = wxFileName::CreateTempFileName(wxT("espeak-starts"));
        wxSetEnv(wxT("SY_BENCH_STARTS"), m_startsFile);
    }

    bool SelectEspeak()
    {
        const wxString standIn =
            wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + wxT("/espeak_standin");
        SySpeechChannel& main = m_viewManager->GetSpeech().GetChannel(SySpeechChannelMain, false);
        main.GetVoiceSettings().m_engine = wxT("eSpeak");
        if (!wxFileName::IsFileExecutable(standIn) || !main.GetVoiceSettings().Apply())
        {
            std::printf("cannot speak through %s\n", static_cast<const char*>(standIn.utf8_str()));
            return false;
        }
        main.SetProgramLocation(standIn);
        return true;
    }

    // The real eSpeak program's own part of an answer: from its start, through the same spawn,
    // until its first audio (with --stdout, its first byte) is there.
    static std::vector<double> EspeakFirstAudioTimes()
    {
        std::vector<double> times;
        wxArrayString argv;
        for (const char* argument : {"espeak", "--stdout", "-v", "en-rp", "-s", "170", "-a", "100", "-p", "50", "-m",
                                     "list control. Menu. There is 1 item."})
            argv.push_back(argument);
        for (int i = 0; i < 20; ++i)
        {
            auto* process = new wxProcess;
            process->Redirect();
            const Clock::time_point start = Clock::now();
            const long pid = SyRunChildProcess(argv, wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, process);
            if (!pid)
            {
                delete process;
                break;
            }
            process->CloseOutput();
            while (!process->GetInputStream()->CanRead() && Clock::now() - start < std::chrono::seconds(2))
                wxMicroSleep(50);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            // Its end deletes the process object.
            SyKillChildProcess(pid);
            SyWaitChildProcess(pid, 1000);
        }
        return times;
    }

    // The stand-in's starts, as written so far.
    void ReadStarts()
    {
        wxFFile file(m_startsFile, wxT("rb"));
        wxString text;
        if (!file.IsOpened() || !file.ReadAll(&text))
            return;
        std::vector<Clock::time_point> starts;
        for (const wxString& line : wxSplit(text, wxT('\n'), 0))
        {
            long long nanoseconds = 0;
            if (line.ToLongLong(&nanoseconds))
                starts.push_back(Clock::time_point(std::chrono::nanoseconds(nanoseconds)));
        }
        m_firstAudio.swap(starts);
    }

    // The moments the answers' audio began (or their engine program started), so far.
    size_t AnswersSoFar()
    {
        if (m_espeak)
        {
            ReadStarts();
            return m_firstAudio.size();
        }
        if (!m_real)
            return RecordedSpeech::Log().size();
        std::lock_guard<std::mutex> lock(m_audioMutex);
        return m_firstAudio.size();
    }

    Clock::time_point AnswerTime()
    {
        if (!m_real && !m_espeak)
            return RecordedSpeech::Log().back().when;
        std::lock_guard<std::mutex> lock(m_audioMutex);
        return m_firstAudio.back();
    }

    void OnTick(wxTimerEvent&)
    {
        if (m_waiting)
        {
            if (AnswersSoFar() > m_spokenBefore)
            {
                m_waiting = false;
                const Clock::time_point start = m_keyArrived ? m_arrived : m_pressed;
                const double ms = std::chrono::duration<double, std::milli>(AnswerTime() - start).count();
                const int key = m_keys[m_next - 1];
                (key == WXK_RETURN ? m_enterTimes : key == WXK_ESCAPE ? m_escapeTimes : m_moveTimes).push_back(ms);
                m_deliveryTimes.push_back(std::chrono::duration<double, std::milli>(start - m_pressed).count());
                if (m_espeak)
                {
                    m_flushTimes.push_back(std::chrono::duration<double, std::milli>(m_lastFlush - start).count());
                    m_programStartTimes.push_back(
                        std::chrono::duration<double, std::milli>(AnswerTime() - m_lastFlush).count());
                }
            }
            else if (Clock::now() - m_pressed > std::chrono::seconds(5))
            {
                std::printf("no speech after key %zu\n", m_next - 1);
                m_waiting = false;
            }
            return;
        }
        // The home menu's own utterance is no answer to a key.
        if ((m_real || m_espeak) && m_next == 0 && AnswersSoFar() == 0 &&
            Clock::now() - m_started < std::chrono::seconds(5))
            return;
        if (m_next == m_keys.size())
        {
            m_timer.Stop();
            Report();
            m_frame->Destroy();
            return;
        }
        m_spokenBefore = AnswersSoFar();
        m_waiting = true;
        m_keyArrived = false;
        m_pressed = Clock::now();
        m_simulator.Char(m_keys[m_next++]);
    }

    // The announcement of the big menu on its own, as the Enter key has it composed.
    std::vector<double> ComposeTimes()
    {
        SySpeechEvent event;
        event.SetCommand(wxT("REFRESHMENU"));
        event.SetMenu(m_bigMenu);
        std::vector<double> times;
        wxString text;
        for (int i = 0; i < 50; ++i)
        {
            const Clock::time_point start = Clock::now();
            SyStandardSpeechEventHandler::Compose(event, 3, text);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        return times;
    }

    static void Print(const char* what, std::vector<double> times, const char* unit = "keys")
    {
        if (times.empty())
            return;
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        const double p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
        std::printf("%-34s %4zu %-5s median %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", what, times.size(), unit,
                    median, p99, times.back());
    }

    void Report()
    {
        const char* to = m_real ? "audio" : m_espeak ? "eSpeak start" : "Speak";
        Print(wxString::Format("selection moves (key to %s)", to).c_str(), m_moveTimes);
        Print(wxString::Format("Enter (key to %s)", to).c_str(), m_enterTimes);
        Print(wxString::Format("Escape (key to %s)", to).c_str(), m_escapeTimes);
        std::vector<double> all = m_moveTimes;
        all.insert(all.end(), m_enterTimes.begin(), m_enterTimes.end());
        all.insert(all.end(), m_escapeTimes.begin(), m_escapeTimes.end());
        Print(wxString::Format("all keys (key to %s)", to).c_str(), all);
        Print("X server delivering the key", m_deliveryTimes);
        if (m_espeak)
        {
            Print("key to the answer composed", m_flushTimes);
            Print("composed to eSpeak start", m_programStartTimes);
            std::vector<double> keys = all, flushes = m_flushTimes;
            std::sort(keys.begin(), keys.end());
            std::sort(flushes.begin(), flushes.end());
            std::printf("key to eSpeak start / key to composed: %.2f (medians)\n",
                        keys[keys.size() / 2] / flushes[flushes.size() / 2]);
            std::vector<double> audio = EspeakFirstAudioTimes();
            Print("real espeak, spawn to first audio", audio, "runs");
            if (!audio.empty())
            {
                std::sort(audio.begin(), audio.end());
                std::printf("key to first audio through eSpeak, estimated: %.2f ms (median key to composed + "
                            "median spawn to first audio)\n",
                            flushes[flushes.size() / 2] + audio[audio.size() / 2]);
            }
        }
        Print("composing the 5,000-item menu", ComposeTimes(), "runs");
    }

    bool m_real = false;
    bool m_espeak = false;
    wxString m_startsFile;
    Clock::time_point m_started;
    std::mutex m_audioMutex;
    std::vector<Clock::time_point> m_firstAudio;
    std::unique_ptr<SyViewManager> m_viewManager;
    wxFrame* m_frame = nullptr;
    SyContainerCtrl* m_panel = nullptr;
    SyMenu* m_bigMenu = nullptr;
    wxTimer m_timer;
    wxUIActionSimulator m_simulator;
    std::vector<int> m_keys;
    size_t m_next = 0;
    bool m_waiting = false;
    size_t m_spokenBefore = 0;
    Clock::time_point m_pressed;
    bool m_keyArrived = false;
    Clock::time_point m_arrived;
    std::vector<double> m_deliveryTimes;
    Clock::time_point m_lastFlush;
    std::vector<double> m_flushTimes;
    std::vector<double> m_programStartTimes;
    std::vector<double> m_moveTimes;
    std::vector<double> m_enterTimes;
    std::vector<double> m_escapeTimes;
};
} // namespace

wxIMPLEMENT_APP(BenchApp);
