/*
 * Groups audio files into album resources with track children. For a single file, CreateResource
 * builds an album of one track; for a folder's list, ProcessFiles collects albums by name, takes
 * the claimed files out of the list and passes the finished albums to the library. MP3 files are
 * described by SyMP3Info, the other types by file and folder names alone.
 */
#include "library/module_audio.h"

#include "core/fileutils.h"
#include "library/audioactivators.h"
#include "library/audioresource.h"
#include "library/mp3info.h"
#include "library/resourcelibrary.h"

#include <wx/filename.h>

#include <memory>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(SyAudioModule, SyModule);

namespace
{
bool IsOtherAudioExtension(const wxString& extension)
{
    return extension == wxT("wav") || extension == wxT("wmv") || extension == wxT("ogg") ||
           extension == wxT("aac");
}

wxString LowerExtension(const wxString& path)
{
    return GetFileExtension(path).Lower();
}

// A track that knows only its file.
SyAudioResource* NewFileTrack(const wxString& path)
{
    auto* track = new SyAudioResource;
    track->SetFilename(path);
    track->SetProperty(wxT("Title"), wxFileName(path).GetFullName());
    return track;
}
} // namespace

bool SyAudioModule::CanHandleFile(const wxString& path)
{
    SyResourceLibrary* library = GetLibrary();
    const wxString extension = LowerExtension(path);
    // The settings are asked with the lower-case extension, so "A.MP3" and "a.mp3" get the same
    // answer.
    return library && library->GetSettings().m_supportedFiles.IsEnabled(extension) &&
           (extension == wxT("mp3") || IsOtherAudioExtension(extension));
}

SyResource* SyAudioModule::CreateResource(const wxString& path)
{
    auto album = std::make_unique<SyAudioResource>();
    // No tags are read for these types, so album and track both take the file name as their title.
    if (LowerExtension(path) != wxT("mp3"))
    {
        album->SetProperty(wxT("Title"), wxFileName(path).GetFullName());
        album->AddChild(NewFileTrack(path));
        return album.release();
    }

    const SyMP3Info info(path);
    album->SetAlbumProperties(info);
    const wxString albumTag = info.GetAlbum();
    const wxString titleTag = info.GetTitle();
    // Album "Live" and title "Intro" give "Live - Intro". With one of them missing the other
    // stands alone, and with both missing the title is empty.
    if (!albumTag.empty() && !titleTag.empty())
        album->SetProperty(wxT("Title"), albumTag + wxT(" - ") + titleTag);
    else
        album->SetProperty(wxT("Title"), albumTag.empty() ? titleTag : albumTag);

    auto* track = new SyAudioResource;
    track->SetTrackProperties(info);
    // Set after the tag properties, so that the track names this path even if the file could not
    // be opened and info is blank.
    track->SetFilename(path);
    album->AddChild(track);
    return album.release();
}

bool SyAudioModule::ProcessFiles(SyResourceLibrary* library, wxArrayString& files, bool onlyNew)
{
    // Album names compare case-sensitively: tags differing in case make two albums.
    wxArrayString names;
    // Runs parallel to names: an album sits at the same index as its name, so both arrays must
    // grow together.
    std::vector<std::unique_ptr<SyAudioResource>> albums;
    // The track joins the album of that name; the first track's file fills a new album.
    auto addTrack = [&](const wxString& name, SyAudioResource* track, const auto& fillAlbum) {
        // Album names A, B, A give indices 0, 1 and 0, and fillAlbum runs for the first two only.
        // MP3 tags and folder names share this lookup, so an MP3 tagged "Live" and a WAV in a
        // folder "Live" land in the same album.
        int index = names.Index(name, true);
        if (index == wxNOT_FOUND)
        {
            names.push_back(name);
            albums.push_back(std::make_unique<SyAudioResource>());
            fillAlbum(*albums.back());
            index = int(albums.size()) - 1;
        }
        albums[size_t(index)]->AddChild(track);
    };

    size_t i = 0;
    while (i < files.size())
    {
        const wxString path = files[i];
        const wxString extension = LowerExtension(path);
        bool claimed = false;
        if (extension == wxT("mp3"))
        {
            const SyMP3Info info(path);
            const wxString name = info.GetAlbum();
            // An MP3 without an album tag has nothing to be grouped by and stays in files.
            if (!name.empty())
            {
                auto* track = new SyAudioResource;
                track->SetTrackProperties(info);
                addTrack(name, track, [&](SyAudioResource& album) { album.SetAlbumProperties(info); });
                claimed = true;
            }
        }
        else if (IsOtherAudioExtension(extension))
        {
            // Only the innermost folder counts: "/music/Live/a.wav" goes to the album "Live". A
            // file without a folder in its path is left in files.
            const wxArrayString folders = wxFileName(path).GetDirs();
            const wxString name = folders.empty() ? wxString() : folders.Last();
            if (!name.empty())
            {
                addTrack(name, NewFileTrack(path), [&](SyAudioResource& album) {
                    album.SetFilename(path);
                    album.SetProperty(wxT("Title"), name);
                });
                claimed = true;
            }
        }
        // After a removal the next file has moved into slot i, so the index advances only past
        // files that stay.
        if (claimed)
            files.RemoveAt(i);
        else
            ++i;
    }

    for (auto& album : albums)
    {
        // An album whose first track is already in the library is dropped whole.
        SyResource* first = album->GetChild(0);
        // release passes the album on to the library; one that is dropped is freed together with
        // the vector.
        if (!onlyNew || (first && library->FindByFilename(first->GetFilename()) == -1))
            library->AddResource(album.release());
    }
    // Released albums leave null pointers behind, so the vector keeps its size. The result
    // therefore says that files were claimed, even when no album was added.
    return !albums.empty();
}

SyActivator* SyAudioModule::CreateActivator(SyResourceLibrary* library, SyResource* resource)
{
    if (!resource || !resource->IsKindOf(wxCLASSINFO(SyAudioResource)))
        return nullptr;
    return new SyAudioResourceActivator(library, resource);
}
