/*
 * Describes an MP3 file by two independent passes over its bytes. The first skips leading ID3
 * version 2 tags and steps from frame header to frame header, adding up frames, bitrates and
 * playing time. The second reads the fixed 128-byte tag at the end of the file. Each pass sets its
 * own flag when it finds something, so a file can yield both, either or neither. Read clears old
 * results first, and its return value tells only whether the file could be opened.
 */
#include "library/mp3info.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace
{
// Bitrates in kbit/s by bitrate index; -1 marks the forbidden index 15.
const int kMpeg1Bitrates[3][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1}};
// MPEG 2 and MPEG 2.5 (the low sampling frequencies).
const int kMpeg2Bitrates[3][16] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1}};

// Sample rates in Hz by version (1 MPEG 2.5, 2 MPEG 2, 3 MPEG 1) and sample-rate index.
const int kSampleRates[4][3] = {
    {0, 0, 0}, {11025, 12000, 8000}, {22050, 24000, 16000}, {44100, 48000, 32000}};

// The version and layer codes of the header bits, as the members hold them.
const int kVersions[4] = {1, 0, 2, 3};
// Indexed by the two layer bits, which count backwards: 01 is layer 3 and 11 is layer 1. The
// reserved 00 becomes 0, a value that must not reach the bitrate tables, since they are indexed by
// layer minus one.
const int kLayers[4] = {0, 3, 2, 1};

// The position is the genre byte of the tag, for example 17 for "Rock", so entries must not be
// reordered or removed.
const wxChar* const kGenres[SyMP3Info::GenreCount] = {
    wxT("Blues"), wxT("Classic Rock"), wxT("Country"), wxT("Dance"), wxT("Disco"), wxT("Funk"),
    wxT("Grunge"), wxT("Hip-Hop"), wxT("Jazz"), wxT("Metal"), wxT("New Age"), wxT("Oldies"),
    wxT("Other"), wxT("Pop"), wxT("R&B"), wxT("Rap"), wxT("Reggae"), wxT("Rock"), wxT("Techno"),
    wxT("Industrial"), wxT("Alternative"), wxT("Ska"), wxT("Death Metal"), wxT("Pranks"),
    wxT("Soundtrack"), wxT("Euro-Techno"), wxT("Ambient"), wxT("Trip-Hop"), wxT("Vocal"),
    wxT("Jazz+Funk"), wxT("Fusion"), wxT("Trance"), wxT("Classical"), wxT("Instrumental"),
    wxT("Acid"), wxT("House"), wxT("Game"), wxT("Sound Clip"), wxT("Gospel"), wxT("Noise"),
    wxT("Alternative Rock"), wxT("Bass"), wxT("Soul"), wxT("Punk"), wxT("Space"),
    wxT("Meditative"), wxT("Instrumental Pop"), wxT("Instrumental Rock"), wxT("Ethnic"),
    wxT("Gothic"), wxT("Darkwave"), wxT("Techno-Industrial"), wxT("Electronic"), wxT("Pop-Folk"),
    wxT("Eurodance"), wxT("Dream"), wxT("Southern Rock"), wxT("Comedy"), wxT("Cult"),
    wxT("Gangsta"), wxT("Top 40"), wxT("Christian Rap"), wxT("Pop/Funk"), wxT("Jungle"),
    wxT("Native US"), wxT("Cabaret"), wxT("New Wave"), wxT("Psychedelic"), wxT("Rave"),
    wxT("Showtunes"), wxT("Trailer"), wxT("Lo-Fi"), wxT("Tribal"), wxT("Acid Punk"),
    wxT("Acid Jazz"), wxT("Polka"), wxT("Retro"), wxT("Musical"), wxT("Rock & Roll"),
    wxT("Hard Rock"), wxT("Folk"), wxT("Folk-Rock"), wxT("National Folk"), wxT("Swing"),
    wxT("Fast Fusion"), wxT("Bebob"), wxT("Latin"), wxT("Revival"), wxT("Celtic"),
    wxT("Bluegrass"), wxT("Avantgarde"), wxT("Gothic Rock"), wxT("Progressive Rock"),
    wxT("Psychedelic Rock"), wxT("Symphonic Rock"), wxT("Slow Rock"), wxT("Big Band"),
    wxT("Chorus"), wxT("Easy Listening"), wxT("Acoustic"), wxT("Humour"), wxT("Speech"),
    wxT("Chanson"), wxT("Opera"), wxT("Chamber Music"), wxT("Sonata"), wxT("Symphony"),
    wxT("Booty Bass"), wxT("Primus"), wxT("Porn Groove"), wxT("Satire"), wxT("Slow Jam"),
    wxT("Club"), wxT("Tango"), wxT("Samba"), wxT("Folklore"), wxT("Ballad"), wxT("Power Ballad"),
    wxT("Rhythmic Soul"), wxT("Freestyle"), wxT("Duet"), wxT("Punk Rock"), wxT("Drum Solo"),
    wxT("A Cappella"), wxT("Euro-House"), wxT("Dance Hall"), wxT("Goa"), wxT("Drum & Bass"),
    wxT("Club-House"), wxT("Hardcore"), wxT("Terror"), wxT("Indie"), wxT("BritPop"),
    wxT("Negerpunk"), wxT("Polsk Punk"), wxT("Beat"), wxT("Christian Gangsta"), wxT("Heavy Metal"),
    wxT("Black Metal"), wxT("Crossover"), wxT("Contemporary Christian"), wxT("Christian Rock"),
    wxT("Merengue"), wxT("Salsa"), wxT("Thrash Metal"), wxT("Anime"), wxT("JPop"),
    wxT("SynthPop")};

constexpr size_t kTagSize = 128;
constexpr size_t kId3v2HeaderSize = 10;

bool IsFrameHeader(uint32_t word)
{
    // Tests only the frame sync, the top eleven bits all set; the other fields are judged in
    // ReadFrames.
    return (word & 0xFFE00000u) == 0xFFE00000u;
}

// A tag field: up to its first zero byte, each byte the ISO 8859-1 character of that code.
wxString Latin1Field(const unsigned char* bytes, size_t size)
{
    wxString text;
    for (size_t i = 0; i < size && bytes[i] != 0; ++i)
        text += wxUniChar(static_cast<unsigned int>(bytes[i]));
    return text;
}

int ClampToInt(int64_t value)
{
    // Guards the upper end only; the callers pass counts and averages that are never negative.
    return static_cast<int>(std::min<int64_t>(value, INT_MAX));
}
} // namespace

// The file read through the C runtime as raw bytes, by offset.
class SyMP3Info::Source
{
public:
    explicit Source(const wxString& path) : m_file(fopen(path.fn_str(), "rb")) {}
    ~Source()
    {
        if (m_file)
            fclose(m_file);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    bool IsOpen() const { return m_file != nullptr; }

    // False unless all the bytes were there: a short read at the end of the file ends a walk.
    bool ReadAt(uint64_t offset, unsigned char* buffer, size_t size)
    {
        // off_t is signed, so a larger offset could turn negative in the cast. Seeking past the
        // end can succeed; the short fread then reports it.
        if (offset > uint64_t(INT64_MAX) || fseeko(m_file, off_t(offset), SEEK_SET) != 0)
            return false;
        return fread(buffer, 1, size, m_file) == size;
    }

    bool ReadWord(uint64_t offset, uint32_t& word)
    {
        unsigned char bytes[4];
        if (!ReadAt(offset, bytes, sizeof bytes))
            return false;
        // Headers are stored high byte first. Assembling by shifts gives the same word on any
        // host: FF FB 90 00 becomes 0xFFFB9000.
        word = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
        return true;
    }

    // The last `size` bytes; false when the file is shorter.
    bool ReadTail(unsigned char* buffer, size_t size)
    {
        // The cast comes before the minus sign because negating the unsigned size would wrap
        // around. A file shorter than size makes the seek fail.
        if (fseeko(m_file, -off_t(size), SEEK_END) != 0)
            return false;
        return fread(buffer, 1, size, m_file) == size;
    }

    uint64_t Size()
    {
        // This moves the file position, which harms no one because every read seeks for itself.
        if (fseeko(m_file, 0, SEEK_END) != 0)
            return 0;
        const off_t size = ftello(m_file);
        return size > 0 ? uint64_t(size) : 0;
    }

    // Where the audio starts: after the ID3 version 2 tags at the start of the file, whose
    // sizes are syncsafe and cannot reach past the end of the file.
    uint64_t FirstFrameOffset()
    {
        const uint64_t fileSize = Size();
        uint64_t offset = 0;
        unsigned char header[kId3v2HeaderSize];
        while (ReadAt(offset, header, sizeof header) && header[0] == 'I' && header[1] == 'D' &&
               header[2] == '3' && header[3] != 0xFF && header[4] != 0xFF)
        {
            // Syncsafe bytes keep their top bit clear. If one has it set, this is not taken as a
            // tag and the audio is looked for at the current offset.
            if ((header[6] | header[7] | header[8] | header[9]) & 0x80)
                break;
            // Seven bits count per byte: 00 00 02 01 means 2 * 128 + 1 = 257. With the header the
            // step is 267 bytes, with a footer too 277.
            uint64_t size = uint64_t(header[6]) << 21 | uint64_t(header[7]) << 14 |
                            uint64_t(header[8]) << 7 | header[9];
            size += kId3v2HeaderSize;
            // A footer repeats the header after the tag.
            if (header[5] & 0x10)
                size += kId3v2HeaderSize;
            // The header was just read, so offset lies within the file and the subtraction cannot
            // wrap. Returning the file size makes the first ReadWord fail, which leaves the frame
            // count at 0.
            if (size > fileSize - offset)
                return fileSize;
            offset += size;
        }
        return offset;
    }

private:
    FILE* m_file;
};

SyMP3Info::SyMP3Info(const wxString& path)
{
    // Gives the plain number members their values before anything else; with an empty path the
    // object stays in this state.
    Clear();
    if (!path.empty())
        Read(path);
}

void SyMP3Info::Clear()
{
    m_filename.clear();
    m_flags = 0;
    m_artist.clear();
    m_title.clear();
    m_album.clear();
    m_comment.clear();
    m_year.clear();
    m_track = 0;
    m_genre = NoGenre;
    m_frameCount = 0;
    m_duration = 0;
    m_version = 0;
    m_layer = 0;
    m_protectionBit = false;
    m_bitrate = 0;
    m_sampleRate = 0;
    m_channelMode = 0;
    m_emphasis = 0;
    m_copyright = false;
    m_original = false;
}

bool SyMP3Info::Read(const wxString& path)
{
    Clear();
    Source source(path);
    if (!source.IsOpen())
        return false;
    ReadFrames(source);
    ReadTag(source);
    // Set only once the file has been opened, even if neither frames nor a tag turned up.
    m_filename = path;
    return true;
}

void SyMP3Info::ReadFrames(Source& source)
{
    uint64_t offset = source.FirstFrameOffset();
    int64_t frames = 0;
    int64_t bitrateSum = 0;
    double seconds = 0;
    int bitrate = 0;
    uint32_t word = 0;
    // Each next header is expected exactly where the previous frame ends; no search.
    while (source.ReadWord(offset, word) && IsFrameHeader(word))
    {
        // Version and layer are taken from the first frame and applied to all later ones. For
        // 0xFFFB9000 the version bits 11 mean MPEG 1 and the layer bits 01 mean layer 3.
        if (frames == 0)
        {
            m_version = kVersions[(word >> 19) & 3];
            m_layer = kLayers[(word >> 17) & 3];
            m_protectionBit = (word >> 16) & 1;
        }
        if (m_layer >= 1 && m_layer <= 3)
        {
            const auto& table = m_version == 3 ? kMpeg1Bitrates : kMpeg2Bitrates;
            // With 0xFFFB9000 the index is 9, which in the layer 3 row of the MPEG 1 table is 128
            // kbit/s.
            bitrate = table[m_layer - 1][(word >> 12) & 15];
            // The forbidden index: what follows is no audio.
            if (bitrate < 0)
                break;
        }
        const int rateIndex = (word >> 10) & 3;
        // Rate index 3 is reserved, so such a frame keeps the rate of the one before it.
        if (rateIndex != 3 && m_version != 0)
            m_sampleRate = kSampleRates[m_version][rateIndex];
        // Happens when the first frame has a reserved version or rate. Leaving here also protects
        // the divisions by the sample rate below.
        if (m_sampleRate == 0)
            break;
        bitrateSum += bitrate;
        m_channelMode = (word >> 6) & 3;
        m_copyright = (word >> 3) & 1;
        m_original = (word >> 2) & 1;
        m_emphasis = word & 3;
        const int padding = (word >> 9) & 1;

        // Frame length in bytes, header included. MPEG 1 layer 3 at 128 kbit/s and 44100 Hz gives
        // 18432000 / 44100 = 417, or 418 with padding. Layer 1 counts in slots of four bytes, so
        // it must round down before multiplying: 384 kbit/s at 44100 Hz gives 104 slots, 416
        // bytes.
        int64_t length;
        if (m_layer == 1)
            length = (int64_t(bitrate) * 12000 / m_sampleRate + padding) * 4;
        else if (m_layer == 3 && m_version != 3)
            length = int64_t(72000) * bitrate / m_sampleRate + padding;
        else
            length = int64_t(144000) * bitrate / m_sampleRate + padding;

        ++frames;
        // Time is added frame by frame, so files of varying bitrate come out right: 417 bytes at
        // 128 kbit/s last about 0.026 seconds. A bitrate of 0 adds no time and would otherwise
        // divide by zero.
        if (bitrate != 0)
            seconds += double(length) * 8 / (double(bitrate) * 1000);
        // A frame shorter than its header (free format) is stepped over by the header alone.
        offset += uint64_t(std::max<int64_t>(length, 4));
    }
    // The bitrate is the plain mean over frames, so one of 128 and one of 192 give 160. The
    // duration drops the fraction of a second.
    if (frames > 0)
    {
        m_flags |= FoundFrames;
        m_frameCount = ClampToInt(frames);
        m_bitrate = ClampToInt(bitrateSum / frames);
        m_duration = seconds < double(INT_MAX) ? int(seconds) : INT_MAX;
    }
}

void SyMP3Info::ReadTag(Source& source)
{
    unsigned char tag[kTagSize];
    if (!source.ReadTail(tag, sizeof tag) || tag[0] != 'T' || tag[1] != 'A' || tag[2] != 'G')
        return;
    // Fields have fixed places and need no closing zero when full; the size passed here is what
    // stops the read from running into the next field.
    m_title = Latin1Field(tag + 3, 30);
    m_artist = Latin1Field(tag + 33, 30);
    m_album = Latin1Field(tag + 63, 30);
    m_year = Latin1Field(tag + 93, 4);
    // Byte 125 is the last but one of the 30 comment bytes. A short comment padded with zeros also
    // takes the second branch and gives track 0, the same as no track.
    if (tag[125] != 0)
    {
        m_comment = Latin1Field(tag + 97, 30);
    }
    else
    {
        // Version 1.1: a zero byte before the last comment byte makes that byte the track.
        m_comment = Latin1Field(tag + 97, 28);
        m_track = tag[126];
    }
    m_genre = tag[127];
    m_flags |= FoundTag;
}

wxString SyMP3Info::GetGenreName(int index)
{
    // The tag's genre byte can be anything up to 255, so an index outside the table gives an empty
    // name.
    return index >= 0 && index < GenreCount ? wxString(kGenres[index]) : wxString();
}
