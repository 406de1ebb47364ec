/*
 * Speaks text or files through one SAPI voice object, to its usual output or into a WAV file.
 * Initialize starts COM, creates the voice and lists the installed ones. Speak and SpeakFile go
 * through DoSpeak, which stops current speech, turns the input format into SAPI flags and queues
 * the words. The end of an utterance returns as a voice event through SapiNotify to OnNotify,
 * which clears the speaking flag in wxTTSSapiData. That path needs messages dispatched on the
 * thread that called Initialize. While a WAV file is open, IsSpeaking asks the voice itself
 * instead.
 */
#include "engines/ttshandler_sapi.h"

#include "engines/sapi/sapi.h"
#include "engines/transformer.h"
#include "engines/ttsutils.h"

#include <wx/evtloop.h>
#include <wx/intl.h>
#include <wx/log.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxTTSSapiHandler, wxTTSHandler);

namespace
{
// Other engines whose voices can be installed as SAPI voices; two voices of one of them cannot
// speak side by side.
const wchar_t* const kEngineWords[] = {L"eSpeak", L"CereVoice", L"Cepstral"};

// wParam carries the handler address given to SetNotifyCallbackFunction in Initialize, so the
// handler must outlive the voice's notifications.
void SapiNotify(WPARAM wParam, LPARAM)
{
    reinterpret_cast<wxTTSSapiHandler*>(wParam)->OnNotify();
}
} // namespace

// Speaking into a WAV file: the file stream and the output it stands in for.
struct wxTTSSapiOutput
{
    // GetFormat allocates the wave format with the COM allocator, so it is released the same way;
    // CoTaskMemFree ignores a null pointer.
    ~wxTTSSapiOutput() { CoTaskMemFree(waveFormat); }

    SpPtr<ISpStream> stream;
    // The reference held here keeps the usual output available until CloseOutputStream puts it
    // back.
    SpPtr<ISpStreamFormat> previous;
    SpDataFormatId formatId = SPDFID_WaveFormatEx;
    WAVEFORMATEX* waveFormat = nullptr;
};

struct wxTTSSapiData
{
    SpPtr<ISpVoice> voice;
    // Not null while the voice is redirected to a file; CloseOutputStream restores the voice and
    // clears it.
    std::unique_ptr<wxTTSSapiOutput> output;
    bool speaking = false;
    // The stream of the latest utterance; only its end ends the speaking.
    ULONG stream = 0;
    // Pause calls not yet matched by a Resume; SAPI counts pauses too, so the two must move
    // together.
    int pauseCount = 0;
    wxString defaultVoice;
    // The name last looked up with success in DoSpeak, kept so that an unchanged voice is not
    // selected again for each utterance.
    wxString currentVoice;
    // Parallel to voiceIds: the index of a description found here picks the token id there, so
    // both must be filled and cleared together.
    wxArrayString voiceDescriptions;
    wxArrayString voiceIds;
};

wxTTSSapiHandler::wxTTSSapiHandler()
    : wxTTSHandler(wxT("Microsoft SAPI"), _("Microsoft SAPI")), m_data(std::make_unique<wxTTSSapiData>())
{
    // These values hold before any COM call; Initialize replaces speed, volume and voice with what
    // the SAPI voice reports, where it can be read.
    SetVoice(wxString());
    SetSpeed(0);
    SetVolume(50);
    SetPitch(50);
    SetVoiceVariant(wxT("None"));
    SetProperty(wxTTS_PROP_INPUT_FORMAT, wxTTS_INPUT_TEXT);
    SetProperty(wxTTS_PROP_NO_SUBSTITUTIONS, false);
    SetProperty(wxTTS_PROP_SIMPLIFY_PUNCTUATION, false);
    SetProperty(wxTTS_PROP_TEXT_ENCODING, wxT("utf-8"));
    SetProperty(wxTTS_PROP_WEB_SITE, wxT("https://www.microsoft.com/"));
    SetProperty(wxTTS_PROP_PRIORITY, 0L);
}

wxTTSSapiHandler::~wxTTSSapiHandler()
{
    // m_data still exists at this point, and Uninitialize needs it to stop the voice and release
    // it before COM is closed.
    Uninitialize();
}

bool wxTTSSapiHandler::Initialize()
{
    if (IsInitialized())
        return true;
    // COM already started on this thread still counts as success and raises its start count, so
    // each success here needs one CoUninitialize.
    if (FAILED(CoInitialize(nullptr)))
        return false;
    SpPtr<ISpVoice> voice;
    if (FAILED(CoCreateInstance(CLSID_SpVoice, voice.Receive())))
    {
        // Keeps the layer's start count balanced, so a later attempt starts afresh.
        CoUninitialize();
        return false;
    }
    wxTTSSapiData& d = *m_data;
    d.voice = voice;
    SetInitialized(true);
    voice->SetNotifyCallbackFunction(&SapiNotify, WPARAM(this), 0);
    voice->SetInterest(SPFEI_ALL_TTS_EVENTS, SPFEI_ALL_TTS_EVENTS);
    voice->SetAlertBoundary(SPEI_PHONEME);

    long rate = 0;
    if (SUCCEEDED(voice->GetRate(&rate)))
        SetSpeed(int(rate));
    USHORT volume = 0;
    if (SUCCEEDED(voice->GetVolume(&volume)))
        SetVolume(int(volume));

    // The voice SAPI starts with becomes the default. If its description cannot be read, the voice
    // property is left as it was.
    SpPtr<ISpObjectToken> token;
    wxString description;
    if (SUCCEEDED(voice->GetVoice(token.Receive())) &&
        SUCCEEDED(SpGetDescription(token.Get(), &description)))
    {
        d.defaultVoice = description;
        SetVoice(description);
    }

    d.voiceDescriptions.clear();
    d.voiceIds.clear();
    SpPtr<IEnumSpObjectTokens> tokens;
    if (SUCCEEDED(SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, tokens.Receive())))
    {
        ISpObjectToken* next = nullptr;
        ULONG fetched = 0;
        // Tokens are fetched one at a time; anything but S_OK with one token ends the list.
        while (tokens->Next(1, &next, &fetched) == S_OK && fetched == 1)
        {
            SpPtr<ISpObjectToken> held(next, false);
            wxString name;
            wxString id;
            // A voice lacking either a description or an id is left out, which keeps the two
            // arrays in step.
            if (SUCCEEDED(SpGetDescription(held.Get(), &name)) && SUCCEEDED(held->GetId(&id)) &&
                !name.empty() && !id.empty())
            {
                d.voiceDescriptions.push_back(name);
                d.voiceIds.push_back(id);
            }
        }
    }
    return true;
}

bool wxTTSSapiHandler::Uninitialize()
{
    if (!IsInitialized())
        return true;
    // The order matters: speech must end before its input file is deleted, and the voice must be
    // released before CoUninitialize, since COM objects may not be used after it.
    Stop();
    DeleteSpeechInputFile();
    m_data->voice.Reset();
    CoUninitialize();
    SetInitialized(false);
    return true;
}

bool wxTTSSapiHandler::Speak(const wxString& text, int options)
{
    return DoSpeak(text, false, options, wxString());
}

bool wxTTSSapiHandler::SpeakFile(const wxString& inputFile, int options, const wxString& outputWavFile)
{
    return DoSpeak(inputFile, true, options, outputWavFile);
}

bool wxTTSSapiHandler::DoSpeak(const wxString& textOrFile, bool isFile, int options,
                               const wxString& outputWavFile)
{
    wxTTSSapiData& d = *m_data;
    // IsSpeaking may itself close a finished WAV file, so this check also tidies up after an
    // earlier file job.
    if (IsSpeaking() || IsPaused())
        Stop();
    // Comes after Stop, so that the voice is no longer reading the previous input file.
    DeleteSpeechInputFile();
    SetOptions(options);

    int flags = GetTransformationFlags(0);
    // Purging drops anything still queued. Both asynchronous modes start the voice asynchronously;
    // for files, the waiting mode then waits in the loop further down.
    DWORD speakFlags = SPF_PURGEBEFORESPEAK;
    if (options & (wxTTS_SPEAK_ASYNC | wxTTS_SPEAK_ASYNC_WAIT))
        speakFlags |= SPF_ASYNC;

    const wxString format = GetPropertyString(wxTTS_PROP_INPUT_FORMAT);
    if (format == wxTTS_INPUT_HTML)
        flags |= wxTTS_TRANSFORM_HTML_TO_SAPI | wxTTS_TRANSFORM_NUMBER_LISTS;
    else if (format == wxTTS_INPUT_NATIVE)
        flags |= wxTTS_TRANSFORM_NATIVE;
    else if (format == wxTTS_INPUT_SSML)
    {
        // SSML input is not refused: after the warning it takes the same transformation as HTML.
        wxLogWarning(_("Sorry, SAPI 5 doesn't support SSML."));
        flags |= wxTTS_TRANSFORM_HTML_TO_SAPI | wxTTS_TRANSFORM_NUMBER_LISTS;
    }
    else
        flags |= wxTTS_TRANSFORM_TEXT_TO_SAPI;

    // Native input is declared XML when it contains "<?xml". HTML input, and native input without
    // that marker, get neither parsing flag, so SAPI decides for itself.
    if ((flags & wxTTS_TRANSFORM_NATIVE) &&
        (isFile ? wxTTSFileContainsXml(textOrFile) : wxTTSTextContainsXml(textOrFile)))
        speakFlags |= SPF_IS_XML;
    // Plain text is never markup, even when it begins with "<" ("<stdio.h> declares printf");
    // only the wrapped file is left for SAPI to recognise.
    else if (!isFile && (flags & wxTTS_TRANSFORM_TEXT_TO_SAPI))
        speakFlags |= SPF_IS_NOT_XML;

    if (!d.voice)
        return false;
    const wxString voiceName = GetVoice();
    // An empty or unknown name leaves the voice as it is. A known one is turned into its token
    // through the id at the same index.
    if (!voiceName.empty() && voiceName != d.currentVoice)
    {
        const int index = d.voiceDescriptions.Index(voiceName, true);
        if (index != wxNOT_FOUND)
        {
            d.currentVoice = voiceName;
            SpPtr<ISpObjectToken> token;
            if (SUCCEEDED(CoCreateInstance(CLSID_SpObjectToken, token.Receive())) &&
                SUCCEEDED(token->SetId(nullptr, d.voiceIds[index].wc_str(), false)))
                d.voice->SetVoice(token.Get());
        }
    }
    // The values go over unscaled because the handler's own ranges, -10 to 10 for speed and up to
    // 100 for volume, are those of SAPI.
    d.voice->SetRate(GetPropertyLong(wxTTS_PROP_SPEED));
    d.voice->SetVolume(USHORT(GetPropertyLong(wxTTS_PROP_VOLUME)));
    const long priority = GetPropertyLong(wxTTS_PROP_PRIORITY);
    // Just alert (1) and over (2) pass through; a stored 7, for example, is spoken at normal
    // priority.
    d.voice->SetPriority(priority == wxTTS_PRIORITY_ALERT || priority == wxTTS_PRIORITY_OVER
                             ? SPVPRIORITY(priority)
                             : SPVPRI_NORMAL);

    if (!isFile)
    {
        wxString text = textOrFile;
        if (wxTTSTransformer* transformer = GetTransformer())
        {
            // Only plain text is plain; the other formats keep their tags and references.
            wxString substituted;
            if (flags & wxTTS_TRANSFORM_TEXT_TO_SAPI)
                transformer->SubstituteWords(text, substituted, flags);
            else
                transformer->SubstituteWordsInMarkup(text, substituted, flags);
            text = substituted;
        }
        ULONG stream = 0;
        // The stream number identifies this utterance in later events; OnNotify compares it with
        // the stream field.
        if (FAILED(d.voice->Speak(text.wc_str(), speakFlags, &stream)))
            return false;
        // An empty text queues nothing, so no end would ever come.
        d.stream = stream;
        d.speaking = stream != 0;
        return true;
    }

    // From here on Speak receives a path instead of words.
    speakFlags |= SPF_IS_FILENAME;
    if (!outputWavFile.empty())
    {
        // An earlier file output must be undone first, or GetOutputStream would return that file
        // and it would later be restored as the usual output.
        CloseOutputStream();
        auto output = std::make_unique<wxTTSSapiOutput>();
        SpPtr<ISpStreamFormat> current;
        // The file takes the format of the present output. An early return here destroys the local
        // structure and frees the wave format, with the voice's output untouched.
        if (FAILED(d.voice->GetOutputStream(current.Receive())) ||
            FAILED(current->GetFormat(&output->formatId, &output->waveFormat)))
            return false;
        output->previous = current;
        // Without the file the words would go to the speakers and the caller would be told
        // the file was made.
        if (FAILED(SPBindToFile(outputWavFile.wc_str(), SPFM_CREATE_ALWAYS, output->stream.Receive(),
                                &output->formatId, output->waveFormat, SPFEI_ALL_TTS_EVENTS)) ||
            FAILED(d.voice->SetOutput(output->stream.Get(), true)))
            return false;
        // Stored after SetOutput has succeeded, so a non-null output means there is a redirection
        // to undo.
        d.output = std::move(output);
    }

    const wxString path = GetSpeechInputFile(textOrFile, flags);
    ULONG stream = 0;
    // By now the voice may already point at the WAV file, so a failure has to restore its output
    // before returning.
    if (path.empty() || FAILED(d.voice->Speak(path.wc_str(), speakFlags, &stream)))
    {
        CloseOutputStream();
        return false;
    }
    d.stream = stream;
    d.speaking = true;
    if (options & wxTTS_SPEAK_ASYNC_WAIT)
    {
        // Waits in steps of 10 ms, with painting and voice notifications handled between them, so
        // the window stays drawn while the file is spoken.
        do
        {
            // Paints only: an idle pass would flush more speech into this wait.
            if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
                loop->YieldFor(wxEVT_CATEGORY_UI);
            while (SpDispatchNotification())
            {
            }
        } while (d.voice->WaitUntilDone(10) != S_OK);
        d.speaking = false;
    }
    // With plain asynchronous speech the file stays open after the return; a later IsSpeaking or
    // Stop closes it.
    if (options & (wxTTS_SPEAK_SYNC | wxTTS_SPEAK_ASYNC_WAIT))
        CloseOutputStream();
    return true;
}

// With an open WAV file this is more than a query: in asynchronous mode it waits up to 10 ms for
// the voice, and once the voice is done it closes the file. A caller that polls it therefore also
// completes the file. Outside asynchronous mode an open file counts as speaking until DoSpeak
// closes it. Without a file the flag kept by OnNotify answers.
bool wxTTSSapiHandler::IsSpeaking() const
{
    wxTTSSapiData& d = *m_data;
    if (d.output)
    {
        if (!(GetOptions() & wxTTS_SPEAK_ASYNC))
            return true;
        if (d.voice->WaitUntilDone(10) != S_OK)
            return true;
        CloseOutputStream();
        d.speaking = false;
        return false;
    }
    return d.speaking;
}

bool wxTTSSapiHandler::IsPaused() const
{
    return m_data->pauseCount > 0;
}

// Const because IsSpeaking calls it; the state it changes lies behind m_data. Calling it without
// an open file does nothing.
void wxTTSSapiHandler::CloseOutputStream() const
{
    wxTTSSapiData& d = *m_data;
    if (!d.output)
        return;
    // Finished here rather than when the voice lets go of it, so the file is whole at once.
    d.output->stream->Close();
    d.voice->SetOutput(d.output->previous.Get(), false);
    d.output.reset();
}

bool wxTTSSapiHandler::Stop()
{
    wxTTSSapiData& d = *m_data;
    // Every pause level, or the purged voice would stay paused.
    while (IsPaused())
        Resume();
    bool result = true;
    if (d.speaking && d.voice)
    {
        // Speaking null text with the purge flag discards the current and queued speech. The file
        // is closed after the wait, when the voice has stopped writing to it.
        result = SUCCEEDED(d.voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr));
        d.voice->WaitUntilDone(INFINITE);
        // The purged utterance's end is taken in here, before any new one starts.
        while (d.speaking && SpDispatchNotification())
        {
        }
    }
    CloseOutputStream();
    d.pauseCount = 0;
    d.speaking = false;
    return result;
}

// Pauses nest: after two calls, one Resume brings the count from 2 to 1 and the voice stays
// silent. Refusing when nothing is spoken keeps the count from growing without an utterance.
bool wxTTSSapiHandler::Pause()
{
    wxTTSSapiData& d = *m_data;
    if (!d.speaking || !d.voice)
        return false;
    ++d.pauseCount;
    d.voice->Pause();
    return true;
}

bool wxTTSSapiHandler::Resume()
{
    wxTTSSapiData& d = *m_data;
    if (d.pauseCount <= 0 || !d.voice)
        return false;
    d.voice->Resume();
    --d.pauseCount;
    return true;
}

// A positive count moves forward and a negative one back. Sentence is the one unit SAPI can skip
// by, so the mode is ignored. The result tells whether the call succeeded, not how many sentences
// were skipped.
bool wxTTSSapiHandler::Skip(int count, int)
{
    wxTTSSapiData& d = *m_data;
    if (!d.speaking || !d.voice)
        return false;
    ULONG skipped = 0;
    return SUCCEEDED(d.voice->Skip(L"Sentence", count, &skipped));
}

bool wxTTSSapiHandler::HasCapability(int capability) const
{
    switch (capability)
    {
    case 3:
    case 4:
    case wxTTS_CAP_VOICE:
    case wxTTS_CAP_SPEED:
    case wxTTS_CAP_VOLUME:
    case wxTTS_CAP_SKIP_SENTENCES:
        return true;
    default:
        return false;
    }
}

// Two voices clash when both names contain the same engine word: two eSpeak voices give false,
// eSpeak with Cepstral gives true. A name with none of the words, or an empty one, is compatible
// with anything. The match is case-sensitive.
bool wxTTSSapiHandler::VoicesCompatible(const wxString& voice1, const wxString& voice2) const
{
    if (voice1.empty() && voice2.empty())
        return true;
    wxString engine1;
    wxString engine2;
    for (const wchar_t* word : kEngineWords)
    {
        if (voice1.Contains(word))
            engine1 = word;
        if (voice2.Contains(word))
            engine2 = word;
    }
    if (engine1.empty() || engine2.empty())
        return true;
    return engine1 != engine2;
}

// Empty until Initialize has read a description from the voice; it is kept after Uninitialize.
wxString wxTTSSapiHandler::GetDefaultVoice() const
{
    return m_data->defaultVoice;
}

wxArrayString wxTTSSapiHandler::GetAvailableVoices() const
{
    return m_data->voiceDescriptions;
}

// The handler keeps its own reference and drops it in Uninitialize; a caller that holds the
// pointer longer needs a reference of its own.
ISpVoice* wxTTSSapiHandler::GetSapiVoice() const
{
    return m_data->voice.Get();
}

void wxTTSSapiHandler::OnNotify()
{
    wxTTSSapiData& d = *m_data;
    if (!d.voice)
        return;
    SPEVENT event;
    ULONG fetched = 0;
    // One notification can stand for several queued events, so the queue is read until it is
    // empty.
    while (d.voice->GetEvents(1, &event, &fetched) == S_OK && fetched == 1)
    {
        // Ends of older streams are ignored: with stream at 5, a late end of 4 leaves speaking
        // true.
        if (event.eEventId == SPEI_END_INPUT_STREAM && event.ulStreamNum == d.stream)
        {
            d.speaking = false;
            // An utterance that ended while paused leaves the voice paused for the next one.
            while (d.pauseCount > 0)
            {
                d.voice->Resume();
                --d.pauseCount;
            }
        }
        // An event can own memory or an object through its parameter, so ignored events are
        // cleared as well.
        SpClearEvent(&event);
    }
}
