/*
 * Speaks asynchronously and runs the GUI event loop until the voice's callback has seen the stream
 * end. The callback pulls the queued events itself and records in globals how many streams ended
 * and on which thread it ran.
 */
#include "engines/sapi/sapi.h"
#include "tests/support/eventloop.h"

#include <gtest/gtest.h>
#include <wx/thread.h>

namespace
{
int g_ends = 0;
bool g_onMainThread = true;

void OnNotify(WPARAM wParam, LPARAM)
{
    auto* voice = reinterpret_cast<ISpVoice*>(wParam);
    // Once false this stays false, so a single call on another thread fails the test.
    g_onMainThread = g_onMainThread && wxThread::IsMain();
    SPEVENT event;
    ULONG fetched = 0;
    while (voice->GetEvents(1, &event, &fetched) == S_OK && fetched == 1)
        g_ends += event.eEventId == SPEI_END_INPUT_STREAM;
}
} // namespace

// Without a poster of the host's, notifications reach the GUI thread through the event loop.
TEST(SapiNotify, CallbackRunsOnTheGuiThreadFromTheEventLoop)
{
    SpLayerOptions options;
    options.backend = SpBackend::Fake;
    SpSetLayerOptions(options);
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ISpVoice* voice = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_SpVoice, &voice), S_OK);
    // The voice travels as wParam, which is how the callback finds the queue to drain.
    voice->SetNotifyCallbackFunction(&OnNotify, WPARAM(voice), 0);
    voice->SetInterest(SPFEI_ALL_TTS_EVENTS, SPFEI_ALL_TTS_EVENTS);
    ASSERT_EQ(voice->Speak(L"One two. Three.", SPF_ASYNC, nullptr), S_OK);
    EXPECT_TRUE(RunLoopUntil([] { return g_ends == 1; }, 5000));
    EXPECT_TRUE(g_onMainThread);
    voice->Release();
    CoUninitialize();
    SpSetLayerOptions(SpLayerOptions());
}
