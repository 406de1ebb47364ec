#pragma once

// The working part of a voice: its queue of streams, the player thread that sounds them in
// real time (or writes them to a file at synthesis speed), its events and its notification.
// The engine's worker fills the streams with audio, one sentence piece at a time.

#include "engines/sapi/sapiengine.h"
#include "engines/sapi/sapistreamimpl.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class SpAudioSink;
struct SpPiece;

// One Speak call as the player and the worker see it.
struct SpStreamState
{
    ULONG number = 0;
    std::shared_ptr<const std::vector<SpPiece>> pieces;
    SpPtr<SpFileStream> file; // null: the voice's audio sink
    std::string voice;
    int wordsPerMinute = 175;
    int volume = 100;
    bool started = false;
    bool heard = false;        // audio went to the sink, so the end waits for it to drain
    bool synthesizing = false; // a piece is with the worker
    size_t playPiece = 0;      // the piece at the play head; chunks[0] is its audio
    size_t nextSynth = 0;      // always playPiece + chunks.size()
    std::deque<SpAudioChunk> chunks;
    size_t chunkSample = 0;
    size_t chunkEvent = 0;
    uint64_t samplesPlayed = 0;
};

// The state a voice shares with its player thread and the engine's worker.
class SpVoiceCore : public SpSynthClient,
                    public SpNotifySource,
                    public std::enable_shared_from_this<SpVoiceCore>
{
public:
    explicit SpVoiceCore(std::shared_ptr<SpEngine> engine);
    ~SpVoiceCore() override;

    // Starts the player and joins the engine; Shutdown stops the player and drops everything.
    void Start();
    void Shutdown();

    void SetNotify(SPNOTIFYCALLBACK* callback, WPARAM wParam, LPARAM lParam);
    void SetInterest(ULONGLONG eventInterest, ULONGLONG queuedInterest);
    ULONG GetEvents(ULONG count, SPEVENT* events);

    // Queues the stream and answers its number.
    ULONG Queue(std::unique_ptr<SpStreamState> stream);
    // Ends every stream; those already heard get their end event first.
    void Purge();
    void Pause();
    void Resume();
    // Moves the play head of the first stream by sentences; answers how many it passed.
    ULONG Skip(long count);
    bool WaitUntilDone(ULONG milliseconds);

    bool TakeSynthJob(SpSynthJob* job) override;
    void DeliverChunk(const SpSynthJob& job, SpAudioChunk&& chunk) override;
    void RunNotification() override;

private:
    void Wake();
    SpStreamState* Find(ULONG number);

    // With the mutex held.
    void QueueEvent(const SpStreamState& stream, SPEVENTENUM id,
                    const SpChunkEvent* from = nullptr);

    // The player holds no stream outside the lock any more (it lets go before it next waits).
    void Idle();

    // The player thread: hands each stream's audio to its output and reports its events as
    // their samples are reached.
    void Play();

    std::weak_ptr<SpEngine> m_engine;
    const unsigned m_sampleRate;
    std::unique_ptr<SpAudioSink> m_sink;
    std::thread m_player;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::condition_variable m_done;
    std::deque<std::shared_ptr<SpStreamState>> m_streams;
    std::atomic<uint64_t> m_generation{0};
    ULONG m_nextStream = 1;
    int m_pauses = 0;
    bool m_quit = false;
    bool m_flush = false;
    bool m_busy = false; // the player works on a stream outside the lock

    SPNOTIFYCALLBACK* m_callback = nullptr;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;
    bool m_notifyPending = false;
    ULONGLONG m_eventInterest = 0;
    ULONGLONG m_queuedInterest = 0;
    std::deque<SPEVENT> m_events;
};
