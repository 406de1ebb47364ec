// Figures of the SAPI-shaped voice layer on espeak-ng: start-up, synthesis speed into a WAV
// file, time to the first word on the null sink, and how long a stop takes.
#include "engines/sapi/sapi.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// The duration converts to a double, so fractions of a millisecond survive into the printed means.
double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

std::wstring Sentences(int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += L"The quick brown fox jumps over the lazy dog near the river bank. ";
    return text;
}
} // namespace

int main(int argc, char** argv)
{
    // It stays alive until main returns, because the temporary file calls further down use
    // wxWidgets too.
    wxInitializer initializer(argc, argv);
    SpLayerOptions options;
    // The layer options are set before the first voice is created.
    options.audio = SpAudioChoice::Null;
    SpSetLayerOptions(options);
    SpSetNotifyPoster([] {});

    auto start = Clock::now();
    CoInitialize(nullptr);
    ISpVoice* voice = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SpVoice, &voice)))
    {
        std::fprintf(stderr, "no voice\n");
        return 1;
    }
    std::printf("start-up (CoInitialize and one voice): %.1f ms\n", Ms(Clock::now() - start));

    const wxString wav = wxFileName::CreateTempFileName("sapibench");
    ISpStream* stream = nullptr;
    SPBindToFile(wav.wc_str(), SPFM_CREATE_ALWAYS, &stream);
    voice->SetOutput(stream, true);
    const std::wstring text = Sentences(40);
    // The clock starts after the text is built, so only the call to Speak is measured. Without
    // SPF_ASYNC that call returns when the whole text is done.
    start = Clock::now();
    voice->Speak(text.c_str(), SPF_DEFAULT, nullptr);
    const double synthMs = Ms(Clock::now() - start);
    // The voice lets go of the stream before it is released, and the file size is read only after
    // that.
    voice->SetOutput(nullptr, false);
    stream->Release();
    // Takes off a 44-byte WAV header, then counts two bytes a sample and 22.05 samples a
    // millisecond: 44144 bytes give 44100 / 2 / 22.05 = 1000 ms.
    const double audioMs = (wxFileName::GetSize(wav).ToDouble() - 44) / 2 / 22.05;
    wxRemoveFile(wav);
    std::printf("into a WAV file: %.0f ms of speech in %.0f ms (%.1f times real time)\n", audioMs,
                synthMs, audioMs / synthMs);

    // Only word boundaries are queued, so the first event fetched in a round marks its first word.
    voice->SetInterest(SPFEI(SPEI_WORD_BOUNDARY), SPFEI(SPEI_WORD_BOUNDARY));
    double firstWord = 0;
    double stop = 0;
    const int rounds = 10;
    for (int i = 0; i < rounds; ++i)
    {
        start = Clock::now();
        voice->Speak(text.c_str(), SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
        SPEVENT event;
        ULONG fetched = 0;
        while (voice->GetEvents(1, &event, &fetched) != S_OK)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        firstWord += Ms(Clock::now() - start);
        // Lets the speech run on a little, so that the stop interrupts a voice in full flow.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        start = Clock::now();
        voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
        voice->WaitUntilDone(INFINITE);
        stop += Ms(Clock::now() - start);
        // Word events left in the queue would end the next round's wait at once, so they are
        // drained here.
        while (voice->GetEvents(1, &event, &fetched) == S_OK)
        {
        }
    }
    std::printf("speak to first word on the null sink: %.1f ms (mean of %d)\n", firstWord / rounds,
                rounds);
    std::printf("stop (purge and wait): %.1f ms (mean of %d)\n", stop / rounds, rounds);

    voice->Release();
    CoUninitialize();
    return 0;
}
