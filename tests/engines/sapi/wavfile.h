#pragma once

// Reads back the header of a WAV file that the layer wrote.

#include <wx/string.h>

#include <cstdint>

struct WavInfo
{
    bool valid = false;
    uint32_t riffSize = 0;
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
    uint32_t dataBytes = 0;
    uint64_t fileBytes = 0;
    uint64_t nonZeroSamples = 0;
};

WavInfo ReadWav(const wxString& path);
