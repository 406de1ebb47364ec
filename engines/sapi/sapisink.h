#pragma once

// Where a voice's audio goes when it is not written to a file: the sound card through
// pcaudiolib, or a null sink that takes the samples at the pace of real time, so that speech
// lasts as long with or without sound. Each sink is used by one player thread only.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class SpAudioSink
{
public:
    virtual ~SpAudioSink() = default;
    // Blocks about as long as the samples take to play.
    virtual void Write(const int16_t* samples, size_t count) = 0;
    // Waits until what was written has been heard.
    virtual void Drain() = 0;
    // Drops what was written and not yet heard.
    virtual void Flush() = 0;
};

class SpNullSink : public SpAudioSink
{
public:
    explicit SpNullSink(unsigned sampleRate) : m_sampleRate(sampleRate) {}

    void Write(const int16_t* samples, size_t count) override;
    void Drain() override {}
    void Flush() override { m_due = std::chrono::steady_clock::time_point(); }

private:
    unsigned m_sampleRate;
    std::chrono::steady_clock::time_point m_due;
};

// The sound card when one opens, else the null sink. A failure of the default device is
// remembered for the rest of the process, so later voices do not probe again.
std::unique_ptr<SpAudioSink> SpOpenAudioSink(unsigned sampleRate, bool allowSoundCard,
                                             const std::string& device);
