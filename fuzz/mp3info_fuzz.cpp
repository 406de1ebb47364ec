// Reads each input as an MP3 file: the frame walk and the tag reader must end, and what they
// report must hold together.
#include "library/mp3info.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
wxString g_path;

void RemoveInput()
{
    wxRemoveFile(g_path);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer initializer;
    wxLog::EnableLogging(false);
    // This creates the file as well as naming it; every run then overwrites the same file.
    g_path = wxFileName::CreateTempFileName(wxT("mp3fuzz"));
    if (g_path.empty())
        abort();
    // Registered after the initializer is built, so at exit the file is removed before wxWidgets
    // shuts down.
    atexit(RemoveInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        // Opening with "wb" drops the previous input, and the block closes the file so that Read
        // finds all bytes written.
        wxFFile file(g_path, wxT("wb"));
        if (!file.IsOpened() || file.Write(data, size) != size)
            abort();
    }
    SyMP3Info info;
    if (!info.Read(g_path) || info.GetFilename() != g_path)
        abort();
    const bool frames = info.GetFlags() & SyMP3Info::FoundFrames;
    // The flag and the count must agree: a set flag with 0 frames aborts, and so does a clear flag
    // with 1.
    if (frames != (info.GetFrameCount() > 0) || info.GetFrameCount() < 0 || info.GetDuration() < 0 ||
        info.GetBitrate() < 0 || info.GetBitrate() > 448)
        abort();
    if (frames && (info.GetSampleRate() < 8000 || info.GetSampleRate() > 48000))
        abort();
    const bool tag = info.GetFlags() & SyMP3Info::FoundTag;
    if (!tag && (!info.GetTitle().empty() || info.GetGenre() != SyMP3Info::NoGenre))
        abort();
    // The limits are the ID3v1 field widths, with track and genre one byte each.
    if (info.GetTitle().length() > 30 || info.GetComment().length() > 30 || info.GetYear().length() > 4 ||
        info.GetTrack() < 0 || info.GetTrack() > 255 || info.GetGenre() < 0 || info.GetGenre() > 255)
        abort();
    // Genre GenreCount - 1 must have a name, GenreCount must not.
    const wxString genre = SyMP3Info::GetGenreName(info.GetGenre());
    if (genre.empty() != (info.GetGenre() >= SyMP3Info::GenreCount))
        abort();
    return 0;
}
