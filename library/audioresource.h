#pragma once

#include "library/resource.h"

class SyMP3Info;

// An audio album, or one of its tracks: an album is an audio resource with children, a track
// one without.
class SyAudioResource : public SyResource
{
public:
    SyAudioResource* Clone() const override;

    // From the tags of the album's first file: "Filename", "Author", "Genre", "Creation date",
    // "Description", then "Title" (the album tag, or the title tag when that is empty).
    void SetAlbumProperties(const SyMP3Info& info);
    // "Filename", "Author", "Genre", "Title", "Creation date", "Description" and
    // "Track position" (0 when the tag has no track number).
    void SetTrackProperties(const SyMP3Info& info);

    wxDECLARE_DYNAMIC_CLASS(SyAudioResource);
};
