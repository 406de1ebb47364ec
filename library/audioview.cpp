/*
 * Plays an album on the media page and puts album or track details on the summary page. Activation
 * finds or makes the media page and hands its panel the album if the panel lists anything else.
 * The playback methods first bring the page back through ShowPanel and then drive the panel, which
 * holds the playlist, the current track and the playing state. Because that panel is shared, what
 * is playing may come from an album opened earlier.
 */
#include "library/audioview.h"

#include "core/pagerctrl.h"
#include "core/viewmanager.h"
#include "library/audioresource.h"
#include "library/mediactrlpanel.h"
#include "menuitems/kindof.h"
#include "selfvoicing/summaryview.h"

wxIMPLEMENT_DYNAMIC_CLASS(SyAudioView, SyResourceView);

namespace
{
// Whether the panel lists exactly the album's tracks, in order.
bool ListsAlbum(const SyMediaCtrlPanel& panel, const SyResource& album)
{
    const SyResource& playlist = panel.GetPlaylist();
    if (playlist.GetChildCount() != album.GetChildCount())
        return false;
    for (size_t i = 0; i < album.GetChildCount(); ++i)
    {
        // Tracks are matched by file name, as in PlayTrack, so a changed title alone does not
        // reload the panel, while the same files in another order do.
        if (playlist.GetChild(i)->GetFilename() != album.GetChild(i)->GetFilename())
            return false;
    }
    return true;
}

void StopPlaying(SyMediaCtrlPanel& panel)
{
    // A track still loading would start playing after the stop.
    if (panel.IsPlaying() || panel.IsPaused() || panel.IsLoading())
        panel.Stop();
}
} // namespace

bool SyAudioView::Activate(SyViewManager* viewManager, SyResource* resource)
{
    CreateWindow(viewManager);
    SetResource(resource);
    // Without a view area there is no panel; the view still keeps the resource and reports
    // success.
    if (GetMediaPanel())
    {
        ShowWindow(viewManager);
        if (resource)
            UpdatePlaylist();
    }
    return true;
}

bool SyAudioView::CreateWindow(SyViewManager* viewManager)
{
    if (m_window)
        return true;
    SyPagerCtrl* pager = viewManager ? viewManager->GetViewPagerCtrl() : nullptr;
    if (!pager)
        return true;
    wxWindow* page = pager->GetPageByText(wxT("Media"));
    // A page with this title but of another class cannot serve as the panel, so a new one is added
    // instead.
    if (!page || !page->IsKindOf(wxCLASSINFO(SyMediaCtrlPanel)))
    {
        page = new SyMediaCtrlPanel(pager, wxID_ANY, wxDefaultPosition, wxSize(20, 20), wxTAB_TRAVERSAL);
        pager->AddPage(page, wxT("Media"), false);
    }
    m_window = page;
    return true;
}

SyAudioResource* SyAudioView::GetAlbum() const
{
    return KindOf<SyAudioResource>(GetLiveResource());
}

SyMediaCtrlPanel* SyAudioView::GetMediaPanel() const
{
    return KindOf<SyMediaCtrlPanel>(m_window);
}

void SyAudioView::UpdatePlaylist()
{
    SyMediaCtrlPanel* panel = GetMediaPanel();
    SyAudioResource* album = GetAlbum();
    // Showing the page again must not take the current track from what is playing.
    if (panel && album && !ListsAlbum(*panel, *album))
        panel->SetResource(album, true);
}

SyMediaCtrlPanel* SyAudioView::ShowPanel()
{
    // The page is shown before the panel is fetched, because activating the view is what can
    // create its window.
    EnsureShown();
    return GetMediaPanel();
}

// Acts as a toggle on the current track: with track 2 playing, choosing it pauses, choosing it
// again resumes, and after a stop it plays anew. Choosing track 3 instead stops track 2 and starts
// 3.
bool SyAudioView::PlayTrack(SyResource* track)
{
    SyMediaCtrlPanel* panel = ShowPanel();
    if (!panel)
        return false;
    const int index = track ? panel->FindTrack(track->GetFilename()) : -1;
    // Once another album came in, its current track is not what plays.
    if (index == -1 || index != panel->GetCurrentTrack() || !panel->IsCurrentTrackLoaded())
    {
        StopPlaying(*panel);
        if (index == -1)
            return true;
    }
    else if (panel->IsPlaying())
    {
        panel->Pause();
        return true;
    }
    else if (panel->IsPaused())
    {
        panel->Resume();
        return true;
    }
    // Reached by a newly chosen track or by the current one when it is neither playing nor paused.
    // Clearing the flag ends an earlier Play All, so playback does not run on to the next track.
    panel->SetPlayAll(false);
    panel->PlayTrack(index);
    return true;
}

bool SyAudioView::Stop()
{
    SyMediaCtrlPanel* panel = ShowPanel();
    if (panel)
        StopPlaying(*panel);
    return panel != nullptr;
}

// Begins again at track 0, even when Play All is already under way.
bool SyAudioView::PlayAll()
{
    SyMediaCtrlPanel* panel = ShowPanel();
    if (!panel)
        return false;
    StopPlaying(*panel);
    panel->SetPlayAll(true);
    // A first track whose file is gone is stepped over, as later ones are.
    if (!panel->PlayTrack(0))
        panel->ContinuePlayAll();
    return true;
}

bool SyAudioView::NextTrack()
{
    if (SyMediaCtrlPanel* panel = ShowPanel())
        panel->NextTrack();
    return true;
}

bool SyAudioView::PreviousTrack()
{
    if (SyMediaCtrlPanel* panel = ShowPanel())
        panel->PreviousTrack();
    return true;
}

bool SyAudioView::ShowDetails(SyResource* resource)
{
    SyViewManager* viewManager = GetViewManager();
    SyView* summary = viewManager ? viewManager->FindOrCreateView(wxCLASSINFO(SySummaryView)) : nullptr;
    if (!summary || !summary->IsKindOf(wxCLASSINFO(SySummaryView)))
        return true;
    // The page is shown before its text is set, so the details replace whatever the summary view
    // puts up when it is activated.
    viewManager->ShowView(summary, nullptr);
    wxString text;
    // A null resource skips the loop and leaves an empty page.
    for (int i = 0; resource && i < resource->GetPropertyCount(); ++i)
    {
        const SyProperty* property = resource->GetPropertyPtr(i);
        const wxString value = property->GetValue().MakeString();
        // A title "Blue", an empty genre and track position 3 give two lines, "Title: Blue" and
        // "Track position: 3".
        if (!value.empty())
            text += property->GetName() + wxT(": ") + value + wxT("\n");
    }
    summary->SetSummaryText(text);
    // Read out as the book view reads a book's details: a listener asked for them.
    summary->StopSpeech(SySpeechChannelAll);
    summary->SayOnChannel(SySpeechChannelContent, text, SySpeechFlagClearAll, SySpeechLevelReading);
    return true;
}
