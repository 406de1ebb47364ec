/*
 * Writes MP3 files byte by byte and checks what SyMP3Info reads back: the count, duration and mean
 * bitrate of the frames, the header fields, the ID3 version 1 texts and the flags telling which
 * parts were found. Most tests build their input with the helpers for frames and tags, write it to
 * a temporary home folder and read it through the constructor or Read. The last two compare with
 * the lame program instead, so lame must be installed for them to pass.
 */
#include "library/mp3info.h"

#include "tests/library/mp3bytes.h"
#include "tests/library/tonemp3.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <map>

namespace
{
// MPEG-2 Layer III, 64 kbit/s, 22050 Hz, padded: 72000 x 64 / 22050 + 1 = 209 bytes.
constexpr uint32_t kMpeg2Layer3Padded = 0xFFF38200u;
// MPEG-1 Layer I, 384 kbit/s, 32000 Hz: (384 x 12000 / 32000) x 4 = 576 bytes.
constexpr uint32_t kMpeg1Layer1 = 0xFFFFC800u;
// MPEG-1 Layer III at 320 kbit/s, 44100 Hz: 1044 bytes.
constexpr uint32_t kMpeg1Layer3At320 = 0xFFFBE000u;
// The same header with the forbidden bitrate index 15.
constexpr uint32_t kBadBitrate = 0xFFFBF000u;
// Free format (bitrate index 0): no length, so each header is followed by the next.
constexpr uint32_t kFreeFormat = 0xFFFB0000u;

class MP3InfoTest : public TempHomeTest
{
protected:
    // Returns the path of the file written. With the default name, each call replaces the file of
    // the call before, so a test reads one file before it writes the next. The checks are EXPECT
    // and not ASSERT because ASSERT cannot be used in a function that returns a value.
    wxString Write(const std::string& bytes, const wxString& name = wxT("track.mp3"))
    {
        const wxString path = m_home.Join(name);
        // Binary mode keeps the bytes as given, with no line end conversion.
        wxFFile file(path, wxT("wb"));
        EXPECT_TRUE(file.IsOpened());
        EXPECT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
        return path;
    }
};

TEST_F(MP3InfoTest, FrameWalkTable)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int frames, duration, bitrate, sampleRate, version, layer;
    };
    const std::string thousand = Frames(kMpeg1Layer3Header, kMpeg1Layer3FrameBytes, 1000);
    std::string mixed;
    // Five frames at 128 and five at 320 kbit/s give (5 x 128 + 5 x 320) / 10 = 224. Each frame
    // has the length its own bitrate calls for, or the walk would miss the next header.
    for (int i = 0; i < 10; ++i)
        mixed += Frames(i % 2 ? kMpeg1Layer3At320 : kMpeg1Layer3Header, i % 2 ? 1044 : 417, 1);
    // Durations are cut to whole seconds, so 2.61 becomes 2. The file of 0xFF bytes counts no
    // frame yet reports version 3 and layer 1, the values held in the refused header. The tag with
    // a footer puts 10 + 300 + 10 = 320 bytes before the first frame. A tag size that runs past
    // the end, or has a high bit set as in 0x80, leaves every field at zero. "TAG" before a header
    // shows that the walk does not search ahead for a frame.
    const Case cases[] = {
        // 1000 x 417 x 8 / 128000 = 26.06 seconds.
        {"thousand frames", thousand, 1000, 26, 128, 44100, 3, 3},
        // The header of the cut frame was read; then fewer than 4 bytes are left.
        {"truncated last frame", thousand.substr(0, thousand.size() - 300), 1000, 26, 128, 44100, 3, 3},
        {"a header and no more", HeaderBytes(kMpeg1Layer3Header), 1, 0, 128, 44100, 3, 3},
        {"two bytes short of a header", thousand.substr(0, 417 * 999 + 2), 999, 26, 128, 44100, 3, 3},
        {"all 0xFF", std::string(5000, '\xFF'), 0, 0, 0, 0, 3, 1},
        {"bitrate index 15 ends the walk",
         Frames(kMpeg1Layer3Header, 417, 5) + Frames(kBadBitrate, 417, 5), 5, 0, 128, 44100, 3, 3},
        {"garbage after the frames", Frames(kMpeg1Layer3Header, 417, 3) + "garbage", 3, 0, 128, 44100, 3, 3},
        // 100 x 209 x 8 / 64000 = 2.61 seconds.
        {"MPEG-2 Layer III, padded", Frames(kMpeg2Layer3Padded, 209, 100), 100, 2, 64, 22050, 2, 3},
        // 200 x 576 x 8 / 384000 = 2.4 seconds.
        {"MPEG-1 Layer I", Frames(kMpeg1Layer1, 576, 200), 200, 2, 384, 32000, 3, 1},
        {"average of 128 and 320", mixed, 10, 0, 224, 44100, 3, 3},
        {"free format steps header by header", Frames(kFreeFormat, 4, 50), 50, 0, 0, 44100, 3, 3},
        {"ID3v2 tag skipped", Id3v2Tag(300) + Frames(kMpeg1Layer3Header, 417, 10), 10, 0, 128, 44100, 3, 3},
        {"ID3v2 tag with footer", Id3v2Tag(300, 0x10) + std::string(10, '\0') +
                                      Frames(kMpeg1Layer3Header, 417, 10), 10, 0, 128, 44100, 3, 3},
        {"ID3v2 size past the end", Id3v2Tag(5000).substr(0, 10) + Frames(kMpeg1Layer3Header, 417, 2),
         0, 0, 0, 0, 0, 0},
        {"ID3v2 size not syncsafe",
         std::string("ID3\x03\x00\x00\x00\x00\x80\x00", 10) + Frames(kMpeg1Layer3Header, 417, 2),
         0, 0, 0, 0, 0, 0},
        {"under 128 bytes", std::string("TAG") + HeaderBytes(kMpeg1Layer3Header), 0, 0, 0, 0, 0, 0},
        {"empty", std::string(), 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SyMP3Info info;
        // Read succeeds even for an empty file or one without frames; what was found is told by
        // the flags.
        ASSERT_TRUE(info.Read(Write(c.bytes)));
        EXPECT_EQ(info.GetFrameCount(), c.frames);
        EXPECT_EQ(info.GetDuration(), c.duration);
        EXPECT_EQ(info.GetBitrate(), c.bitrate);
        EXPECT_EQ(info.GetSampleRate(), c.sampleRate);
        EXPECT_EQ(info.GetVersion(), c.version);
        EXPECT_EQ(info.GetLayer(), c.layer);
        EXPECT_EQ(info.GetFlags() & SyMP3Info::FoundFrames, c.frames > 0 ? SyMP3Info::FoundFrames : 0);
        EXPECT_EQ(info.GetFlags() & SyMP3Info::FoundTag, 0);
    }
}

TEST_F(MP3InfoTest, HeaderFieldsComeFromTheFrames)
{
    // Joint stereo, copyright, original, emphasis 1 on the last frame; CRC protection on the first.
    const std::string bytes = Frames(0xFFFA9000u, 417, 1) + Frames(0xFFFB904Du, 417, 1);
    SyMP3Info info(Write(bytes));
    EXPECT_EQ(info.GetFrameCount(), 2);
    EXPECT_FALSE(info.GetProtectionBit());
    EXPECT_EQ(info.GetChannelMode(), 1);
    EXPECT_TRUE(info.GetCopyright());
    EXPECT_TRUE(info.GetOriginal());
    EXPECT_EQ(info.GetEmphasis(), 1);
}

TEST_F(MP3InfoTest, Id3v1Layouts)
{
    struct Case
    {
        const char* name;
        Id3v1Fields fields;
        const wchar_t* comment;
        int track;
    };
    // A negative track selects the 1.0 layout, for which the reader reports track 0. Track 255
    // guards against reading byte 126 as a signed char, which would give -1, and its 28 characters
    // fill the comment right up to the zero byte.
    const Case cases[] = {
        {"1.0: the comment fills 30 bytes", {"T", "A", "B", "1999", std::string(30, 'c'), -1, 17},
         L"cccccccccccccccccccccccccccccc", 0},
        {"1.1: byte 126 is the track", {"T", "A", "B", "1999", "A comment", 7, 17}, L"A comment", 7},
        {"1.1: track 255", {"T", "A", "B", "1999", std::string(28, 'c'), 255, 17},
         L"cccccccccccccccccccccccccccc", 255},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The file is 3 x 417 + 128 = 1379 bytes long, with the tag in its last 128.
        SyMP3Info info(Write(Frames(kMpeg1Layer3Header, 417, 3) + Id3v1Tag(c.fields)));
        EXPECT_EQ(info.GetFlags(), SyMP3Info::FoundTag | SyMP3Info::FoundFrames);
        EXPECT_EQ(info.GetTitle(), wxT("T"));
        EXPECT_EQ(info.GetArtist(), wxT("A"));
        EXPECT_EQ(info.GetAlbum(), wxT("B"));
        EXPECT_EQ(info.GetYear(), wxT("1999"));
        EXPECT_EQ(info.GetComment(), wxString(c.comment));
        EXPECT_EQ(info.GetTrack(), c.track);
        EXPECT_EQ(info.GetGenre(), 17);
        // The tag after the frames ends the walk without being taken for one.
        EXPECT_EQ(info.GetFrameCount(), 3);
    }
}

TEST_F(MP3InfoTest, TagFieldsAreLatin1AndKeepTheirPadding)
{
    Id3v1Fields fields;
    // A full field has no zero byte to end it, so the reader must stop at 30 characters by itself.
    fields.title = std::string(30, 'x');
    // The byte E9 is an accented e in Latin-1, but followed by a space it is not valid UTF-8, so a
    // wrong decoding shows up here.
    fields.artist = "Caf\xE9 Ol\xE9";
    // Spaces are kept on both sides; the zeros that Field adds after them are not part of the
    // text.
    fields.album = "  Padded  ";
    fields.year = "20";
    SyMP3Info info(Write(Id3v1Tag(fields)));
    EXPECT_EQ(info.GetTitle(), wxString(30, 'x'));
    EXPECT_EQ(info.GetArtist(), wxString(L"Caf\u00E9 Ol\u00E9"));
    EXPECT_EQ(info.GetAlbum(), wxT("  Padded  "));
    EXPECT_EQ(info.GetYear(), wxT("20"));
    EXPECT_EQ(info.GetComment(), wxString());
    EXPECT_EQ(info.GetGenre(), 255);
    // Exactly 128 bytes: a tag and no frames.
    EXPECT_EQ(info.GetFlags(), SyMP3Info::FoundTag);
}

TEST_F(MP3InfoTest, MissingFileLeavesEverythingCleared)
{
    // A first successful read fills the fields, so that the failed read below has something to
    // clear.
    SyMP3Info info(Write(Frames(kMpeg1Layer3Header, 417, 3) + Id3v1Tag({"T", "A", "B", "1999", "", 1, 0})));
    ASSERT_EQ(info.GetFrameCount(), 3);
    EXPECT_FALSE(info.Read(m_home.Join("missing.mp3")));
    EXPECT_EQ(info.GetFilename(), wxString());
    EXPECT_EQ(info.GetFlags(), 0);
    EXPECT_EQ(info.GetTitle(), wxString());
    EXPECT_EQ(info.GetTrack(), 0);
    EXPECT_EQ(info.GetGenre(), SyMP3Info::NoGenre);
    EXPECT_EQ(info.GetFrameCount(), 0);
    EXPECT_EQ(info.GetSampleRate(), 0);

    // An empty file opens, so its name is kept. The accent, the "#" and the "%20" must come back
    // unchanged, not treated as parts of a URL.
    const wxString path = Write(std::string(), wxString(L"caf\u00E9 #1 %20.mp3"));
    EXPECT_TRUE(info.Read(path));
    EXPECT_EQ(info.GetFilename(), path);
}

TEST(MP3InfoGenreTest, NamesAgreeWithLame)
{
    EXPECT_EQ(SyMP3Info::GetGenreName(0), wxT("Blues"));
    EXPECT_EQ(SyMP3Info::GetGenreName(147), wxT("SynthPop"));
    // Just past the last name, further out and below zero, the result is an empty string.
    for (int index : {148, 200, 255, -1})
        EXPECT_EQ(SyMP3Info::GetGenreName(index), wxString()) << index;

    // lame prints its list, " 12 Name" a line, on its error stream.
    wxArrayString output;
    wxArrayString errors;
    // The call waits for lame to finish and returns its exit code, or -1 if it could not be
    // started.
    ASSERT_EQ(wxExecute(wxT("lame --genre-list"), output, errors, wxEXEC_NODISABLE), 0);
    std::map<long, wxString> listed;
    for (const wxString& line : errors)
    {
        wxString name;
        long index = -1;
        // " 12 Name" is stripped and split at its first space into "12" and "Name". A line that
        // does not begin with a number is passed over.
        if (line.Strip(wxString::both).BeforeFirst(' ', &name).ToLong(&index))
            listed[index] = name;
    }
    // Checked before the names, so that a short or unreadable list cannot pass with only a few
    // comparisons.
    ASSERT_EQ(listed.size(), size_t(SyMP3Info::GenreCount));
    for (const auto& [index, name] : listed)
        EXPECT_EQ(SyMP3Info::GetGenreName(int(index)), name) << index;
}

TEST_F(MP3InfoTest, FileMadeBySoxAndLame)
{
    const wxString mp3 = m_home.Join("tone.mp3");
    ASSERT_TRUE(MakeToneMp3(mp3, 2, {wxT("--tt"), wxT("Song"), wxT("--ta"), wxT("Singer"), wxT("--tl"),
                                     wxT("Record"), wxT("--ty"), wxT("2001"), wxT("--tc"), wxT("Notes"),
                                     wxT("--tn"), wxT("4"), wxT("--tg"), wxT("Jazz")}));

    // lame puts an ID3v2 tag first, which the walk steps over.
    SyMP3Info info(mp3);
    EXPECT_EQ(info.GetFlags(), SyMP3Info::FoundTag | SyMP3Info::FoundFrames);
    EXPECT_EQ(info.GetVersion(), 3);
    EXPECT_EQ(info.GetLayer(), 3);
    EXPECT_EQ(info.GetSampleRate(), 44100);
    EXPECT_EQ(info.GetBitrate(), 128);
    EXPECT_EQ(info.GetDuration(), 2);
    // Mode 3 is a single channel.
    EXPECT_EQ(info.GetChannelMode(), 3);
    // A frame of MPEG-1 Layer III holds 1152 samples, so two seconds need 2 x 44100 / 1152 = 76.6,
    // that is at least 77 frames.
    EXPECT_GT(info.GetFrameCount(), 76);
    EXPECT_EQ(info.GetTitle(), wxT("Song"));
    EXPECT_EQ(info.GetArtist(), wxT("Singer"));
    EXPECT_EQ(info.GetAlbum(), wxT("Record"));
    EXPECT_EQ(info.GetYear(), wxT("2001"));
    EXPECT_EQ(info.GetComment(), wxT("Notes"));
    EXPECT_EQ(info.GetTrack(), 4);
    // Jazz has index 8 in the ID3 version 1 genre list.
    EXPECT_EQ(info.GetGenre(), 8);
}
} // namespace
