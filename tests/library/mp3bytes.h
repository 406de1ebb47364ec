#pragma once

#include <cstdint>
#include <string>

// Builds MP3 file bytes by hand, independently of the reader: frame headers with zero-filled
// bodies, ID3 version 1 and version 2 tags.

// MPEG-1 Layer III, no CRC, 128 kbit/s, 44100 Hz, no padding, stereo: frames of 417 bytes.
constexpr uint32_t kMpeg1Layer3Header = 0xFFFB9000u;
constexpr size_t kMpeg1Layer3FrameBytes = 417;

inline std::string HeaderBytes(uint32_t header)
{
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((header >> shift) & 0xFF));
    return bytes;
}

// count frames, each the header followed by zeros up to frameBytes.
inline std::string Frames(uint32_t header, size_t frameBytes, size_t count)
{
    std::string frame = HeaderBytes(header);
    frame.resize(frameBytes > 4 ? frameBytes : 4, '\0');
    std::string bytes;
    bytes.reserve(frame.size() * count);
    for (size_t i = 0; i < count; ++i)
        bytes += frame;
    return bytes;
}

struct Id3v1Fields
{
    std::string title;
    std::string artist;
    std::string album;
    std::string year;
    std::string comment;
    // Below 0: the version 1.0 layout, whose comment fills all 30 bytes.
    int track = -1;
    int genre = 255;
};

inline std::string Field(const std::string& text, size_t size)
{
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    return field;
}

// The 128 bytes of a tag; in the 1.1 layout byte 125 is zero and byte 126 the track.
inline std::string Id3v1Tag(const Id3v1Fields& fields)
{
    std::string tag = "TAG" + Field(fields.title, 30) + Field(fields.artist, 30) +
                      Field(fields.album, 30) + Field(fields.year, 4);
    if (fields.track < 0)
    {
        tag += Field(fields.comment, 30);
    }
    else
    {
        tag += Field(fields.comment, 28);
        tag.push_back('\0');
        tag.push_back(static_cast<char>(fields.track));
    }
    tag.push_back(static_cast<char>(fields.genre));
    return tag;
}

// An ID3 version 2.3 tag whose body (zeros) holds bodyBytes, with its syncsafe size.
inline std::string Id3v2Tag(uint32_t bodyBytes, uint8_t flags = 0)
{
    std::string tag = "ID3";
    tag.push_back('\x03');
    tag.push_back('\0');
    tag.push_back(static_cast<char>(flags));
    for (int shift = 21; shift >= 0; shift -= 7)
        tag.push_back(static_cast<char>((bodyBytes >> shift) & 0x7F));
    tag.append(bodyBytes, '\0');
    return tag;
}
