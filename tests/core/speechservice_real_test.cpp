#include "core/speechservice.h"

#include "engines/sapi/sapi.h"
#include "tests/support/eventloop.h"
#include "tests/support/logcapture.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// What one flush sounded like.
struct Utterance
{
    std::set<ULONG> streams;   // streams that got audio
    int starts = 0;            // blocks that began a stream's sound
    double audioMs = 0;        // length of the audio handed to the sink
    double speakingMs = 0;     // from the flush until the channel stopped speaking
    bool speakingAtFlush = false;
    bool ended = false;
};

// The speech service on its standard engines, with Microsoft SAPI speaking through the voice
// layer's real espeak-ng synthesis into the null sink, which takes audio at the pace of real
// time. The layer's audio blocks are watched as they go out; notifications arrive through the
// event loop, as in the program.
class RealSpeech : public TempHomeTest
{
protected:
    void SetUp() override
    {
        SpLayerOptions options;
        options.audio = SpAudioChoice::Null;
        SpSetLayerOptions(options);
        SpSetAudioObserver([this](const SpAudioBlock& block) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_blocks.push_back(block);
        });
    }

    void TearDown() override
    {
        m_speech.reset();
        SpSetAudioObserver(nullptr);
        SpSetLayerOptions(SpLayerOptions());
    }

    Utterance SpeakFlushed(const std::vector<wxString>& requests)
    {
        SySpeechChannel& main = m_speech->GetChannel(SySpeechChannelMain, false);
        size_t first;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            first = m_blocks.size();
        }
        for (const wxString& text : requests)
            m_speech->Say(text);
        Utterance result;
        m_speech->FlushSpeech();
        const Clock::time_point flushed = Clock::now();
        result.speakingAtFlush = main.IsSpeaking();
        result.ended = RunLoopUntil([&] { return !main.IsSpeaking(); }, 10000);
        result.speakingMs = std::chrono::duration<double, std::milli>(Clock::now() - flushed).count();

        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t i = first; i < m_blocks.size(); ++i)
        {
            const SpAudioBlock& block = m_blocks[i];
            result.streams.insert(block.stream);
            result.starts += block.offset == 0 ? 1 : 0;
            result.audioMs += 1000.0 * block.count / block.sampleRate;
        }
        return result;
    }

    std::unique_ptr<SySpeech> m_speech;
    std::mutex m_mutex;
    std::vector<SpAudioBlock> m_blocks;
};
} // namespace

TEST_F(RealSpeech, FlushedRequestsSoundAsOneUtterance)
{
    ScopedLogCapture log;
    m_speech = std::make_unique<SySpeech>();
    EXPECT_EQ(log->Messages(), std::vector<wxString>()) << "starting the engines warns of nothing";
    ASSERT_EQ(m_speech->GetChannel(SySpeechChannelMain, false).GetEngine(), wxT("Microsoft SAPI"));
    m_speech->GetPolicy().enabled = true;

    const Utterance alone = SpeakFlushed({wxT("Good morning.")});
    const Utterance both = SpeakFlushed({wxT("Good morning."), wxT("Good morning.")});

    for (const Utterance* u : {&alone, &both})
    {
        EXPECT_TRUE(u->speakingAtFlush);
        EXPECT_TRUE(u->ended);
        ASSERT_EQ(u->streams.size(), 1u) << "one flush, one stream of sound";
        EXPECT_EQ(u->starts, 1);
        EXPECT_GT(u->audioMs, 200.0) << "real synthesis, not silence";
        // The null sink keeps real time: speaking lasts as long as the audio.
        EXPECT_GE(u->speakingMs, u->audioMs * 0.9);
        EXPECT_LT(u->speakingMs, u->audioMs + 2000.0);
    }
    EXPECT_EQ(*both.streams.begin(), *alone.streams.begin() + 1) << "one Speak per flush";
    EXPECT_GT(both.audioMs, alone.audioMs * 1.6) << "both requests are in the one utterance";
    EXPECT_EQ(log->Messages(), std::vector<wxString>());
}

// On SAPI a paused channel still speaks: Pause goes on to the other channel, then fails.
TEST_F(RealSpeech, PauseReachesEachChannelOnce)
{
    m_speech = std::make_unique<SySpeech>();
    m_speech->GetPolicy().enabled = true;
    ASSERT_TRUE(m_speech->GetPolicy().useContentChannel);
    SySpeechChannel& main = m_speech->GetChannel(SySpeechChannelMain, false);
    SySpeechChannel& content = m_speech->GetChannel(SySpeechChannelContent, false);
    wxString text;
    for (int i = 0; i < 20; ++i)
        text += wxT("This sentence keeps the voice busy for a while. ");
    m_speech->Say(text, SySpeechFlagFlush);
    m_speech->Say(text, SySpeechFlagFlush | SySpeechFlagContent);
    ASSERT_TRUE(main.IsSpeaking());
    ASSERT_TRUE(content.IsSpeaking());

    EXPECT_TRUE(m_speech->Pause());
    EXPECT_TRUE(main.IsPaused());
    EXPECT_FALSE(content.IsPaused());
    EXPECT_TRUE(m_speech->Pause());
    EXPECT_TRUE(content.IsPaused());
    EXPECT_FALSE(m_speech->Pause()) << "both channels are paused";

    // One level each: a single resume frees each channel.
    EXPECT_TRUE(m_speech->TogglePause(SySpeechChannelMain));
    EXPECT_FALSE(main.IsPaused());
    EXPECT_TRUE(m_speech->TogglePause(SySpeechChannelContent));
    EXPECT_FALSE(content.IsPaused());
    m_speech->StopChannel(SySpeechChannelMain);
    m_speech->StopChannel(SySpeechChannelContent);
    EXPECT_FALSE(main.IsSpeaking());
    EXPECT_FALSE(content.IsSpeaking());
}
