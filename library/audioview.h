#pragma once

#include "library/resourceref.h"

class SyAudioResource;
class SyMediaCtrlPanel;

// The media page "Media", shared by every audio view, playing the album that is the view's
// resource; album and track details go to the summary page.
class SyAudioView : public SyResourceView
{
public:
    bool Activate(SyViewManager* viewManager, SyResource* resource) override;
    bool Deactivate(SyViewManager* viewManager) override { return true; }
    bool CreateWindow(SyViewManager* viewManager) override;
    bool Uninitialize(SyViewManager* viewManager) override { return true; }

    // The view's resource while it is an album the library still holds.
    SyAudioResource* GetAlbum() const;
    SyMediaCtrlPanel* GetMediaPanel() const;
    // Puts the album's tracks on the panel, unless the panel already lists exactly them.
    void UpdatePlaylist();

    // The track's row: pauses or resumes it when it is current and not stopped, else plays it
    // alone; a track not listed only stops what plays.
    bool PlayTrack(SyResource* track);
    bool Stop();
    bool PlayAll();
    bool NextTrack();
    bool PreviousTrack();
    // The resource's non-empty properties, one "name: value" a line, on the summary page.
    bool ShowDetails(SyResource* resource);

private:
    // The media page brought back when another page is up, and its panel.
    SyMediaCtrlPanel* ShowPanel();

    wxDECLARE_DYNAMIC_CLASS(SyAudioView);
};
