/*
 * Runs the SAPI handler under a live wxWidgets event loop. One test waits for the end of speech to
 * be delivered by that loop; the others queue a stop or a waited utterance with CallAfter and
 * compare the idle counter before and after the call. The lambda reports back through a captured
 * variable, which the test polls while the loop turns.
 */
#include "engines/ttshandler_sapi.h"

#include "engines/sapi/sapi.h"
#include "engines/texttospeech.h"
#include "tests/engines/files.h"
#include "tests/support/eventloop.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/app.h>

namespace
{
// The handler on the fake synthesiser, its notifications reaching the GUI thread through the
// application's event queue as in the program; idle passes are counted, since an idle pass
// flushes speech. Stops and waits run inside the event loop, where a yield would find one.
class SapiHandlerGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SpLayerOptions options;
        options.backend = SpBackend::Fake;
        options.fakeMillisecondsPerWord = 10;
        SpSetLayerOptions(options);
        m_speech.AddHandler(new wxTTSSapiHandler);
        ASSERT_TRUE(m_speech.SetEngine(wxT("Microsoft SAPI")));
        wxTheApp->Bind(wxEVT_IDLE, &SapiHandlerGuiTest::OnIdle, this);
    }

    void TearDown() override
    {
        // Unbound before anything else is taken down: the application outlives the fixture and
        // would go on calling OnIdle on a destroyed object.
        wxTheApp->Unbind(wxEVT_IDLE, &SapiHandlerGuiTest::OnIdle, this);
        m_speech.ClearHandlers();
        SpSetLayerOptions(SpLayerOptions());
    }

    void OnIdle(wxIdleEvent& event)
    {
        ++m_idlePasses;
        event.Skip();
    }

    wxTextToSpeech m_speech;
    int m_idlePasses = 0;
    TempHome m_home;
};
} // namespace

TEST_F(SapiHandlerGuiTest, EndArrivesThroughTheEventLoop)
{
    ASSERT_TRUE(m_speech.Speak(wxT("One two three. Four five.")));
    EXPECT_TRUE(m_speech.IsSpeaking());
    EXPECT_TRUE(RunLoopUntil([this] { return !m_speech.IsSpeaking(); }, 5000));
}

TEST_F(SapiHandlerGuiTest, StoppingRunsNoIdlePass)
{
    wxString text;
    for (int i = 0; i < 20; ++i)
        text += wxT("This sentence keeps the voice busy for a while. ");
    ASSERT_TRUE(m_speech.Speak(text));
    // Twenty sentences of nine words at 10 ms a word last about 1.8 s, so after 50 ms there is
    // still speech to stop.
    RunLoopFor(50);
    ASSERT_TRUE(m_speech.IsSpeaking());
    bool stopped = false;
    // -1 means the lambda has not run yet. A stop without an idle pass gives 0, which ends the
    // wait below as well.
    int idleDuringStop = -1;
    wxTheApp->CallAfter([&] {
        const int before = m_idlePasses;
        stopped = m_speech.Stop();
        idleDuringStop = m_idlePasses - before;
    });
    ASSERT_TRUE(RunLoopUntil([&] { return idleDuringStop >= 0; }, 5000));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(idleDuringStop, 0);
    EXPECT_FALSE(m_speech.IsSpeaking());
}

TEST_F(SapiHandlerGuiTest, WaitedUtteranceRunsNoIdlePass)
{
    const wxString input = m_home.Join("in.txt");
    ASSERT_TRUE(WriteBytes(input, "One two three four five six."));
    bool spoken = false;
    int idleDuringWait = -1;
    wxTheApp->CallAfter([&] {
        const int before = m_idlePasses;
        // Blocks for about 60 ms, six words at 10 ms.
        spoken = m_speech.SpeakFile(input, wxTTS_SPEAK_ASYNC_WAIT);
        idleDuringWait = m_idlePasses - before;
    });
    ASSERT_TRUE(RunLoopUntil([&] { return idleDuringWait >= 0; }, 5000));
    EXPECT_TRUE(spoken);
    EXPECT_EQ(idleDuringWait, 0);
    EXPECT_FALSE(m_speech.IsSpeaking());
}
