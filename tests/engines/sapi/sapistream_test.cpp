/*
 * Covers sending a voice's output to a WAV file and the errors of streams that cannot be bound.
 * The main path borrows the format of the voice's current output, binds a stream with it, speaks,
 * restores the old output and then reads the header back.
 */
#include "tests/engines/sapi/sapifixture.h"
#include "tests/engines/sapi/wavfile.h"
#include "tests/support/temphome.h"

TEST_F(SapiVoiceTest, SpeakingIntoAWavFileWritesEveryFrameAndPatchesTheSizes)
{
    TempHome home;
    const wxString path = home.Join("out.wav");
    SpPtr<ISpStreamFormat> previous;
    ASSERT_EQ(m_voice->GetOutputStream(previous.Receive()), S_OK);
    SpDataFormatId formatId;
    WAVEFORMATEX* format = nullptr;
    ASSERT_EQ(previous->GetFormat(&formatId, &format), S_OK);
    EXPECT_EQ(format->nSamplesPerSec, 22050u);
    SpPtr<ISpStream> stream;
    ASSERT_EQ(SPBindToFile(path.wc_str(), SPFM_CREATE_ALWAYS, stream.Receive(), &formatId, format,
                           SPFEI_ALL_TTS_EVENTS),
              S_OK);
    // GetFormat allocated the structure, so the caller frees it, once the bind no longer needs it.
    CoTaskMemFree(format);
    ASSERT_EQ(ReadWav(path).dataBytes, 0u) << "header written at bind";
    ASSERT_EQ(m_voice->SetOutput(stream.Get(), true), S_OK);
    // Three words of 10 ms (220 samples each) and a 100 ms silence: at synthesis speed.
    ASSERT_EQ(m_voice->Speak(L"<sapi>One two<silence msec=\"100\"/> three</sapi>", 0, nullptr), S_OK);
    // The voice is switched back and the test's own reference dropped before the header is read
    // for its final sizes.
    ASSERT_EQ(m_voice->SetOutput(previous.Get(), false), S_OK);
    stream.Reset();

    const WavInfo wav = ReadWav(path);
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.format, 1u);
    EXPECT_EQ(wav.channels, 1u);
    EXPECT_EQ(wav.sampleRate, 22050u);
    EXPECT_EQ(wav.bitsPerSample, 16u);
    // 10 ms at 22050 Hz is 220.5 samples, cut to 220 a word, and 100 ms is 2205. That makes 2865
    // samples of two bytes, so 5730 data bytes, a file of 5774 and a RIFF size of 5766.
    EXPECT_EQ(wav.dataBytes, (3 * 220 + 2205) * 2u);
    EXPECT_EQ(wav.fileBytes, 44u + wav.dataBytes);
    EXPECT_EQ(wav.riffSize, 36u + wav.dataBytes);
}

TEST_F(SapiVoiceTest, StreamsThatCannotBindFail)
{
    TempHome home;
    SpPtr<ISpStream> stream;
    EXPECT_FALSE(SUCCEEDED(SPBindToFile(home.Join("missing/out.wav").wc_str(), SPFM_CREATE_ALWAYS,
                                        stream.Receive())));
    EXPECT_FALSE(stream);
    WAVEFORMATEX stereo = SpDefaultWaveFormat();
    stereo.nChannels = 2;
    EXPECT_EQ(SPBindToFile(home.Join("a.wav").wc_str(), SPFM_CREATE_ALWAYS, stream.Receive(),
                           nullptr, &stereo),
              SPERR_UNSUPPORTED_FORMAT);
    EXPECT_EQ(SPBindToFile(home.Join("a.wav").wc_str(), SPFM_OPEN_READONLY, stream.Receive()),
              E_NOTIMPL);

    ASSERT_EQ(CoCreateInstance(CLSID_SpStream, stream.Receive()), S_OK);
    // A stream that was created but never bound is refused as an output.
    EXPECT_EQ(m_voice->SetOutput(stream.Get(), true), SPERR_UNINITIALIZED);
    ASSERT_EQ(stream->BindToFile(home.Join("b.wav").wc_str(), SPFM_CREATE, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(stream->Close(), S_OK);
    SpPtr<ISpStream> again;
    // Closing left b.wav on disk, and SPFM_CREATE does not replace an existing file.
    EXPECT_EQ(SPBindToFile(home.Join("b.wav").wc_str(), SPFM_CREATE, again.Receive()), E_ACCESSDENIED);
}
