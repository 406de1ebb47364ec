/*
 * Checks arguments, keeps the voice's settings and leaves queueing, playback and events to
 * SpVoiceCore. Speak joins the two: it turns text or a file into pieces, copies the current voice,
 * rate, volume and output into a new stream and queues that, so later setting changes leave queued
 * speech alone. The settings have no lock, unlike the core's state, so calls that touch them must
 * not overlap. The player thread starts with the voice and is joined when the voice is destroyed.
 */
#include "engines/sapi/sapivoice.h"
#include "engines/sapi/sapimarkup.h"
#include "engines/sapi/sapitokenimpl.h"
#include "engines/sapi/sapivoicecore.h"

#include <wx/file.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cmath>

namespace
{
// Text files larger than this are refused.
constexpr wxFileOffset kMaxTextFileBytes = 64 * 1024 * 1024;

// Rate 0 gives 175 words per minute, and ten steps triple or third it, so rate 5 gives 303. The
// clamp flattens the ends: 9 and 10 both give 450, and -8 to -10 all give 80.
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
        // FromUTF8 gives an empty string for malformed input; the size test keeps a file that is
        // empty, or holds only a mark, from being taken for that.
        if (decoded.empty() && bytes.size() > skip)
            decoded = wxString(bytes.data() + skip, wxConvISO8859_1, bytes.size() - skip);
    }
    *text = decoded.ToStdWstring();
    return true;
}

class SpVoice : public SpRefCounted<ISpVoice>
{
public:
    explicit SpVoice(std::shared_ptr<SpEngine> engine)
        : m_engine(engine),
          m_core(std::make_shared<SpVoiceCore>(engine)),
          m_output(new SpAudioOut, false),
          m_token(new SpObjectToken(engine->Voices()[engine->DefaultVoice()]), false)
    {
        // Start has to wait until make_shared has returned, because it hands out weak_from_this,
        // which is still empty inside the core's constructor.
        m_core->Start();
    }

    // Queued speech ends without end events, and the player thread is joined, so this can last as
    // long as the write or drain in progress.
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
        // fetched may be left out only for a single event, where the result already tells whether
        // one came. With count 4 and two events waiting, fetched becomes 2 and the result is
        // S_FALSE.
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
        // Speak casts the stored token to SpObjectToken unchecked, so other implementations of the
        // interface have to be turned away here.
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
        // A file stream must be bound to its file first. A format object that is no SpFileStream
        // is accepted too, and Speak then plays through the core's sink.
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

    // The order of steps matters: flags are checked and a file is read before the purge, so a bad
    // call or an unreadable file leaves current speech running. Empty text is looked at only after
    // the purge, and returns S_OK with stream number 0.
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
        // An explicit flag decides; with neither, the content is examined, which for a file is its
        // decoded text and not its name.
        const bool xml = (flags & SPF_IS_XML) ||
                         (!(flags & SPF_IS_NOT_XML) && SpLooksLikeXml(content));

        auto stream = std::make_unique<SpStreamState>();
        // Shared and const, so that a synthesis job can go on reading the pieces without the lock,
        // even after a purge has dropped the stream.
        stream->pieces = std::make_shared<const std::vector<SpPiece>>(SpMakePieces(content, xml));
        auto* token = static_cast<SpObjectToken*>(m_token.Get());
        stream->voice = token->Identifier();
        stream->wordsPerMinute = WordsPerMinute(m_rate);
        stream->volume = m_volume;
        // The stream refers to the file itself, so a later SetOutput does not redirect what is
        // already queued. Without a file the core plays through its sink.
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
        // Waits for the whole queue, not just this stream, so text queued earlier is heard out
        // first. On a paused voice it blocks until another thread resumes or purges.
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
        // The result is a distance: positive for a backward skip as well, and smaller than asked
        // when the skip runs into either end of the text.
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
    // Keeps the engine alive as long as the voice; the core holds it only weakly.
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

// The voice is handed out without a further AddRef and with its player thread already running.
HRESULT SpNewVoice(const std::shared_ptr<SpEngine>& engine, IUnknown** object)
{
    *object = new SpVoice(engine);
    return S_OK;
}
