/*
 * Tests the audio view directly, without menus, over an album of three small files and a fake
 * player. The fixture shows the album through the view manager, which creates the media panel and
 * with it the player that the tests inspect. Commands go to the view, and their effect is read
 * from the panel's state, from the files the player was told to load and from the page on top.
 * State changes arrive through the event loop, so most commands are followed by a wait.
 */
#include "library/audioview.h"

#include "core/pagerctrl.h"
#include "library/audioresource.h"
#include "library/mediactrlpanel.h"
#include "menuitems/kindof.h"
#include "selfvoicing/summaryview.h"
#include "selfvoicing/summaryviewpanel.h"
#include "selfvoicing/textctrl.h"
#include "tests/library/fakemediaplayer.h"
#include "tests/selfvoicing/speechfixture.h"
#include "tests/support/menupanelframe.h"
#include "tests/support/temphome.h"

#include <wx/ffile.h>

namespace
{
// Each test starts with the Media page open, three tracks listed and nothing told to play. The
// fatal assertions in SetUp keep a test body from running with a null view or panel.
class AudioViewTest : public SpeechFixture
{
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        m_wired = CreateMenuPanelFrame(*m_viewManager, "Audio");
        for (const wchar_t* name : {L"one.mp3", L"two.mp3", L"three.mp3"})
        {
            const wxString path = m_home.Join(name);
            wxFFile(path, wxT("w")).Write(wxT("audio"));
            auto* track = new SyAudioResource;
            track->SetFilename(path);
            track->SetProperty(wxT("Title"), name);
            m_album.AddChild(track);
        }
        m_view = KindOf<SyAudioView>(m_viewManager->FindOrCreateView(wxCLASSINFO(SyAudioView)));
        ASSERT_TRUE(m_view);
        ASSERT_TRUE(m_viewManager->ShowView(m_view, &m_album));
        ASSERT_TRUE(m_view->GetMediaPanel());
        // Only valid after ShowView, since the player comes into being with the media panel.
        m_player = m_fakes.Last();
    }

    SyPagerCtrl* Pager() const { return m_viewManager->GetViewPagerCtrl(); }
    SyMediaCtrlPanel* Panel() const { return m_view->GetMediaPanel(); }
    SyResource* Track(size_t index) { return m_album.GetChild(index); }
    wxString CurrentPageText() const { return Pager()->GetPageText(size_t(Pager()->GetSelection())); }

    // Both flags must match at once: paused is not playing with paused set, and stopped is
    // neither.
    bool WaitFor(bool playing, bool paused)
    {
        return RunLoopUntil([&] { return Panel()->IsPlaying() == playing && Panel()->IsPaused() == paused; });
    }

    TempHome m_home;
    ScopedFakeMediaPlayer m_fakes;
    SyAudioResource m_album;
    MenuPanelFrame m_wired{};
    SyAudioView* m_view = nullptr;
    FakeMediaPlayer* m_player = nullptr;
};

TEST_F(AudioViewTest, OneMediaPageServesEveryAudioView)
{
    EXPECT_EQ(CurrentPageText(), wxT("Media"));
    EXPECT_EQ(m_view->GetAlbum(), &m_album);
    EXPECT_EQ(Panel()->GetPlaylist().GetChildCount(), 3u);
    const size_t pages = Pager()->GetPageCount();

    // A second view on the same manager must find the existing page. The unchanged page count
    // shows that no second one was added.
    SyAudioView another;
    another.SetViewManager(m_viewManager.get());
    SyAudioResource otherAlbum;
    EXPECT_TRUE(another.Activate(m_viewManager.get(), &otherAlbum));
    EXPECT_EQ(another.GetMediaPanel(), Panel());
    EXPECT_EQ(Pager()->GetPageCount(), pages);
    EXPECT_EQ(Panel()->GetPlaylist().GetChildCount(), 0u) << "the other album's tracks";

    // Without a pager there is no panel, and the commands that need one say so.
    SyAudioView detached;
    EXPECT_TRUE(detached.Activate(nullptr, &m_album));
    EXPECT_FALSE(detached.GetMediaPanel());
    EXPECT_FALSE(detached.PlayTrack(Track(0)));
    EXPECT_FALSE(detached.PlayAll());
    EXPECT_FALSE(detached.Stop());
    // Unlike the three commands above, stepping to the next track reports success even when there
    // is no panel.
    EXPECT_TRUE(detached.NextTrack());
}

TEST_F(AudioViewTest, PlayOnATrackPausesResumesAndRestartsIt)
{
    ASSERT_TRUE(m_view->PlayAll());
    ASSERT_TRUE(WaitFor(true, false));
    EXPECT_TRUE(Panel()->GetPlayAll());

    // Another track plays alone.
    ASSERT_TRUE(m_view->PlayTrack(Track(1)));
    ASSERT_TRUE(WaitFor(true, false));
    EXPECT_TRUE(m_player->IsLoaded(Track(1)->GetFilename()));
    EXPECT_FALSE(Panel()->GetPlayAll());

    ASSERT_TRUE(m_view->PlayTrack(Track(1)));
    ASSERT_TRUE(WaitFor(false, true)) << "the playing track pauses";
    ASSERT_TRUE(m_view->PlayTrack(Track(1)));
    ASSERT_TRUE(WaitFor(true, false)) << "and resumes";
    // Taken after the pause and resume, so the check below counts only the load caused by playing
    // after a stop: a stopped track is loaded anew, not resumed.
    const size_t loads = m_player->loaded.size();
    ASSERT_TRUE(m_view->Stop());
    ASSERT_TRUE(WaitFor(false, false));
    ASSERT_TRUE(m_view->PlayTrack(Track(1)));
    ASSERT_TRUE(WaitFor(true, false)) << "a stopped current track starts again";
    EXPECT_EQ(m_player->loaded.size(), loads + 1);

    // A track of no listed file only stops what plays.
    SyAudioResource stranger;
    stranger.SetFilename(m_home.Join("elsewhere.mp3"));
    ASSERT_TRUE(m_view->PlayTrack(&stranger));
    ASSERT_TRUE(WaitFor(false, false));
    EXPECT_EQ(m_player->loaded.size(), loads + 1);

    // The stranger did not move the position: the current track is still 1, so next gives 2 and
    // previous gives 1 again.
    ASSERT_TRUE(m_view->NextTrack());
    EXPECT_TRUE(m_player->IsLoaded(Track(2)->GetFilename()));
    ASSERT_TRUE(m_view->PreviousTrack());
    EXPECT_TRUE(m_player->IsLoaded(Track(1)->GetFilename()));

    // Stop before the player reports the track loaded: it does not start.
    ASSERT_TRUE(m_view->Stop());
    RunLoopFor(100);
    EXPECT_FALSE(Panel()->IsPlaying());
    EXPECT_FALSE(Panel()->IsLoading());
}

TEST_F(AudioViewTest, DetailsGoToTheSummaryPageInPropertyOrder)
{
    SyAudioResource track;
    track.SetProperty(wxT("Filename"), wxT("/music/song.mp3"));
    track.SetProperty(wxT("Author"), wxT("Singer"));
    // Empty texts like this one are left out of the summary, but the numeric 0 of the track
    // position is a value and is kept.
    track.SetProperty(wxT("Genre"), wxT(""));
    track.SetProperty(wxT("Title"), wxT("Song"));
    track.SetProperty(wxT("Creation date"), wxT("2001"));
    track.SetProperty(wxT("Description"), wxT(""));
    track.SetProperty(wxT("Track position"), 0L);
    RecordedSpeech::Clear();

    ASSERT_TRUE(m_view->ShowDetails(&track));
    EXPECT_EQ(CurrentPageText(), wxT("Summary"));
    auto* summary = KindOf<SySummaryViewPanel>(Pager()->GetCurrentPage());
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->GetTextCtrl()->GetValue(),
              wxT("Filename: /music/song.mp3\nAuthor: Singer\nTitle: Song\nCreation date: 2001\nTrack position: 0\n"));
    // Sends out the speech still waiting, so that the recorder holds it before the texts are
    // counted.
    Speech().FlushSpeech();
    const auto read = RecordedSpeech::TextsOf(&Speech().GetChannel(SySpeechChannelContent, false));
    ASSERT_EQ(read.size(), 1u) << "read out on the Content channel";
    EXPECT_NE(read[0].Find(wxT("Title: Song")), wxNOT_FOUND);
}

TEST_F(AudioViewTest, CommandsBringTheMediaPageBackWithoutLosingTheTrack)
{
    ASSERT_TRUE(m_view->PlayTrack(Track(1)));
    ASSERT_TRUE(WaitFor(true, false));
    // Puts the Summary page on top while track 1 goes on, so the next command has to bring the
    // media page back first.
    ASSERT_TRUE(m_view->ShowDetails(&m_album));
    EXPECT_EQ(CurrentPageText(), wxT("Summary"));

    // Showing the album again keeps the playlist and its current track.
    ASSERT_TRUE(m_view->NextTrack());
    EXPECT_EQ(CurrentPageText(), wxT("Media"));
    EXPECT_TRUE(m_player->IsLoaded(Track(2)->GetFilename()));
    // Going from 1 to 2 shows that the position was kept. Refilling the playlist on the way back
    // would have lost the current track.
    EXPECT_EQ(Panel()->GetCurrentTrack(), 2);
}
} // namespace
