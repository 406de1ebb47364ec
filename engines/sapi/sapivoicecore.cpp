/*
 * Carries speech from queued pieces to sound. Queue adds a stream, TakeSynthJob gives out one
 * piece at a time for synthesis, DeliverChunk brings its audio back, and the player thread in Play
 * writes it to a file or the sink, queueing events as their samples are reached. Streams and
 * events are shared under m_mutex. Purge, Skip and Shutdown raise m_generation, which tells
 * whoever worked without the lock that the result is out of date. Start needs a core owned by a
 * shared_ptr, and Shutdown must come before destruction.
 */
#include "engines/sapi/sapivoicecore.h"
#include "engines/sapi/sapimarkup.h"
#include "engines/sapi/sapisink.h"

#include <algorithm>

namespace
{
// Synthesis runs this far ahead of what is heard, and no further.
constexpr double kBufferAheadSeconds = 2.0;
// The null sink and the sound card take audio in blocks this long, so a purge or a pause
// takes effect within one block.
constexpr unsigned kBlockMs = 20;
// Events nobody takes are dropped beyond this many.
constexpr size_t kMaxQueuedEvents = 4096;
} // namespace

SpVoiceCore::SpVoiceCore(std::shared_ptr<SpEngine> engine)
    : m_engine(engine),
      m_sampleRate(engine->SampleRate()),
      m_sink(SpOpenAudioSink(m_sampleRate,
                             engine->Options().audio == SpAudioChoice::Auto &&
                                 engine->Options().backend == SpBackend::Espeak,
                             engine->Options().audioDevice))
{
}

// Shutdown must have joined the player by now: destroying a std::thread that is still joinable
// ends the program.
SpVoiceCore::~SpVoiceCore() = default;

void SpVoiceCore::Start()
{
    m_player = std::thread([this] { Play(); });
    m_engine.lock()->AddClient(weak_from_this());
}

void SpVoiceCore::Shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_streams.clear();
        m_callback = nullptr;
        ++m_generation;
    }
    m_changed.notify_all();
    m_done.notify_all();
    // The lock has been released, since the player needs it to see m_quit and leave. A second call
    // finds nothing to join.
    if (m_player.joinable())
        m_player.join();
}

void SpVoiceCore::SetNotify(SPNOTIFYCALLBACK* callback, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callback = callback;
    m_wParam = wParam;
    m_lParam = lParam;
}

void SpVoiceCore::SetInterest(ULONGLONG eventInterest, ULONGLONG queuedInterest)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_eventInterest = eventInterest;
    m_queuedInterest = queuedInterest;
}

ULONG SpVoiceCore::GetEvents(ULONG count, SPEVENT* events)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ULONG n = 0;
    for (; n < count && !m_events.empty(); ++n)
    {
        events[n] = std::move(m_events.front());
        m_events.pop_front();
    }
    return n;
}

ULONG SpVoiceCore::Queue(std::unique_ptr<SpStreamState> stream)
{
    ULONG number;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taken under the lock so that numbers follow queue order, and kept in a local because the
        // player may have finished and freed the stream before the return.
        number = stream->number = m_nextStream++;
        m_streams.push_back(std::move(stream));
    }
    m_changed.notify_all();
    Wake();
    return number;
}

void SpVoiceCore::Purge()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only started streams get an end event, to match their start event; the others go without
        // either.
        for (const auto& stream : m_streams)
            if (stream->started)
                QueueEvent(*stream, SPEI_END_INPUT_STREAM);
        m_streams.clear();
        ++m_generation;
        m_flush = true;
        // Under the lock, so the player's flush that ends the interruption comes after it.
        m_sink->Interrupt();
    }
    m_changed.notify_all();
    m_done.notify_all();
}

void SpVoiceCore::Pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_pauses;
}

void SpVoiceCore::Resume()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pauses > 0)
            --m_pauses;
    }
    m_changed.notify_all();
}

ULONG SpVoiceCore::Skip(long count)
{
    ULONG skipped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_streams.empty())
            return 0;
        // The chunks cover the pieces from playPiece up to nextSynth. With playPiece 2 of 10 and
        // nextSynth 5, a skip of 2 reaches piece 4, already synthesized, and drops two chunks. A
        // skip of 5 reaches 7 and one of -1 reaches 1; both clear the chunks and restart synthesis
        // there. A skip of 20 stops at 10, which ends the stream, and 0 restarts the current
        // sentence.
        SpStreamState& s = *m_streams.front();
        const long here = long(s.playPiece);
        const long target = std::clamp(here + count, 0L, long(s.pieces->size()));
        if (target > here && size_t(target) < s.nextSynth)
            s.chunks.erase(s.chunks.begin(), s.chunks.begin() + (target - here));
        else
        {
            s.chunks.clear();
            s.nextSynth = size_t(target);
        }
        s.playPiece = size_t(target);
        s.chunkSample = s.chunkEvent = 0;
        ++m_generation;
        m_flush = true;
        skipped = ULONG(std::abs(target - here));
        m_sink->Interrupt();
    }
    m_changed.notify_all();
    Wake();
    return skipped;
}

bool SpVoiceCore::WaitUntilDone(ULONG milliseconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Done also waits for the player to let go of a purged stream, so that a WAV file it
    // was writing is finished once its last reference outside is released.
    auto done = [this] { return m_streams.empty() && !m_busy; };
    if (milliseconds == INFINITE)
    {
        m_done.wait(lock, done);
        return true;
    }
    return m_done.wait_for(lock, std::chrono::milliseconds(milliseconds), done);
}

bool SpVoiceCore::TakeSynthJob(SpSynthJob* job)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Adds up the unplayed samples of every queued stream. At 22050 Hz no job is given out once
    // 44100 samples are waiting.
    size_t buffered = 0;
    for (const auto& stream : m_streams)
    {
        size_t waiting = 0;
        for (const auto& chunk : stream->chunks)
            waiting += chunk.samples.size();
        buffered += waiting - std::min(waiting, stream->chunkSample);
    }
    if (buffered >= size_t(kBufferAheadSeconds * m_sampleRate))
        return false;
    for (const auto& stream : m_streams)
    {
        // A stream whose job is out holds back those behind it, so speech is made in the order it
        // is heard.
        if (stream->synthesizing)
            return false;
        if (stream->nextSynth >= stream->pieces->size())
            continue;
        // Only DeliverChunk clears this, so a job has to be delivered even when cancelled, or its
        // stream gets no more audio.
        stream->synthesizing = true;
        job->pieces = stream->pieces;
        job->piece = stream->nextSynth;
        job->stream = stream->number;
        job->generation = m_generation;
        job->voice = stream->voice;
        job->wordsPerMinute = stream->wordsPerMinute;
        job->volume = stream->volume;
        const uint64_t generation = m_generation;
        // Turns true at the next Purge, Skip or Shutdown. It reads through this, so the core must
        // outlive the job.
        job->cancelled = [this, generation] { return m_generation != generation; };
        return true;
    }
    return false;
}

void SpVoiceCore::DeliverChunk(const SpSynthJob& job, SpAudioChunk&& chunk)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        SpStreamState* stream = Find(job.stream);
        if (!stream)
            return;
        stream->synthesizing = false;
        // If Skip moved from piece 5 to piece 7 meanwhile, the chunk for 5 has no place in the
        // list and is dropped. Wake prompts the engine to ask for the piece needed now.
        if (job.generation != m_generation || job.piece != stream->nextSynth)
        {
            Wake();
            return;
        }
        const SpPiece& piece = (*job.pieces)[job.piece];
        // These events go in front, and the stable sort keeps them ahead of others at the same
        // sample. Play relies on the ascending order.
        std::vector<SpChunkEvent> head(1);
        head[0].id = SPEI_SENTENCE_BOUNDARY;
        head[0].wParam = piece.sourceLen;
        head[0].lParam = LPARAM(piece.sourcePos);
        for (size_t m = 0; m < piece.leadingMarks; ++m)
        {
            SpChunkEvent mark;
            mark.id = SPEI_TTS_BOOKMARK;
            mark.bookmark = piece.marks[m];
            head.push_back(std::move(mark));
        }
        chunk.events.insert(chunk.events.begin(), head.begin(), head.end());
        std::stable_sort(chunk.events.begin(), chunk.events.end(),
                         [](const SpChunkEvent& a, const SpChunkEvent& b) {
                             return a.sample < b.sample;
                         });
        stream->chunks.push_back(std::move(chunk));
        ++stream->nextSynth;
    }
    m_changed.notify_all();
}

void SpVoiceCore::RunNotification()
{
    SPNOTIFYCALLBACK* callback;
    WPARAM wParam;
    LPARAM lParam;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Cleared before the callback runs, so that an event arriving meanwhile requests another
        // notification. The call itself is made unlocked, because a callback that uses GetEvents
        // takes the same mutex.
        m_notifyPending = false;
        callback = m_callback;
        wParam = m_wParam;
        lParam = m_lParam;
    }
    if (callback)
        callback(wParam, lParam);
}

// Play and DeliverChunk call this with m_mutex held, so the engine's Wake must not come back into
// this core on the same thread.
void SpVoiceCore::Wake()
{
    if (const auto engine = m_engine.lock())
        engine->Wake();
}

SpStreamState* SpVoiceCore::Find(ULONG number)
{
    for (const auto& stream : m_streams)
        if (stream->number == number)
            return stream.get();
    return nullptr;
}

// Call with m_mutex held. The two interests are independent: an event can be queued without
// notifying, or notify without being queued.
void SpVoiceCore::QueueEvent(const SpStreamState& stream, SPEVENTENUM id,
                             const SpChunkEvent* from)
{
    const ULONGLONG bit = SPFEI(id);
    if (m_queuedInterest & bit)
    {
        SPEVENT event;
        event.eEventId = id;
        event.ulStreamNum = stream.number;
        // In bytes, two for each 16-bit sample: 22050 samples played give 44100.
        event.ullAudioStreamOffset = stream.samplesPlayed * 2;
        if (from)
        {
            event.wParam = from->wParam;
            event.lParam = from->lParam;
            if (id == SPEI_TTS_BOOKMARK)
            {
                event.elParamType = SPET_LPARAM_IS_STRING;
                event.bookmark = from->bookmark;
                event.wParam = WPARAM(wcstol(from->bookmark.c_str(), nullptr, 10));
                event.lParam = 0;
            }
        }
        if (m_events.size() >= kMaxQueuedEvents)
            m_events.pop_front();
        m_events.push_back(std::move(event));
    }
    // One request covers all events until it is dispatched, so a callback should take events until
    // none are left.
    if ((m_eventInterest & bit) && m_callback && !m_notifyPending)
    {
        m_notifyPending = true;
        SpRequestNotification(weak_from_this());
    }
}

void SpVoiceCore::Idle()
{
    m_busy = false;
    m_done.notify_all();
}

void SpVoiceCore::Play()
{
    std::vector<int16_t> block;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        // Comes first, so that a flush is done even while paused. The sink is called unlocked, so
        // the state is looked at afresh afterwards.
        if (m_flush)
        {
            m_flush = false;
            lock.unlock();
            m_sink->Flush();
            lock.lock();
            continue;
        }
        if (m_quit)
            return;
        if (m_pauses > 0 || m_streams.empty())
        {
            m_changed.wait(lock);
            continue;
        }
        // Only a write or a drain keeps the stream (and the file it writes) past the lock.
        SpStreamState* s = m_streams.front().get();
        if (!s->started)
        {
            s->started = true;
            QueueEvent(*s, SPEI_START_INPUT_STREAM);
        }
        if (s->chunks.empty())
        {
            if (s->playPiece < s->pieces->size())
            {
                m_changed.wait(lock);
                continue;
            }
            if (s->heard)
            {
                s->heard = false;
                const uint64_t generation = m_generation;
                const std::shared_ptr<SpStreamState> keep = m_streams.front();
                m_busy = true;
                lock.unlock();
                m_sink->Drain();
                lock.lock();
                Idle();
                // The drain puts the end event after the last sound. If a purge came meanwhile, it
                // has already queued that event and removed the stream; after a skip there may be
                // more to play. Neither may be ended here.
                if (generation != m_generation)
                    continue;
            }
            QueueEvent(*s, SPEI_END_INPUT_STREAM);
            m_streams.pop_front();
            m_done.notify_all();
            Wake();
            continue;
        }
        SpAudioChunk& chunk = s->chunks.front();
        // At the end of a chunk the remaining events go out too, so one marked at sample 1200 in a
        // chunk of 1000 is not lost.
        while (s->chunkEvent < chunk.events.size() &&
               (chunk.events[s->chunkEvent].sample <= s->chunkSample ||
                s->chunkSample >= chunk.samples.size()))
        {
            const SpChunkEvent& event = chunk.events[s->chunkEvent++];
            QueueEvent(*s, event.id, &event);
        }
        if (s->chunkSample >= chunk.samples.size())
        {
            s->chunks.pop_front();
            ++s->playPiece;
            s->chunkSample = s->chunkEvent = 0;
            Wake();
            continue;
        }
        size_t count = chunk.samples.size() - s->chunkSample;
        // The sink gets at most 20 ms, 441 samples at 22050 Hz, while a file takes the whole rest.
        // Both stop at the next event, so that its offset is exact: at sample 300 with an event at
        // 500, 200 samples are written.
        if (!s->file)
            count = std::min<size_t>(count, m_sampleRate * kBlockMs / 1000);
        if (s->chunkEvent < chunk.events.size())
            count = std::min(count, chunk.events[s->chunkEvent].sample - s->chunkSample);
        // Copied, because Purge or Skip may drop the chunk while the lock is released.
        block.assign(chunk.samples.begin() + s->chunkSample,
                     chunk.samples.begin() + s->chunkSample + count);
        const uint64_t generation = m_generation;
        const std::shared_ptr<SpStreamState> keep = m_streams.front();
        SpFileStream* const file = s->file.Get();
        s->heard = s->heard || !file;
        const SpAudioBlock observed{s->number, s->samplesPlayed, block.size(), m_sampleRate, file != nullptr};
        m_busy = true;
        lock.unlock();
        SpObserveAudio(observed);
        if (file)
            file->WriteSamples(block.data(), block.size());
        else
            m_sink->Write(block.data(), block.size());
        lock.lock();
        Idle();
        // After a Skip the position is already the new one, and adding count would start that
        // piece partway in.
        if (generation != m_generation)
            continue;
        s->chunkSample += count;
        s->samplesPlayed += count;
    }
}
