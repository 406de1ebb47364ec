#pragma once

// The engine behind every voice of the process: one worker thread that owns the synthesiser
// and serves the voices' sentence pieces in turn, so that two voices speak side by side.
// Started by the first CoInitialize; kept alive by the voices that use it.

#include "engines/sapi/sapibackend.h"
#include "engines/sapi/sapilayer.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A voice as the worker sees it.
class SpSynthClient
{
public:
    virtual ~SpSynthClient() = default;
    // The next piece to synthesise, unless enough audio is waiting already.
    virtual bool TakeSynthJob(SpSynthJob* job) = 0;
    virtual void DeliverChunk(const SpSynthJob& job, SpAudioChunk&& chunk) = 0;
};

// Something with a notification to run on the dispatching thread.
class SpNotifySource
{
public:
    virtual ~SpNotifySource() = default;
    virtual void RunNotification() = 0;
};

// Queues the source for SpDispatchNotification and tells the poster when the queue fills.
void SpRequestNotification(std::weak_ptr<SpNotifySource> source);

void SpRecordFakeSpeak(const SpSpeakRecord& record);

// Tells the audio observer, if there is one, about a block; called without the voice's lock.
void SpObserveAudio(const SpAudioBlock& block);

class SpEngine
{
public:
    SpEngine(const SpLayerOptions& options);
    ~SpEngine();

    // The running engine, or null outside CoInitialize and CoUninitialize.
    static std::shared_ptr<SpEngine> Current();

    bool IsReady() const { return m_ready; }
    const SpLayerOptions& Options() const { return m_options; }
    unsigned SampleRate() const { return m_sampleRate; }
    // Voices without the mbrola ones, with descriptions that name no engine.
    const std::vector<SpVoiceInfo>& Voices() const { return m_voices; }
    // The voice for LANG, else English, else the first.
    size_t DefaultVoice() const { return m_defaultVoice; }
    const SpVoiceInfo* FindVoice(const std::string& identifier) const;

    void AddClient(std::weak_ptr<SpSynthClient> client);
    // Something may be waiting for synthesis.
    void Wake();

private:
    void Run(std::unique_ptr<SpSynthBackend> backend);
    bool ServeOne(SpSynthBackend& backend);

    SpLayerOptions m_options;
    bool m_ready = false;
    unsigned m_sampleRate = 22050;
    std::vector<SpVoiceInfo> m_voices;
    size_t m_defaultVoice = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    bool m_workPending = false;
    std::vector<std::weak_ptr<SpSynthClient>> m_clients;
    size_t m_nextClient = 0;
    std::thread m_worker;
};
