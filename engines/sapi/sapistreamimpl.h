#pragma once

// The streams as the voice's player sees them.

#include "engines/sapi/sapistream.h"

#include <cstdio>
#include <mutex>

// The voice's own audio output: the sound card or the null sink.
class SpAudioOut : public SpRefCounted<ISpStreamFormat>
{
public:
    HRESULT GetFormat(SpDataFormatId* formatId, WAVEFORMATEX** waveFormat) override;
};

class SpFileStream : public SpRefCounted<ISpStream>
{
public:
    ~SpFileStream() override;

    HRESULT GetFormat(SpDataFormatId* formatId, WAVEFORMATEX** waveFormat) override;
    HRESULT BindToFile(const wchar_t* fileName, SPFILEMODE mode, const SpDataFormatId* formatId,
                       const WAVEFORMATEX* waveFormat, ULONGLONG eventInterest) override;
    HRESULT Close() override;

    bool IsBound();
    // Called by the player thread; a write error is reported by Close.
    void WriteSamples(const int16_t* samples, size_t count);

private:
    bool WriteHeader(uint32_t dataBytes);

    std::mutex m_mutex;
    FILE* m_file = nullptr;
    uint64_t m_dataBytes = 0;
    bool m_failed = false;
};
