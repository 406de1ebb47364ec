#pragma once

// Audio formats and streams: the voice's own audio output and a stream bound to a WAV file.

#include "engines/sapi/sapidefs.h"

#include <wx/string.h>

struct WAVEFORMATEX
{
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};

constexpr WORD WAVE_FORMAT_PCM = 1;

// Kinds of stream data; only wave audio exists here.
enum SpDataFormatId
{
    SPDFID_Text,
    SPDFID_WaveFormatEx
};

enum SPFILEMODE
{
    SPFM_OPEN_READONLY,
    SPFM_OPEN_READWRITE,
    SPFM_CREATE,
    SPFM_CREATE_ALWAYS
};

// The one audio format of the layer: 22050 Hz, 16-bit, mono.
WAVEFORMATEX SpDefaultWaveFormat();

class ISpStreamFormat : public IUnknown
{
public:
    // The format id and a copy of the wave format, to be freed with CoTaskMemFree.
    virtual HRESULT GetFormat(SpDataFormatId* formatId, WAVEFORMATEX** waveFormat) = 0;
};

class ISpStream : public ISpStreamFormat
{
public:
    // Binds the stream to a new WAV file; its header is written at once and its sizes when
    // the stream closes. Only writing, and only the layer's own format, are offered.
    virtual HRESULT BindToFile(const wchar_t* fileName, SPFILEMODE mode,
                               const SpDataFormatId* formatId, const WAVEFORMATEX* waveFormat,
                               ULONGLONG eventInterest) = 0;
    // Finishes the file; releasing the last reference closes it too.
    virtual HRESULT Close() = 0;
};

// Creates a stream and binds it to the file in one step.
HRESULT SPBindToFile(const wchar_t* fileName, SPFILEMODE mode, ISpStream** stream,
                     const SpDataFormatId* formatId = nullptr,
                     const WAVEFORMATEX* waveFormat = nullptr, ULONGLONG eventInterest = 0);
