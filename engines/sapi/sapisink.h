#pragma once

// Where a voice's audio goes when it is not written to a file: the sound card through
// pcaudiolib, or a null sink that takes the samples at the pace of real time, so that speech
// lasts as long with or without sound. Each sink is written by one player thread only; a
// purge on another thread may interrupt its wait.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class SpAudioSink
{
public:
    virtual ~SpAudioSink() = default;
    // Blocks about as long as the samples take to play.
    virtual void Write(const int16_t* samples, size_t count) = 0;
    // Waits until what was written has been heard.
    virtual void Drain() = 0;
    // Drops what was written and not yet heard, and ends an interruption.
    virtual void Flush() = 0;

    // From any thread: a Write waiting for its time returns at once, and so do later ones until
    // the next Flush. A purge uses it so that a stop does not wait out a block.
    void Interrupt();

protected:
    // Sleeps until the time, or until interrupted.
    void SleepUntil(std::chrono::steady_clock::time_point due);
    void EndInterruption();

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_interrupted = false;
};

class SpNullSink : public SpAudioSink
{
public:
    explicit SpNullSink(unsigned sampleRate) : m_sampleRate(sampleRate) {}

    void Write(const int16_t* samples, size_t count) override;
    void Drain() override {}
    void Flush() override;

private:
    unsigned m_sampleRate;
    std::chrono::steady_clock::time_point m_due;
};

// The sound card when one opens, else the null sink. A failure of the default device is
// remembered for the rest of the process, so later voices do not probe again.
std::unique_ptr<SpAudioSink> SpOpenAudioSink(unsigned sampleRate, bool allowSoundCard,
                                             const std::string& device);
