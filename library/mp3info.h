#pragma once

#include <wx/string.h>

// What an MP3 file says about itself: its MPEG audio frame headers (duration, average bitrate
// and the header fields of its frames) and its ID3 version 1 tag. Made on the stack for one file.
class SyMP3Info
{
public:
    enum
    {
        FoundTag = 1,
        FoundFrames = 2
    };
    // Genre index of a tag without one.
    static constexpr int NoGenre = 255;
    static constexpr int GenreCount = 148;

    explicit SyMP3Info(const wxString& path = wxString());
    virtual ~SyMP3Info() = default;

    void Clear();
    // False when the file cannot be opened (everything stays cleared); true otherwise, whatever
    // was found in it.
    bool Read(const wxString& path);

    wxString GetFilename() const { return m_filename; }
    int GetFlags() const { return m_flags; }
    wxString GetArtist() const { return m_artist; }
    wxString GetTitle() const { return m_title; }
    wxString GetAlbum() const { return m_album; }
    wxString GetComment() const { return m_comment; }
    wxString GetYear() const { return m_year; }
    int GetTrack() const { return m_track; }
    int GetGenre() const { return m_genre; }
    int GetFrameCount() const { return m_frameCount; }
    int GetDuration() const { return m_duration; }
    int GetVersion() const { return m_version; }
    int GetLayer() const { return m_layer; }
    bool GetProtectionBit() const { return m_protectionBit; }
    int GetBitrate() const { return m_bitrate; }
    int GetSampleRate() const { return m_sampleRate; }
    int GetChannelMode() const { return m_channelMode; }
    int GetEmphasis() const { return m_emphasis; }
    bool GetCopyright() const { return m_copyright; }
    bool GetOriginal() const { return m_original; }

    // The ID3v1 genre name (with the Winamp extensions) for 0-147; empty for anything else.
    static wxString GetGenreName(int index);

private:
    class Source;
    void ReadFrames(Source& source);
    void ReadTag(Source& source);

    wxString m_filename;
    int m_flags;
    wxString m_artist;
    wxString m_title;
    wxString m_album;
    wxString m_comment;
    wxString m_year;
    int m_track;
    int m_genre;
    int m_frameCount;
    int m_duration;
    int m_version;
    int m_layer;
    bool m_protectionBit;
    int m_bitrate;
    int m_sampleRate;
    int m_channelMode;
    int m_emphasis;
    bool m_copyright;
    bool m_original;
};
