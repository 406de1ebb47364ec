#include "engines/sapi/sapisink.h"

#include <dlfcn.h>
#include <pcaudiolib/audio.h>

#include <atomic>

namespace
{
// Once the default sound card has failed to open, later voices go straight to the null sink.
std::atomic<bool> g_noSoundCard{false};

// ALSA reports a missing card on stderr at length. While probing, its messages go nowhere;
// it is reached through the loader because only pcaudiolib links it.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

class QuietAlsa
{
public:
    QuietAlsa()
        : m_set(reinterpret_cast<AlsaSetErrorHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
    {
        if (m_set)
            m_set(IgnoreAlsaError);
    }
    ~QuietAlsa()
    {
        if (m_set)
            m_set(nullptr);
    }

private:
    AlsaSetErrorHandler m_set;
};

// The sound card's buffer may hold seconds; writing no further ahead of the clock than this
// keeps pause, stop and the events close to what is heard.
constexpr std::chrono::milliseconds kCardLead(100);

class SpPcaudioSink : public SpAudioSink
{
public:
    SpPcaudioSink(audio_object* object, unsigned sampleRate)
        : m_object(object), m_sampleRate(sampleRate)
    {
    }
    ~SpPcaudioSink() override
    {
        audio_object_close(m_object);
        audio_object_destroy(m_object);
    }

    void Write(const int16_t* samples, size_t count) override
    {
        const auto now = std::chrono::steady_clock::now();
        if (m_due < now)
            m_due = now;
        SleepUntil(m_due - kCardLead);
        audio_object_write(m_object, samples, count * sizeof(int16_t));
        m_due += std::chrono::microseconds(count * 1000000ull / m_sampleRate);
    }
    void Drain() override { audio_object_drain(m_object); }
    void Flush() override
    {
        audio_object_flush(m_object);
        m_due = std::chrono::steady_clock::time_point();
        EndInterruption();
    }

private:
    audio_object* m_object;
    unsigned m_sampleRate;
    std::chrono::steady_clock::time_point m_due;
};
} // namespace

void SpAudioSink::Interrupt()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_interrupted = true;
    }
    m_wake.notify_all();
}

void SpAudioSink::SleepUntil(std::chrono::steady_clock::time_point due)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_until(lock, due, [this] { return m_interrupted; });
}

void SpAudioSink::EndInterruption()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_interrupted = false;
}

void SpNullSink::Write(const int16_t*, size_t count)
{
    const auto now = std::chrono::steady_clock::now();
    if (m_due < now)
        m_due = now;
    m_due += std::chrono::microseconds(count * 1000000ull / m_sampleRate);
    SleepUntil(m_due);
}

void SpNullSink::Flush()
{
    m_due = std::chrono::steady_clock::time_point();
    EndInterruption();
}

std::unique_ptr<SpAudioSink> SpOpenAudioSink(unsigned sampleRate, bool allowSoundCard,
                                             const std::string& device)
{
    if (allowSoundCard && (!device.empty() || !g_noSoundCard))
    {
        QuietAlsa quiet;
        audio_object* object = create_audio_device_object(device.empty() ? nullptr : device.c_str(),
                                                          "Vantari Sample", "Speech");
        if (object &&
            audio_object_open(object, AUDIO_OBJECT_FORMAT_S16LE, sampleRate, 1) == 0)
            return std::make_unique<SpPcaudioSink>(object, sampleRate);
        if (object)
            audio_object_destroy(object);
        if (device.empty())
            g_noSoundCard = true;
    }
    return std::make_unique<SpNullSink>(sampleRate);
}
