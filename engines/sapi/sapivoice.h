#pragma once

// The voice object: speaks text or files asynchronously through the synthesis engine,
// pauses, resumes, skips by sentence, and reports its progress as events through a
// notification callback that runs on the thread that dispatches notifications.

#include "engines/sapi/sapidefs.h"

#include <wx/string.h>

class ISpObjectToken;
class ISpStreamFormat;

enum SPEVENTENUM
{
    SPEI_UNDEFINED = 0,
    SPEI_START_INPUT_STREAM = 1,
    SPEI_END_INPUT_STREAM = 2,
    SPEI_VOICE_CHANGE = 3,
    SPEI_TTS_BOOKMARK = 4,
    SPEI_WORD_BOUNDARY = 5,
    SPEI_PHONEME = 6,
    SPEI_SENTENCE_BOUNDARY = 7,
    SPEI_VISEME = 8,
    SPEI_TTS_AUDIO_LEVEL = 9
};

// The interest bit of an event.
constexpr ULONGLONG SPFEI(SPEVENTENUM id) { return ULONGLONG(1) << id; }
constexpr ULONGLONG SPFEI_ALL_TTS_EVENTS = 0xFFFE;
constexpr ULONGLONG SPFEI_ALL_EVENTS = ~ULONGLONG(0);

enum SPEVENTLPARAMTYPE
{
    SPET_LPARAM_IS_UNDEFINED,
    SPET_LPARAM_IS_STRING
};

// One event. Word and sentence boundaries: lParam the character position in the spoken text,
// wParam the length. Bookmarks: bookmark the name, wParam its number when it is one.
struct SPEVENT
{
    SPEVENTENUM eEventId = SPEI_UNDEFINED;
    SPEVENTLPARAMTYPE elParamType = SPET_LPARAM_IS_UNDEFINED;
    ULONG ulStreamNum = 0;
    ULONGLONG ullAudioStreamOffset = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    wxString bookmark;
};

// Lets go of what an event holds.
void SpClearEvent(SPEVENT* event);

enum SPEAKFLAGS
{
    SPF_DEFAULT = 0,
    SPF_ASYNC = 1,
    SPF_PURGEBEFORESPEAK = 2,
    SPF_IS_FILENAME = 4,
    SPF_IS_XML = 8,
    SPF_IS_NOT_XML = 16
};

// Stored only: voices of every priority mix.
enum SPVPRIORITY
{
    SPVPRI_NORMAL = 0,
    SPVPRI_ALERT = 1,
    SPVPRI_OVER = 2
};

using SPNOTIFYCALLBACK = void(WPARAM wParam, LPARAM lParam);

class ISpVoice : public IUnknown
{
public:
    // The callback runs for events in the event interest, on the thread that calls
    // SpDispatchNotification (by default the GUI thread, posted through the application).
    virtual HRESULT SetNotifyCallbackFunction(SPNOTIFYCALLBACK* callback, WPARAM wParam,
                                              LPARAM lParam) = 0;
    // Events in eventInterest notify; events in queuedInterest wait for GetEvents.
    virtual HRESULT SetInterest(ULONGLONG eventInterest, ULONGLONG queuedInterest) = 0;
    // Takes up to count queued events, oldest first; S_FALSE when fewer were waiting.
    virtual HRESULT GetEvents(ULONG count, SPEVENT* events, ULONG* fetched) = 0;

    virtual HRESULT SetAlertBoundary(SPEVENTENUM boundary) = 0;
    virtual HRESULT GetAlertBoundary(SPEVENTENUM* boundary) = 0;
    virtual HRESULT SetPriority(SPVPRIORITY priority) = 0;
    virtual HRESULT GetPriority(SPVPRIORITY* priority) = 0;

    // -10 to 10 and 0 to 100; both apply to the next Speak.
    virtual HRESULT SetRate(long rate) = 0;
    virtual HRESULT GetRate(long* rate) = 0;
    virtual HRESULT SetVolume(USHORT volume) = 0;
    virtual HRESULT GetVolume(USHORT* volume) = 0;

    // Null selects the default voice; a token of another category gives E_INVALIDARG.
    virtual HRESULT SetVoice(ISpObjectToken* token) = 0;
    virtual HRESULT GetVoice(ISpObjectToken** token) = 0;

    // Null output returns to the voice's own audio; a stream applies to later Speak calls.
    virtual HRESULT SetOutput(IUnknown* output, BOOL allowFormatChanges) = 0;
    virtual HRESULT GetOutputStream(ISpStreamFormat** stream) = 0;

    // Queues text (or the file it names, with SPF_IS_FILENAME). SPF_PURGEBEFORESPEAK first ends
    // what is queued, each started stream with its end event; null or empty text with it only
    // purges. Without SPF_ASYNC it returns when the text has been spoken.
    virtual HRESULT Speak(const wchar_t* text, DWORD flags, ULONG* streamNumber) = 0;
    // Pauses nest: each Pause needs a Resume before sound goes on.
    virtual HRESULT Pause() = 0;
    virtual HRESULT Resume() = 0;
    // Skips sentences of the stream being spoken (negative: back); itemType "Sentence".
    virtual HRESULT Skip(const wchar_t* itemType, long numItems, ULONG* numSkipped) = 0;
    // S_OK once everything queued is spoken and its end events queued, S_FALSE on timeout.
    virtual HRESULT WaitUntilDone(ULONG milliseconds) = 0;
};
