#pragma once

// The synthesisers behind the voices. Both run on the engine's worker thread only: espeak-ng
// keeps one global state that is not thread-safe.

#include "engines/sapi/sapidefs.h"
#include "engines/sapi/sapivoice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SpPiece;

struct SpVoiceInfo
{
    std::wstring name;
    std::string identifier; // the espeak voice file, "gmw/en-GB-x-rp"
    std::vector<std::string> languages;
};

struct SpChunkEvent
{
    size_t sample = 0;
    SPEVENTENUM id = SPEI_UNDEFINED;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::wstring bookmark;
};

// The audio of one sentence piece with its events, by sample offset.
struct SpAudioChunk
{
    std::vector<int16_t> samples;
    std::vector<SpChunkEvent> events;
};

struct SpSynthJob
{
    std::shared_ptr<const std::vector<SpPiece>> pieces;
    size_t piece = 0;
    ULONG stream = 0;
    uint64_t generation = 0;
    std::string voice;
    int wordsPerMinute = 175;
    int volume = 100;
    std::function<bool()> cancelled;
};

class SpSynthBackend
{
public:
    virtual ~SpSynthBackend() = default;
    // Starts the synthesiser and lists its voices; false when it cannot run.
    virtual bool Start(std::vector<SpVoiceInfo>* voices) = 0;
    virtual unsigned SampleRate() const = 0;
    // Word boundaries and inner bookmarks; the sentence start is the caller's.
    virtual void Synthesize(const SpSynthJob& job, SpAudioChunk* chunk) = 0;
};

std::unique_ptr<SpSynthBackend> SpCreateEspeakBackend();
std::unique_ptr<SpSynthBackend> SpCreateFakeBackend(int millisecondsPerWord);
