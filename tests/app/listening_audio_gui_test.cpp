// What a listener hears on the audio road: albums and tracks in the library menus, played through
// the real media control, with real keys in the menu list of the running application.
#include "tests/app/listening.h"

#include "core/fileutils.h"
#include "library/audioview.h"
#include "library/mediactrlpanel.h"
#include "menuitems/kindof.h"
#include "tests/library/messageanswers.h"
#include "tests/library/tonemp3.h"

#include <wx/ffile.h>
#include <wx/filename.h>

namespace
{
class ListeningToAudio : public Listening
{
protected:
    // A folder of tagged tone MP3s, one album.
    void MakeAlbum(const wxString& album, const std::vector<wxString>& titles, double seconds)
    {
        ASSERT_TRUE(wxFileName::Mkdir(m_home.Join(album), 0700));
        for (size_t i = 0; i < titles.size(); ++i)
        {
            const wxString number = wxString::Format("%zu", i + 1);
            ASSERT_TRUE(MakeToneMp3(TrackPath(album, i), seconds,
                                    {"--tt", titles[i], "--tl", album, "--tn", number}));
        }
    }

    // Starts with the albums' folders added to the library.
    void StartWithAlbums(const std::vector<wxString>& albums)
    {
        StartFocused();
        for (const wxString& album : albums)
            ASSERT_TRUE(App().GetResourceLibrary().AddFolder(m_home.Join(album), false, true));
    }

    wxString TrackPath(const wxString& album, size_t index)
    {
        return AppendPath(m_home.Join(album), wxString::Format("track%zu.mp3", index + 1));
    }

    SyMediaCtrlPanel* Panel()
    {
        auto* view = KindOf<SyAudioView>(App().GetViewManager().FindView(wxCLASSINFO(SyAudioView)));
        return view ? view->GetMediaPanel() : nullptr;
    }
};
} // namespace

TEST_F(ListeningToAudio, PlayAllStepsOverAFirstTrackWhoseFileIsGone)
{
    MakeAlbum("Waves", {"Gone", "Here"}, 1.0);
    StartWithAlbums({"Waves"});
    ASSERT_TRUE(wxRemoveFile(TrackPath("Waves", 0)));

    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Library - all items;"));
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Waves;"));
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Activating 1, Play All."));
    EXPECT_TRUE(RunLoopUntil([&] { return Panel() && Panel()->IsPlaying(); }, 3000));
    ASSERT_TRUE(Panel());
    EXPECT_EQ(Panel()->GetCurrentTrack(), 1);
}

TEST_F(ListeningToAudio, PlayOnAnotherAlbumsFirstTrackPlaysItInsteadOfPausingWhatPlays)
{
    MakeAlbum("Brooks", {"Brook"}, 5.0);
    MakeAlbum("Rivers", {"River"}, 5.0);
    StartWithAlbums({"Brooks", "Rivers"});

    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Library - all items;"));
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Brooks;"));
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Activating 1, Play All."));
    ASSERT_TRUE(RunLoopUntil([&] { return Panel() && Panel()->IsPlaying(); }, 3000));

    // Another album opened while the first plays: its track's Play plays that track.
    ASSERT_TRUE(PressAndHear(WXK_ESCAPE, "Up to menu Library - all items;"));
    ASSERT_TRUE(PressAndHear(WXK_DOWN, "Selecting 2, Rivers."));
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Rivers;"));
    ASSERT_TRUE(PressAndHear(WXK_END, "Selecting 7, River."));
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu River;"));
    ASSERT_TRUE(Panel()->IsPlaying()) << "the first album's track ended before the test could go on";
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Activating 1, Play."));
    EXPECT_TRUE(RunLoopUntil(
        [&] { return Panel()->IsPlaying() && Panel()->GetLoadedFile() == TrackPath("Rivers", 0); }, 3000))
        << "loaded " << Panel()->GetLoadedFile() << (Panel()->IsPaused() ? ", paused" : "");
}

TEST_F(ListeningToAudio, PlayAllGoesOnToTheNextTrackWithoutTakingTheFocusFromTheButtons)
{
    MakeAlbum("Rain", {"Drizzle", "Shower"}, 1.0);
    StartWithAlbums({"Rain"});
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Library - all items;"));
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Rain;"));
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Activating 1, Play All."));
    ASSERT_TRUE(RunLoopUntil([&] { return Panel() && Panel()->IsPlaying(); }, 3000));

    // The user waits on the play or pause button while the first track ends and the next begins.
    wxWindow* playPause = Panel()->FindWindow(ID_MEDIA_PLAY_PAUSE);
    ASSERT_TRUE(FocusFor(playPause));
    const size_t from = MainTexts().size();
    ASSERT_TRUE(RunLoopUntil([&] { return Panel()->GetCurrentTrack() == 1 && Panel()->IsPlaying(); }, 4000));
    RunLoopFor(300);
    EXPECT_EQ(wxWindow::FindFocus(), playPause);
    EXPECT_FALSE(SaidSince(from).Contains("not available")) << SaidSince(from);
}

TEST_F(ListeningToAudio, AFileThePlayerCannotPlayIsApologisedForAtOnce)
{
    MakeAlbum("Static", {"Hiss"}, 0.3);
    StartWithAlbums({"Static"});
    // Spoilt after scanning: the player takes it and stops without ever playing it.
    wxFFile spoilt(TrackPath("Static", 0), "wb");
    ASSERT_TRUE(spoilt.Write(wxString('x', 4000)) && spoilt.Close());

    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Library - all items;"));
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Static;"));
    // The bound would say it a minute on: the player's own stop says it now.
    Panel()->SetLoadTimeout(60000);
    MessageAnswers answers;
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Activating 1, Play All."));
    EXPECT_TRUE(RunLoopUntil([&] { return !answers.messages.empty(); }, 3000));
    EXPECT_EQ(answers.messages, std::vector<wxString>{"Message: Sorry, couldn't play this file."});
    EXPECT_FALSE(Panel()->IsLoading());
}
