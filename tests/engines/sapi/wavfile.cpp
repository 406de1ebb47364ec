/*
 * Loads a whole WAV file into memory and picks the header fields from fixed offsets, for a header
 * of exactly 44 bytes. Files that are missing, shorter or not fully read give a result with valid
 * false and zero fields.
 */
#include "tests/engines/sapi/wavfile.h"

#include <wx/ffile.h>

#include <cstring>
#include <vector>

namespace
{
// Reads little-endian from the last byte down: 0x22 0x56 becomes 0x5622, which is 22050.
uint32_t Get(const unsigned char* at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | at[i];
    return v;
}
} // namespace

WavInfo ReadWav(const wxString& path)
{
    WavInfo info;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return info;
    std::vector<unsigned char> bytes(size_t(file.Length()));
    if (bytes.size() < 44 || file.Read(bytes.data(), bytes.size()) != bytes.size())
        return info;
    const unsigned char* h = bytes.data();
    info.fileBytes = bytes.size();
    info.valid = std::memcmp(h, "RIFF", 4) == 0 && std::memcmp(h + 8, "WAVEfmt ", 8) == 0 &&
                 std::memcmp(h + 36, "data", 4) == 0;
    info.riffSize = Get(h + 4, 4);
    info.format = uint16_t(Get(h + 20, 2));
    info.channels = uint16_t(Get(h + 22, 2));
    info.sampleRate = Get(h + 24, 4);
    info.bitsPerSample = uint16_t(Get(h + 34, 2));
    info.dataBytes = Get(h + 40, 4);
    // Samples are taken as 16-bit, and an odd last byte is ignored.
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        if (Get(h + i, 2) != 0)
            ++info.nonZeroSamples;
    return info;
}
