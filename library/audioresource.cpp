/*
 * Copies the tags read from an MP3 file into a resource's named properties, one set for an album
 * and another for a track, and clones such resources.
 */
#include "library/audioresource.h"

#include "library/mp3info.h"

wxIMPLEMENT_DYNAMIC_CLASS(SyAudioResource, SyResource);

SyAudioResource* SyAudioResource::Clone() const
{
    auto* copy = new SyAudioResource;
    copy->Copy(*this);
    return copy;
}

void SyAudioResource::SetAlbumProperties(const SyMP3Info& info)
{
    // SyAudioView::ShowDetails lists properties by index, so the order of these calls can show in
    // the details text.
    SetProperty(wxT("Filename"), info.GetFilename());
    SetProperty(wxT("Author"), info.GetArtist());
    SetProperty(wxT("Genre"), SyMP3Info::GetGenreName(info.GetGenre()));
    SetProperty(wxT("Creation date"), info.GetYear());
    SetProperty(wxT("Description"), info.GetComment());
    SetProperty(wxT("Title"), info.GetAlbum().empty() ? info.GetTitle() : info.GetAlbum());
}

void SyAudioResource::SetTrackProperties(const SyMP3Info& info)
{
    SetProperty(wxT("Filename"), info.GetFilename());
    SetProperty(wxT("Author"), info.GetArtist());
    SetProperty(wxT("Genre"), SyMP3Info::GetGenreName(info.GetGenre()));
    // An empty title stays empty here; TrackLabel supplies the placeholder when the menu is built.
    SetProperty(wxT("Title"), info.GetTitle());
    SetProperty(wxT("Creation date"), info.GetYear());
    SetProperty(wxT("Description"), info.GetComment());
    SetProperty(wxT("Track position"), static_cast<long>(info.GetTrack()));
}
