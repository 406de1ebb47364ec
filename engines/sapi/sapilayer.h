#pragma once

// The layer's own controls beside the speech API: which synthesiser and audio output the next
// start uses, how notifications reach the GUI thread, and what the fake synthesiser was asked.

#include "engines/sapi/sapidefs.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class SpBackend
{
    Espeak, // real synthesis through the espeak-ng library
    Fake    // silence, a fixed time per word, for deterministic tests
};

enum class SpAudioChoice
{
    Auto, // the sound card through pcaudiolib when one opens, else the paced null sink
    Null  // always the null sink, paced in real time
};

struct SpLayerOptions
{
    SpBackend backend = SpBackend::Espeak;
    SpAudioChoice audio = SpAudioChoice::Auto;
    // The ALSA or PulseAudio device to open; empty: the default one.
    std::string audioDevice;
    int fakeMillisecondsPerWord = 20;
};

// Takes effect at the next first CoInitialize; the running engine keeps its options.
void SpSetLayerOptions(const SpLayerOptions& options);
SpLayerOptions SpGetLayerOptions();

// Called on any thread when a notification becomes pending, at most once until it is
// dispatched. The default posts SpDispatchNotification to the application with CallAfter;
// an empty function restores that default (without an application object nothing is posted and
// the host pumps SpDispatchNotification itself). It runs while a voice holds its lock, so it must
// only post, never dispatch on the spot.
void SpSetNotifyPoster(std::function<void()> poster);

// Runs one pending notification callback on the calling thread; false when none was pending.
// A stop loop pumps this in place of a window message loop.
bool SpDispatchNotification();

// One block of a stream's audio on its way to the voice's output.
struct SpAudioBlock
{
    ULONG stream = 0;
    uint64_t offset = 0; // samples of the stream before this block: 0 for its first sound
    size_t count = 0;
    unsigned sampleRate = 0;
    bool toFile = false;
};

// Called on a voice's player thread just before each block goes to the sound card, the null
// sink or a file, so a benchmark or a test sees when sound exists. It must be quick and must
// not call into the layer; an empty function removes it.
using SpAudioObserver = std::function<void(const SpAudioBlock&)>;
void SpSetAudioObserver(SpAudioObserver observer);

// What the fake synthesiser was asked to speak, in order.
struct SpSpeakRecord
{
    wxString text;
    DWORD flags = 0;
    bool xml = false;
    wxString voice;
    long rate = 0;
    USHORT volume = 0;
    int priority = 0;
    bool toFile = false;
};

std::vector<SpSpeakRecord> SpGetFakeSpeakLog();
void SpClearFakeSpeakLog();
