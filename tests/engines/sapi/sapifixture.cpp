/*
 * Brings the speech layer up before a test and takes it down afterwards, and gives tests helpers
 * that drain the voice's event queue and reduce it to ids or counts. Options are set before
 * CoInitialize, and the voice asks for each TTS event to be both queued and notified. Draining
 * removes events, so a second TakeEvents sees what was queued since the first.
 */
#include "tests/engines/sapi/sapifixture.h"

#include <algorithm>

void SapiVoiceTest::SetUp()
{
    SpLayerOptions options;
    options.backend = m_backend;
    options.audio = SpAudioChoice::Null;
    options.fakeMillisecondsPerWord = 10;
    SpSetLayerOptions(options);
    SpSetNotifyPoster([this] { ++m_posts; });
    SpClearFakeSpeakLog();
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(CoCreateInstance(CLSID_SpVoice, m_voice.Receive()), S_OK);
    ASSERT_EQ(m_voice->SetInterest(SPFEI_ALL_TTS_EVENTS, SPFEI_ALL_TTS_EVENTS), S_OK);
}

void SapiVoiceTest::TearDown()
{
    // The voice is released while the layer is still initialised.
    m_voice.Reset();
    CoUninitialize();
    while (SpDispatchNotification())
    {
    }
    // Cleared because the poster's lambda captures this fixture, which is about to be destroyed.
    SpSetNotifyPoster({});
    SpSetLayerOptions(SpLayerOptions());
}

std::vector<SPEVENT> SapiVoiceTest::TakeEvents()
{
    std::vector<SPEVENT> events;
    SPEVENT event;
    ULONG fetched = 0;
    while (m_voice->GetEvents(1, &event, &fetched) == S_OK && fetched == 1)
        events.push_back(event);
    return events;
}

std::vector<SPEVENTENUM> SapiVoiceTest::Ids(const std::vector<SPEVENT>& events)
{
    std::vector<SPEVENTENUM> ids;
    for (const SPEVENT& event : events)
        ids.push_back(event.eEventId);
    return ids;
}

size_t SapiVoiceTest::Count(const std::vector<SPEVENT>& events, SPEVENTENUM id)
{
    return size_t(std::count_if(events.begin(), events.end(),
                                [id](const SPEVENT& e) { return e.eEventId == id; }));
}
