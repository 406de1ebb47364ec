/*
 * Holds the process-wide state of the layer and runs the synthesis worker. The first CoInitialize
 * builds the one SpEngine, and CoCreateInstanceUnknown hands it to new voices. Its worker loops
 * through Run and ServeOne: take a job from a client, synthesise it with no lock of the engine
 * held, deliver the chunk, move on to the next client. Notifications go the other way, through a
 * queue that SpDispatchNotification empties on the thread that calls it.
 */
#include "engines/sapi/sapiengine.h"

#include <wx/app.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>

HRESULT SpNewVoice(const std::shared_ptr<SpEngine>& engine, IUnknown** object);
HRESULT SpNewToken(IUnknown** object);
HRESULT SpNewTokenCategory(IUnknown** object);
HRESULT SpNewStream(IUnknown** object);

namespace
{
// Guards the count and g_engine. It stays locked while the engine starts, so a second thread in
// CoInitialize or SpEngine::Current waits for the finished engine.
std::mutex g_comMutex;
int g_comCount = 0;
std::shared_ptr<SpEngine> g_engine;

std::mutex g_optionsMutex;
SpLayerOptions g_options;

struct NotifyHub
{
    std::mutex mutex;
    std::deque<std::weak_ptr<SpNotifySource>> queue;
    std::function<void()> poster;
};

// Never destroyed: player threads may still post while the program exits.
NotifyHub& Hub()
{
    static NotifyHub* hub = new NotifyHub;
    return *hub;
}

std::mutex g_observerMutex;
std::shared_ptr<const SpAudioObserver> g_observer;
// Spares the players the lock while nobody observes, as in the program itself.
std::atomic<bool> g_observing{false};

std::mutex g_fakeLogMutex;
std::vector<SpSpeakRecord> g_fakeLog;

// Another engine's voice name in a description would make the speech service judge two of
// our voices unable to speak side by side.
std::wstring CleanDescription(std::wstring name)
{
    // The names go before "()" because removing them is what leaves empty brackets: "Polish
    // (eSpeak)" becomes "Polish ()", then "Polish ", and the trim below takes the last space.
    for (const wchar_t* word : {L"eSpeak", L"CereVoice", L"Cepstral", L"()"})
        for (size_t at = name.find(word); at != std::wstring::npos; at = name.find(word))
            name.erase(at, wcslen(word));
    std::wstring out;
    for (wchar_t c : name)
        if (c != L' ' || (!out.empty() && out.back() != L' '))
            out += c;
    while (!out.empty() && out.back() == L' ')
        out.pop_back();
    return out;
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// "de_DE.UTF-8" -> "de-de"; "C" and "POSIX" name no language.
std::string LanguageTag(const char* lang)
{
    std::string tag = lang ? lang : "";
    // Cuts an encoding or a modifier; without either, find_first_of gives npos and the whole
    // string stays.
    tag = tag.substr(0, tag.find_first_of(".@"));
    if (tag == "C" || tag == "POSIX")
        return std::string();
    std::replace(tag.begin(), tag.end(), '_', '-');
    return Lower(tag);
}

bool FindVoiceForLanguage(const std::vector<SpVoiceInfo>& voices, const std::string& tag,
                          size_t* index)
{
    if (tag.empty())
        return false;
    // Strictest test first, each over the whole list: a late voice whose file name fits beats an
    // early one that merely lists the language. Without a match *index is left as it was.
    const std::function<bool(const SpVoiceInfo&)> tests[] = {
        [&](const SpVoiceInfo& v) {
            // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole identifier
            // is compared.
            const std::string file = Lower(v.identifier.substr(v.identifier.rfind('/') + 1));
            return file == tag;
        },
        [&](const SpVoiceInfo& v) { return !v.languages.empty() && Lower(v.languages[0]) == tag; },
        [&](const SpVoiceInfo& v) {
            return std::any_of(v.languages.begin(), v.languages.end(),
                               [&](const std::string& l) { return Lower(l) == tag; });
        },
    };
    for (const auto& test : tests)
    {
        const auto found = std::find_if(voices.begin(), voices.end(), test);
        if (found != voices.end())
        {
            *index = size_t(found - voices.begin());
            return true;
        }
    }
    return false;
}

void PostNotifications()
{
    std::function<void()> poster;
    {
        // The poster is copied so that it runs after the hub's lock is released.
        std::lock_guard<std::mutex> lock(Hub().mutex);
        poster = Hub().poster;
    }
    // The default handler drains the whole queue, because a request that joins a queue with
    // entries in it posts nothing of its own.
    if (poster)
        poster();
    else if (wxTheApp)
        wxTheApp->CallAfter([] {
            while (SpDispatchNotification())
            {
            }
        });
}
} // namespace

HRESULT CoInitialize(void*)
{
    std::lock_guard<std::mutex> lock(g_comMutex);
    if (g_comCount++ > 0)
        return S_FALSE;
    // The constructor returns once the worker has tried to start the synthesiser. A failed start
    // still gives S_OK here; IsReady then makes CoCreateInstanceUnknown answer E_FAIL for voices.
    g_engine = std::make_shared<SpEngine>(SpGetLayerOptions());
    return S_OK;
}

void CoUninitialize()
{
    // Declared outside the locked block: if this is the last owner, the engine's destructor joins
    // the worker, and that wait must not hold g_comMutex.
    std::shared_ptr<SpEngine> last;
    {
        std::lock_guard<std::mutex> lock(g_comMutex);
        if (g_comCount == 0)
            return;
        if (--g_comCount == 0)
            last = std::move(g_engine);
    }
}

HRESULT CoCreateInstanceUnknown(SpClassId clsid, IUnknown** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // This reference keeps the engine alive through the call even if another thread makes the last
    // CoUninitialize meanwhile.
    const std::shared_ptr<SpEngine> engine = SpEngine::Current();
    if (!engine)
        return CO_E_NOTINITIALIZED;
    switch (clsid)
    {
    case CLSID_SpVoice:
        return engine->IsReady() ? SpNewVoice(engine, object) : E_FAIL;
    case CLSID_SpObjectToken:
        return SpNewToken(object);
    case CLSID_SpObjectTokenCategory:
        return SpNewTokenCategory(object);
    case CLSID_SpStream:
        return SpNewStream(object);
    }
    return E_INVALIDARG;
}

void* CoTaskMemAlloc(size_t size)
{
    return std::malloc(size);
}

void CoTaskMemFree(void* memory)
{
    std::free(memory);
}

void SpSetLayerOptions(const SpLayerOptions& options)
{
    std::lock_guard<std::mutex> lock(g_optionsMutex);
    g_options = options;
}

SpLayerOptions SpGetLayerOptions()
{
    std::lock_guard<std::mutex> lock(g_optionsMutex);
    return g_options;
}

void SpSetNotifyPoster(std::function<void()> poster)
{
    std::lock_guard<std::mutex> lock(Hub().mutex);
    Hub().poster = std::move(poster);
}

void SpRequestNotification(std::weak_ptr<SpNotifySource> source)
{
    bool wasEmpty;
    {
        std::lock_guard<std::mutex> lock(Hub().mutex);
        wasEmpty = Hub().queue.empty();
        Hub().queue.push_back(std::move(source));
    }
    // Posts only when the queue goes from empty to filled: three requests before a dispatch leave
    // three entries but one post. The lock is released first because PostNotifications takes the
    // same mutex.
    if (wasEmpty)
        PostNotifications();
}

bool SpDispatchNotification()
{
    std::shared_ptr<SpNotifySource> source;
    {
        std::lock_guard<std::mutex> lock(Hub().mutex);
        // Entries whose source is already gone are skipped, so they neither count as a dispatch
        // nor end the pump early.
        while (!source && !Hub().queue.empty())
        {
            source = Hub().queue.front().lock();
            Hub().queue.pop_front();
        }
    }
    if (!source)
        return false;
    // Runs without the hub's lock, so the callback can request another notification; the shared
    // pointer keeps the source alive until it returns.
    source->RunNotification();
    return true;
}

void SpSetAudioObserver(SpAudioObserver observer)
{
    std::lock_guard<std::mutex> lock(g_observerMutex);
    g_observing = bool(observer);
    // Players copy this pointer before they call, so a call to the old observer can still be
    // running after it has been replaced or removed.
    g_observer = observer ? std::make_shared<const SpAudioObserver>(std::move(observer)) : nullptr;
}

void SpObserveAudio(const SpAudioBlock& block)
{
    if (!g_observing)
        return;
    std::shared_ptr<const SpAudioObserver> observer;
    {
        std::lock_guard<std::mutex> lock(g_observerMutex);
        observer = g_observer;
    }
    if (observer)
        (*observer)(block);
}

void SpRecordFakeSpeak(const SpSpeakRecord& record)
{
    std::lock_guard<std::mutex> lock(g_fakeLogMutex);
    g_fakeLog.push_back(record);
}

std::vector<SpSpeakRecord> SpGetFakeSpeakLog()
{
    std::lock_guard<std::mutex> lock(g_fakeLogMutex);
    return g_fakeLog;
}

void SpClearFakeSpeakLog()
{
    std::lock_guard<std::mutex> lock(g_fakeLogMutex);
    g_fakeLog.clear();
}

SpEngine::SpEngine(const SpLayerOptions& options) : m_options(options)
{
    std::unique_ptr<SpSynthBackend> backend = options.backend == SpBackend::Fake
                                                  ? SpCreateFakeBackend(options.fakeMillisecondsPerWord)
                                                  : SpCreateEspeakBackend();
    std::promise<bool> started;
    std::future<bool> ready = started.get_future();
    // The backend starts on the thread that will go on using it. Voices and sample rate are stored
    // before set_value, so the constructor can read them after ready.get(); from then on the
    // worker leaves m_voices alone, and the constructor edits it without a lock.
    m_worker = std::thread([this, &started, backend = std::move(backend)]() mutable {
        std::vector<SpVoiceInfo> voices;
        const bool ok = backend->Start(&voices);
        m_sampleRate = backend->SampleRate();
        m_voices = std::move(voices);
        started.set_value(ok);
        if (ok)
            Run(std::move(backend));
    });
    m_ready = ready.get();

    // Must come before the choice of the default voice, which is kept as an index into the
    // filtered list.
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [](const SpVoiceInfo& v) {
                                      return v.identifier.compare(0, 3, "mb/") == 0 ||
                                             v.identifier.compare(0, 3, "mb-") == 0;
                                  }),
                   m_voices.end());
    for (SpVoiceInfo& voice : m_voices)
    {
        voice.name = CleanDescription(voice.name);
        if (voice.name.empty())
            voice.name = wxString::FromUTF8(voice.identifier).ToStdWstring();
    }
    // "de_AT.UTF-8" looks for "de-at", then "de", then "en", and at last takes the first voice. An
    // unset LANG gives an empty tag, which matches nothing and goes straight to "en".
    const std::string tag = LanguageTag(std::getenv("LANG"));
    if (!FindVoiceForLanguage(m_voices, tag, &m_defaultVoice) &&
        !FindVoiceForLanguage(m_voices, tag.substr(0, tag.find('-')), &m_defaultVoice) &&
        !FindVoiceForLanguage(m_voices, "en", &m_defaultVoice))
        m_defaultVoice = 0;
    // Index 0 means nothing in an empty list; not being ready keeps voices from being created on
    // it.
    if (m_voices.empty())
        m_ready = false;
}

SpEngine::~SpEngine()
{
    {
        // Set under the lock, so the worker cannot test m_quit, miss the change and then sleep
        // through the notify. The join waits for a piece still being synthesised.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

std::shared_ptr<SpEngine> SpEngine::Current()
{
    std::lock_guard<std::mutex> lock(g_comMutex);
    return g_engine;
}

const SpVoiceInfo* SpEngine::FindVoice(const std::string& identifier) const
{
    // The result points into m_voices, which stays unchanged after construction, so it is good for
    // as long as the engine lives.
    for (const SpVoiceInfo& voice : m_voices)
        if (voice.identifier == identifier)
            return &voice;
    return nullptr;
}

void SpEngine::AddClient(std::weak_ptr<SpSynthClient> client)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clients.push_back(std::move(client));
    }
    // Called after the block above has ended, since Wake locks the same mutex.
    Wake();
}

void SpEngine::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_workPending = true;
    }
    m_wake.notify_all();
}

void SpEngine::Run(std::unique_ptr<SpSynthBackend> backend)
{
    for (;;)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_quit)
                return;
            // Cleared before looking for work: a Wake during ServeOne sets it again and the wait
            // below returns at once. Clearing it after the look would lose that request.
            m_workPending = false;
        }
        if (ServeOne(*backend))
            continue;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_quit || m_workPending; });
    }
}

bool SpEngine::ServeOne(SpSynthBackend& backend)
{
    std::vector<std::shared_ptr<SpSynthClient>> clients;
    size_t first;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clients.erase(std::remove_if(m_clients.begin(), m_clients.end(),
                                       [](const auto& c) { return c.expired(); }),
                        m_clients.end());
        // A client can expire between the erase and this lock(), which leaves a null entry; the
        // loop below tests for it. The others are held for the whole pass.
        for (const auto& client : m_clients)
            clients.push_back(client.lock());
        first = clients.empty() ? 0 : m_nextClient % clients.size();
    }
    // Round robin, one sentence piece at a time, so no voice waits for another's long text.
    for (size_t k = 0; k < clients.size(); ++k)
    {
        const size_t at = (first + k) % clients.size();
        SpSynthJob job;
        if (!clients[at] || !clients[at]->TakeSynthJob(&job))
            continue;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The next pass begins after the client just served. With three clients and number 1
            // served, the order becomes 2, 0, 1.
            m_nextClient = at + 1;
        }
        SpAudioChunk chunk;
        backend.Synthesize(job, &chunk);
        clients[at]->DeliverChunk(job, std::move(chunk));
        return true;
    }
    return false;
}
