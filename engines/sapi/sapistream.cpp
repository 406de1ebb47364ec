/*
 * Records 16-bit mono PCM into a WAV file whose length is unknown until the end. BindToFile opens
 * the file with a header that gives zero data bytes, WriteSamples appends blocks and counts their
 * bytes, and Close goes back to the start to write the header again with the final count. One
 * mutex guards the file handle, the count and the failure flag, so a block from the player and a
 * Close from elsewhere cannot interleave. A failed write only sets the flag, which stops further
 * writing until the file is closed.
 */
#include "engines/sapi/sapistream.h"
#include "engines/sapi/sapistreamimpl.h"

#include <wx/crt.h>
#include <wx/filefn.h>

#include <cstring>
#include <vector>

namespace
{
// RIFF sizes are 32-bit; a longer recording stops growing and its Close reports the failure.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

HRESULT CopyFormat(SpDataFormatId* formatId, WAVEFORMATEX** waveFormat)
{
    if (!formatId || !waveFormat)
        return E_POINTER;
    *formatId = SPDFID_WaveFormatEx;
    *waveFormat = static_cast<WAVEFORMATEX*>(CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
    if (!*waveFormat)
        return E_OUTOFMEMORY;
    **waveFormat = SpDefaultWaveFormat();
    return S_OK;
}

// Stores the low 16 bits with the low byte first, whatever the host's byte order: 22050 is 0x5622
// and becomes 22 56.
void Put16(unsigned char* at, uint32_t v)
{
    at[0] = v & 0xFF;
    at[1] = (v >> 8) & 0xFF;
}

void Put32(unsigned char* at, uint32_t v)
{
    Put16(at, v & 0xFFFF);
    Put16(at + 2, v >> 16);
}
} // namespace

WAVEFORMATEX SpDefaultWaveFormat()
{
    WAVEFORMATEX format;
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = 22050;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    format.cbSize = 0;
    return format;
}

HRESULT SpAudioOut::GetFormat(SpDataFormatId* formatId, WAVEFORMATEX** waveFormat)
{
    return CopyFormat(formatId, waveFormat);
}

// The result of Close is lost here, so a caller that must know whether the recording succeeded has
// to call Close itself.
SpFileStream::~SpFileStream()
{
    Close();
}

HRESULT SpFileStream::GetFormat(SpDataFormatId* formatId, WAVEFORMATEX** waveFormat)
{
    return CopyFormat(formatId, waveFormat);
}

HRESULT SpFileStream::BindToFile(const wchar_t* fileName, SPFILEMODE mode,
                                 const SpDataFormatId* formatId, const WAVEFORMATEX* waveFormat,
                                 ULONGLONG)
{
    if (!fileName || !*fileName)
        return E_INVALIDARG;
    if (mode != SPFM_CREATE && mode != SPFM_CREATE_ALWAYS)
        return E_NOTIMPL;
    if (formatId && *formatId != SPDFID_WaveFormatEx)
        return SPERR_UNSUPPORTED_FORMAT;
    if (waveFormat)
    {
        const WAVEFORMATEX ours = SpDefaultWaveFormat();
        if (waveFormat->wFormatTag != ours.wFormatTag || waveFormat->nChannels != ours.nChannels ||
            waveFormat->nSamplesPerSec != ours.nSamplesPerSec ||
            waveFormat->wBitsPerSample != ours.wBitsPerSample)
            return SPERR_UNSUPPORTED_FORMAT;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file)
        return E_FAIL;
    const wxString path(fileName);
    // SPFM_CREATE refuses to replace an existing file; SPFM_CREATE_ALWAYS goes on, and the "wb"
    // mode empties it.
    if (mode == SPFM_CREATE && wxFileExists(path))
        return E_ACCESSDENIED;
    m_file = wxFopen(path, wxT("wb"));
    if (!m_file)
        return E_ACCESSDENIED;
    m_dataBytes = 0;
    m_failed = false;
    // A file without a full header is removed again, and the null handle leaves the stream
    // unbound, so BindToFile may be retried.
    if (!WriteHeader(0))
    {
        fclose(m_file);
        m_file = nullptr;
        wxRemoveFile(path);
        return E_FAIL;
    }
    return S_OK;
}

// An unbound stream gives S_OK, so the destructor may follow an explicit Close. A failure is
// therefore reported once, by the call that closes the file.
HRESULT SpFileStream::Close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_file)
        return S_OK;
    // After a failed write the header keeps its zero size. The cast loses nothing, because
    // WriteSamples holds the count within kMaxDataBytes.
    bool ok = !m_failed && fseek(m_file, 0, SEEK_SET) == 0 &&
              WriteHeader(static_cast<uint32_t>(m_dataBytes));
    // fclose stands first so that it runs even when ok is already false; it also flushes buffered
    // samples, so its own failure counts.
    ok = fclose(m_file) == 0 && ok;
    m_file = nullptr;
    return ok ? S_OK : E_FAIL;
}

bool SpFileStream::IsBound()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_file != nullptr;
}

void SpFileStream::WriteSamples(const int16_t* samples, size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_file || m_failed)
        return;
    const uint64_t bytes = uint64_t(count) * 2;
    // A block that would pass the limit is dropped whole, which keeps 36 + dataBytes in the header
    // within 32 bits.
    if (m_dataBytes + bytes > kMaxDataBytes)
    {
        m_failed = true;
        return;
    }
    std::vector<unsigned char> data(bytes);
    for (size_t i = 0; i < count; ++i)
        Put16(&data[i * 2], uint16_t(samples[i]));
    if (fwrite(data.data(), 1, data.size(), m_file) != data.size())
        m_failed = true;
    else
        m_dataBytes += bytes;
}

bool SpFileStream::WriteHeader(uint32_t dataBytes)
{
    const WAVEFORMATEX format = SpDefaultWaveFormat();
    unsigned char header[44];
    std::memcpy(header, "RIFF", 4);
    // The RIFF size leaves out the first 8 of the 44 header bytes: one second of sound is 44100
    // data bytes, giving 44136 here.
    Put32(header + 4, 36 + dataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, format.wFormatTag);
    Put16(header + 22, format.nChannels);
    Put32(header + 24, format.nSamplesPerSec);
    Put32(header + 28, format.nAvgBytesPerSec);
    Put16(header + 32, format.nBlockAlign);
    Put16(header + 34, format.wBitsPerSample);
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, dataBytes);
    return fwrite(header, 1, sizeof(header), m_file) == sizeof(header);
}

HRESULT SpNewStream(IUnknown** object)
{
    *object = new SpFileStream();
    return S_OK;
}

HRESULT SPBindToFile(const wchar_t* fileName, SPFILEMODE mode, ISpStream** stream,
                     const SpDataFormatId* formatId, const WAVEFORMATEX* waveFormat,
                     ULONGLONG eventInterest)
{
    if (!stream)
        return E_POINTER;
    *stream = nullptr;
    SpPtr<ISpStream> created;
    HRESULT hr = CoCreateInstance(CLSID_SpStream, created.Receive());
    if (SUCCEEDED(hr))
        hr = created->BindToFile(fileName, mode, formatId, waveFormat, eventInterest);
    if (SUCCEEDED(hr))
    {
        *stream = created.Get();
        (*stream)->AddRef();
    }
    return hr;
}
