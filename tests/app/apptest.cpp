#include "tests/app/apptest.h"

#include "app/settingsstore.h"
#include "tests/support/eventloop.h"
#include "tests/support/recordingengine.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/toplevel.h>

bool BeginsWithWelcome(wxString text)
{
    return text.Trim(false).StartsWith(L"Welcome to the Ess Why Ell Oh resource sample!");
}

namespace
{
// Whether the application object has been started since it was made.
bool g_started = false;
} // namespace

void SampleAppTest::SetUp()
{
    // The application object lives as long as the binary; once a test has started it, the next
    // test gets a fresh one, as each run of the program does, so no state carries over.
    if (!g_started)
        return;
    // Made as wxWidgets makes it at start-up: while no application object is set.
    delete wxAppConsole::GetInstance();
    auto* app = new SySampleApp;
    // Only wxEntryStart gives an application object its command line: this one has none, and
    // the media control's back end reads its length.
    app->argc = 0;
    wxApp::SetInstance(app);
    g_started = false;
}

void SampleAppTest::TearDown()
{
    for (wxWindow* window : wxTopLevelWindows)
        window->Destroy();
    WaitUntilFrameGone();
    if (m_frame && !m_exited)
        Exit();
}

SampleMainFrame* SampleAppTest::Start()
{
    RecordedSpeech::Clear();
    g_started = true;
    EXPECT_TRUE(App().OnInit());
    m_frame = App().GetMainFrame();
    return m_frame;
}

void SampleAppTest::RunUntilSpoken()
{
    RunLoopUntil([this] { return !MainTexts().empty(); }, 2000);
}

std::vector<wxString> SampleAppTest::MainTexts()
{
    return RecordedSpeech::TextsOf(&Speech().GetChannel(SySpeechChannelMain, false));
}

wxTTSRecordingHandler& SampleAppTest::MainEngine()
{
    wxTTSRecordingHandler* handler = RecordedSpeech::HandlerOf(Speech().GetChannel(SySpeechChannelMain, false));
    EXPECT_TRUE(handler);
    return *handler;
}

bool SampleAppTest::FocusFor(wxWindow* window)
{
    wxGetTopLevelParent(window)->Raise();
    window->SetFocus();
    return RunLoopUntil(
        [window] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == window || focus->GetParent() == window);
        },
        3000);
}

bool SampleAppTest::RunUntilMoreThan(size_t count, int timeoutMs)
{
    return RunLoopUntil([this, count] { return MainTexts().size() > count; }, timeoutMs);
}

bool SampleAppTest::WaitUntilFrameGone()
{
    return RunLoopUntil([] { return wxTopLevelWindows.empty(); }, 3000);
}

int SampleAppTest::Exit()
{
    m_exited = true;
    return App().OnExit();
}

void SampleAppTest::WriteSettings(const wxString& text)
{
    const wxFileName file(SySettingsStore::GetPath());
    ASSERT_TRUE(wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL));
    wxFFile out(file.GetFullPath(), "w");
    ASSERT_TRUE(out.IsOpened());
    ASSERT_TRUE(out.Write(text));
}

wxString SampleAppTest::ReadSettings()
{
    wxString text;
    wxFFile in(SySettingsStore::GetPath(), "r");
    if (in.IsOpened())
        in.ReadAll(&text);
    return text;
}
