#include "engines/sapi/sapivoice.h"
#include "engines/sapi/sapiengine.h"
#include "engines/sapi/sapimarkup.h"
#include "engines/sapi/sapisink.h"
#include "engines/sapi/sapistreamimpl.h"
#include "engines/sapi/sapitokenimpl.h"

#include <wx/file.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace
{
// Synthesis runs this far ahead of what is heard, and no further.
constexpr double kBufferAheadSeconds = 2.0;
// The null sink and the sound card take audio in blocks this long, so a purge or a pause
// takes effect within one block.
constexpr unsigned kBlockMs = 20;
// Events nobody takes are dropped beyond this many.
constexpr size_t kMaxQueuedEvents = 4096;
// Text files larger than this are refused.
constexpr wxFileOffset kMaxTextFileBytes = 64 * 1024 * 1024;

int WordsPerMinute(long rate)
{
    const double wpm = 175.0 * std::pow(3.0, double(rate) / 10.0);
    return int(std::clamp(wpm, 80.0, 450.0));
}

// UTF-16 with a byte-order mark, else UTF-8 (with or without one), else Latin-1.
bool ReadTextFile(const wxString& path, std::wstring* text)
{
    wxFile file;
    if (!wxFile::Exists(path) || !file.Open(path))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0 || length > kMaxTextFileBytes)
        return false;
    std::string bytes(size_t(length), '\0');
    if (length > 0 && file.Read(&bytes[0], size_t(length)) != length)
        return false;
    wxString decoded;
    if (bytes.compare(0, 2, "\xFF\xFE") == 0)
        decoded = wxString(bytes.data() + 2, wxMBConvUTF16LE(), bytes.size() - 2);
    else if (bytes.compare(0, 2, "\xFE\xFF") == 0)
        decoded = wxString(bytes.data() + 2, wxMBConvUTF16BE(), bytes.size() - 2);
    else
    {
        const size_t skip = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        decoded = wxString::FromUTF8(bytes.data() + skip, bytes.size() - skip);
        if (decoded.empty() && bytes.size() > skip)
            decoded = wxString(bytes.data() + skip, wxConvISO8859_1, bytes.size() - skip);
    }
    *text = decoded.ToStdWstring();
    return true;
}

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
    SpVoiceCore(std::shared_ptr<SpEngine> engine)
        : m_engine(engine),
          m_sampleRate(engine->SampleRate()),
          m_sink(SpOpenAudioSink(m_sampleRate, engine->Options().audio == SpAudioChoice::Auto &&
                                                   engine->Options().backend == SpBackend::Espeak))
    {
    }

    void Start()
    {
        m_player = std::thread([this] { Play(); });
        m_engine.lock()->AddClient(weak_from_this());
    }

    void Shutdown()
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
        if (m_player.joinable())
            m_player.join();
    }

    void SetNotify(SPNOTIFYCALLBACK* callback, WPARAM wParam, LPARAM lParam)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callback = callback;
        m_wParam = wParam;
        m_lParam = lParam;
    }

    void SetInterest(ULONGLONG eventInterest, ULONGLONG queuedInterest)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_eventInterest = eventInterest;
        m_queuedInterest = queuedInterest;
    }

    ULONG GetEvents(ULONG count, SPEVENT* events)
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

    ULONG Queue(std::unique_ptr<SpStreamState> stream)
    {
        ULONG number;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            number = stream->number = m_nextStream++;
            m_streams.push_back(std::move(stream));
        }
        m_changed.notify_all();
        Wake();
        return number;
    }

    // Ends every stream; those already heard get their end event first.
    void Purge()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto& stream : m_streams)
                if (stream->started)
                    QueueEvent(*stream, SPEI_END_INPUT_STREAM);
            m_streams.clear();
            ++m_generation;
            m_flush = true;
        }
        m_changed.notify_all();
        m_done.notify_all();
    }

    void Pause()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_pauses;
    }

    void Resume()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_pauses > 0)
                --m_pauses;
        }
        m_changed.notify_all();
    }

    ULONG Skip(long count)
    {
        ULONG skipped;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_streams.empty())
                return 0;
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
        }
        m_changed.notify_all();
        Wake();
        return skipped;
    }

    bool WaitUntilDone(ULONG milliseconds)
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

    bool TakeSynthJob(SpSynthJob* job) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t buffered = 0;
        for (const auto& stream : m_streams)
        {
            for (const auto& chunk : stream->chunks)
                buffered += chunk.samples.size();
            buffered -= std::min(buffered, stream->chunkSample);
        }
        if (buffered >= size_t(kBufferAheadSeconds * m_sampleRate))
            return false;
        for (const auto& stream : m_streams)
        {
            if (stream->synthesizing)
                return false;
            if (stream->nextSynth >= stream->pieces->size())
                continue;
            stream->synthesizing = true;
            job->pieces = stream->pieces;
            job->piece = stream->nextSynth;
            job->stream = stream->number;
            job->generation = m_generation;
            job->voice = stream->voice;
            job->wordsPerMinute = stream->wordsPerMinute;
            job->volume = stream->volume;
            const uint64_t generation = m_generation;
            job->cancelled = [this, generation] { return m_generation != generation; };
            return true;
        }
        return false;
    }

    void DeliverChunk(const SpSynthJob& job, SpAudioChunk&& chunk) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            SpStreamState* stream = Find(job.stream);
            if (!stream)
                return;
            stream->synthesizing = false;
            if (job.generation != m_generation || job.piece != stream->nextSynth)
            {
                Wake();
                return;
            }
            const SpPiece& piece = (*job.pieces)[job.piece];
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

    void RunNotification() override
    {
        SPNOTIFYCALLBACK* callback;
        WPARAM wParam;
        LPARAM lParam;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_notifyPending = false;
            callback = m_callback;
            wParam = m_wParam;
            lParam = m_lParam;
        }
        if (callback)
            callback(wParam, lParam);
    }

private:
    void Wake()
    {
        if (const auto engine = m_engine.lock())
            engine->Wake();
    }

    SpStreamState* Find(ULONG number)
    {
        for (const auto& stream : m_streams)
            if (stream->number == number)
                return stream.get();
        return nullptr;
    }

    // With the mutex held.
    void QueueEvent(const SpStreamState& stream, SPEVENTENUM id, const SpChunkEvent* from = nullptr)
    {
        const ULONGLONG bit = SPFEI(id);
        if (m_queuedInterest & bit)
        {
            SPEVENT event;
            event.eEventId = id;
            event.ulStreamNum = stream.number;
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
        if ((m_eventInterest & bit) && m_callback && !m_notifyPending)
        {
            m_notifyPending = true;
            SpRequestNotification(weak_from_this());
        }
    }

    // The player holds no stream outside the lock any more (it lets go before it next waits).
    void Idle()
    {
        m_busy = false;
        m_done.notify_all();
    }

    // The player thread: hands each stream's audio to its output and reports its events as
    // their samples are reached.
    void Play()
    {
        std::vector<int16_t> block;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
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
            if (!s->file)
                count = std::min<size_t>(count, m_sampleRate * kBlockMs / 1000);
            if (s->chunkEvent < chunk.events.size())
                count = std::min(count, chunk.events[s->chunkEvent].sample - s->chunkSample);
            block.assign(chunk.samples.begin() + s->chunkSample,
                         chunk.samples.begin() + s->chunkSample + count);
            const uint64_t generation = m_generation;
            const std::shared_ptr<SpStreamState> keep = m_streams.front();
            SpFileStream* const file = s->file.Get();
            s->heard = s->heard || !file;
            m_busy = true;
            lock.unlock();
            if (file)
                file->WriteSamples(block.data(), block.size());
            else
                m_sink->Write(block.data(), block.size());
            lock.lock();
            Idle();
            if (generation != m_generation)
                continue;
            s->chunkSample += count;
            s->samplesPlayed += count;
        }
    }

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

class SpVoice : public SpRefCounted<ISpVoice>
{
public:
    explicit SpVoice(std::shared_ptr<SpEngine> engine)
        : m_engine(engine), m_core(std::make_shared<SpVoiceCore>(engine)), m_output(new SpAudioOut, false),
          m_token(new SpObjectToken(engine->Voices()[engine->DefaultVoice()]), false)
    {
        m_core->Start();
    }

    ~SpVoice() override { m_core->Shutdown(); }

    HRESULT SetNotifyCallbackFunction(SPNOTIFYCALLBACK* callback, WPARAM wParam,
                                      LPARAM lParam) override
    {
        m_core->SetNotify(callback, wParam, lParam);
        return S_OK;
    }

    HRESULT SetInterest(ULONGLONG eventInterest, ULONGLONG queuedInterest) override
    {
        m_core->SetInterest(eventInterest, queuedInterest);
        return S_OK;
    }

    HRESULT GetEvents(ULONG count, SPEVENT* events, ULONG* fetched) override
    {
        if (!events || (!fetched && count != 1))
            return E_POINTER;
        const ULONG n = m_core->GetEvents(count, events);
        if (fetched)
            *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }

    HRESULT SetAlertBoundary(SPEVENTENUM boundary) override
    {
        m_alertBoundary = boundary;
        return S_OK;
    }

    HRESULT GetAlertBoundary(SPEVENTENUM* boundary) override
    {
        if (!boundary)
            return E_POINTER;
        *boundary = m_alertBoundary;
        return S_OK;
    }

    HRESULT SetPriority(SPVPRIORITY priority) override
    {
        if (priority < SPVPRI_NORMAL || priority > SPVPRI_OVER)
            return E_INVALIDARG;
        m_priority = priority;
        return S_OK;
    }

    HRESULT GetPriority(SPVPRIORITY* priority) override
    {
        if (!priority)
            return E_POINTER;
        *priority = m_priority;
        return S_OK;
    }

    HRESULT SetRate(long rate) override
    {
        if (rate < -10 || rate > 10)
            return E_INVALIDARG;
        m_rate = rate;
        return S_OK;
    }

    HRESULT GetRate(long* rate) override
    {
        if (!rate)
            return E_POINTER;
        *rate = m_rate;
        return S_OK;
    }

    HRESULT SetVolume(USHORT volume) override
    {
        if (volume > 100)
            return E_INVALIDARG;
        m_volume = volume;
        return S_OK;
    }

    HRESULT GetVolume(USHORT* volume) override
    {
        if (!volume)
            return E_POINTER;
        *volume = m_volume;
        return S_OK;
    }

    HRESULT SetVoice(ISpObjectToken* token) override
    {
        if (!token)
        {
            m_token = SpPtr<ISpObjectToken>(
                new SpObjectToken(m_engine->Voices()[m_engine->DefaultVoice()]), false);
            return S_OK;
        }
        auto* ours = dynamic_cast<SpObjectToken*>(token);
        if (!ours || !m_engine->FindVoice(ours->Identifier()))
            return E_INVALIDARG;
        m_token = SpPtr<ISpObjectToken>(token);
        return S_OK;
    }

    HRESULT GetVoice(ISpObjectToken** token) override
    {
        if (!token)
            return E_POINTER;
        *token = m_token.Get();
        (*token)->AddRef();
        return S_OK;
    }

    HRESULT SetOutput(IUnknown* output, BOOL) override
    {
        if (!output)
        {
            m_output = SpPtr<ISpStreamFormat>(new SpAudioOut, false);
            return S_OK;
        }
        auto* format = dynamic_cast<ISpStreamFormat*>(output);
        if (!format)
            return E_INVALIDARG;
        auto* file = dynamic_cast<SpFileStream*>(output);
        if (file && !file->IsBound())
            return SPERR_UNINITIALIZED;
        m_output = SpPtr<ISpStreamFormat>(format);
        return S_OK;
    }

    HRESULT GetOutputStream(ISpStreamFormat** stream) override
    {
        if (!stream)
            return E_POINTER;
        *stream = m_output.Get();
        (*stream)->AddRef();
        return S_OK;
    }

    HRESULT Speak(const wchar_t* text, DWORD flags, ULONG* streamNumber) override
    {
        constexpr DWORD known = SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_FILENAME | SPF_IS_XML |
                                SPF_IS_NOT_XML;
        if (flags & ~known || ((flags & SPF_IS_XML) && (flags & SPF_IS_NOT_XML)))
            return E_INVALIDARG;
        if (streamNumber)
            *streamNumber = 0;
        std::wstring content;
        if (flags & SPF_IS_FILENAME)
        {
            if (!text || !*text)
                return E_INVALIDARG;
            if (!ReadTextFile(wxString(text), &content))
                return STG_E_FILENOTFOUND;
        }
        if (flags & SPF_PURGEBEFORESPEAK)
            m_core->Purge();
        if (!(flags & SPF_IS_FILENAME))
        {
            if (!text || !*text)
                return S_OK;
            content = text;
        }
        const bool xml = (flags & SPF_IS_XML) ||
                         (!(flags & SPF_IS_NOT_XML) && SpLooksLikeXml(content));

        auto stream = std::make_unique<SpStreamState>();
        stream->pieces = std::make_shared<const std::vector<SpPiece>>(SpMakePieces(content, xml));
        auto* token = static_cast<SpObjectToken*>(m_token.Get());
        stream->voice = token->Identifier();
        stream->wordsPerMinute = WordsPerMinute(m_rate);
        stream->volume = m_volume;
        if (auto* file = dynamic_cast<SpFileStream*>(m_output.Get()))
            stream->file = SpPtr<SpFileStream>(file);
        if (m_engine->Options().backend == SpBackend::Fake)
        {
            SpSpeakRecord record;
            record.text = text;
            record.flags = flags;
            record.xml = xml;
            record.voice = token->Description();
            record.rate = m_rate;
            record.volume = m_volume;
            record.priority = m_priority;
            record.toFile = bool(stream->file);
            SpRecordFakeSpeak(record);
        }
        const ULONG number = m_core->Queue(std::move(stream));
        if (streamNumber)
            *streamNumber = number;
        if (!(flags & SPF_ASYNC))
            m_core->WaitUntilDone(INFINITE);
        return S_OK;
    }

    HRESULT Pause() override
    {
        m_core->Pause();
        return S_OK;
    }

    HRESULT Resume() override
    {
        m_core->Resume();
        return S_OK;
    }

    HRESULT Skip(const wchar_t* itemType, long numItems, ULONG* numSkipped) override
    {
        if (!itemType || wxString(itemType).CmpNoCase(wxT("Sentence")) != 0)
            return E_INVALIDARG;
        const ULONG skipped = m_core->Skip(numItems);
        if (numSkipped)
            *numSkipped = skipped;
        return S_OK;
    }

    HRESULT WaitUntilDone(ULONG milliseconds) override
    {
        return m_core->WaitUntilDone(milliseconds) ? S_OK : S_FALSE;
    }

private:
    std::shared_ptr<SpEngine> m_engine;
    std::shared_ptr<SpVoiceCore> m_core;
    SpPtr<ISpStreamFormat> m_output;
    SpPtr<ISpObjectToken> m_token;
    long m_rate = 0;
    USHORT m_volume = 100;
    SPVPRIORITY m_priority = SPVPRI_NORMAL;
    SPEVENTENUM m_alertBoundary = SPEI_WORD_BOUNDARY;
};
} // namespace

void SpClearEvent(SPEVENT* event)
{
    if (event)
        *event = SPEVENT();
}

HRESULT SpNewVoice(const std::shared_ptr<SpEngine>& engine, IUnknown** object)
{
    *object = new SpVoice(engine);
    return S_OK;
}
