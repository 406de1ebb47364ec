/*
 * Tests the audio menus of the library from end to end: rows are activated as a user would, and
 * the checks look at the menu, the visible page, the media panel and a fake player. The path runs
 * from the home menu to the library's menu, an album's menu and a track's menu, with the view
 * manager switching between the Media and Summary pages. Playback is asynchronous, so steps that
 * depend on it wait in the event loop before going on. The later tests cover tagged files, the
 * choice of activator by the audio module, and clearing the library while a track plays.
 */
#include "library/audioactivators.h"

#include "core/pagerctrl.h"
#include "library/audioresource.h"
#include "library/audioview.h"
#include "library/mediactrlpanel.h"
#include "library/module_audio.h"
#include "menuitems/kindof.h"
#include "selfvoicing/summaryviewpanel.h"
#include "selfvoicing/textctrl.h"
#include "tests/library/fakemediaplayer.h"
#include "tests/library/librarypanel.h"
#include "tests/library/mp3bytes.h"
#include "tests/support/temphome.h"

#include <wx/ffile.h>
#include <wx/filename.h>

namespace
{
// Adds albums, navigation by row label and access to the media panel to the library menu fixture.
// The helpers look up the view, panel and player on every call, since these don't exist until an
// album has been opened.
class AudioMenuTest : public LibraryMenuTest
{
protected:
    // An album of tracks whose files exist; an empty title leaves the track untitled.
    SyAudioResource* AddAlbum(const wxString& title, std::initializer_list<const char*> trackTitles)
    {
        auto* album = new SyAudioResource;
        for (const char* trackTitle : trackTitles)
        {
            // The number is the count of tracks before this one is added, so the files of "Blue"
            // are "Blue 0.mp3", "Blue 1.mp3" and so on. The reset test counts on these names.
            const wxString path = m_home.Join(wxString::Format("%s %zu.mp3", title, album->GetChildCount()));
            wxFFile(path, wxT("w")).Write(wxT("audio"));
            auto* track = new SyAudioResource;
            track->SetFilename(path);
            if (*trackTitle)
                track->SetProperty(wxT("Title"), wxString::FromUTF8(trackTitle));
            album->AddChild(track);
        }
        return static_cast<SyAudioResource*>(Add(album, title));
    }

    // From the home menu into the library's menu, then into the row with that label.
    void OpenFromLibrary(const wxString& label)
    {
        // Skips the way through the home menu when the library's menu is already showing.
        // Otherwise row 0 of the home menu is taken to be the library, and Idle after each step
        // lets the menu change take effect.
        if (!ShowsMenu("Library - all items"))
        {
            m_controller->GoHome();
            Idle();
            Activate(0);
            Idle();
        }
        // A fatal assertion ends only this helper and not the calling test, so callers check the
        // open menu again themselves.
        ASSERT_TRUE(ShowsMenu("Library - all items"));
        ActivateLabel(label);
    }

    void ActivateLabel(const wxString& label)
    {
        for (size_t i = 0; i < Current()->GetCount(); ++i)
        {
            if (Current()->GetItem(i)->GetLabel() == label)
            {
                // Activating a row may replace the current menu, so the search has to stop here
                // and not look at Current() again. With equal labels the first row wins.
                Activate(long(i));
                Idle();
                return;
            }
        }
        ADD_FAILURE() << "no row " << label;
    }

    SyAudioView* AudioView() const
    {
        return KindOf<SyAudioView>(m_viewManager->FindView(wxCLASSINFO(SyAudioView)));
    }
    // Null until the audio view exists, so tests check it before their first use.
    SyMediaCtrlPanel* Panel() const { return AudioView() ? AudioView()->GetMediaPanel() : nullptr; }
    wxString CurrentPage() const
    {
        SyPagerCtrl* pager = m_viewManager->GetViewPagerCtrl();
        return pager->GetPageText(size_t(pager->GetSelection()));
    }
    wxString SummaryText() const
    {
        auto* page = KindOf<SySummaryViewPanel>(m_viewManager->GetViewPagerCtrl()->GetCurrentPage());
        // The fallback text makes a failed comparison say that another page was showing, instead
        // of crashing on a null page.
        return page ? page->GetTextCtrl()->GetValue() : wxString(wxT("(no summary page)"));
    }
    FakeMediaPlayer* Player() const { return m_fakes.Last(); }
    bool Loaded(const SyResource* album, size_t track) const
    {
        return Player() && Player()->IsLoaded(album->GetChild(track)->GetFilename());
    }
    // The two flags together name the state: true and false is playing, false and true is paused,
    // false and false is stopped. The panel must exist already, as it is used unchecked.
    bool WaitFor(bool playing, bool paused)
    {
        return RunLoopUntil([&] { return Panel()->IsPlaying() == playing && Panel()->IsPaused() == paused; });
    }

    TempHome m_home;
    // As a member it is in place before any test body runs, so the panel that the first album
    // opens gets a fake player.
    ScopedFakeMediaPlayer m_fakes;
};

TEST_F(AudioMenuTest, AnAlbumsMenuHoldsItsCommandsThenItsTracks)
{
    SyAudioResource* album = AddAlbum("Blue", {"", "Song"});
    // The untitled track gets a description, so the row's label and its description can be told
    // apart.
    album->GetChild(0)->SetProperty(wxT("Description"), wxT("The first one"));
    AddAlbum("Empty", {});
    ShowLibraryItem();
    OpenFromLibrary("Blue");

    ASSERT_TRUE(ShowsMenu("Blue"));
    EXPECT_EQ(Labels(), (std::vector<wxString>{"Play All", "Stop", "Previous Track", "Next Track",
                                               "Show Album Details", "Go Up", "<unknown>", "Song"}));
    const char* const descriptions[] = {"Plays all tracks", "Stops playing the current track",
                                        "Plays the previous track", "Plays the next track",
                                        "Shows details of this album"};
    // Covers the five command rows only. Row 5 is "Go Up", which is why the tracks are read at
    // rows 6 and 7.
    for (size_t i = 0; i < 5; ++i)
    {
        const SyMenuItem* item = Current()->GetItem(i);
        EXPECT_EQ(item->GetDescription(), descriptions[i]);
        EXPECT_EQ(item->GetStyle(), int(SyMenuStyleBold));
        const auto* data = KindOf<SyMenuItemResourceData>(item->GetData());
        ASSERT_TRUE(data);
        EXPECT_EQ(data->GetResource(), album);
        ASSERT_TRUE(KindOf<SyAudioResourceCommandActivator>(item->GetActivator()));
    }
    // The tracks: untitled, described by its description; titled, by its title.
    const SyMenuItem* first = Current()->GetItem(6);
    EXPECT_EQ(first->GetDescription(), "The first one");
    EXPECT_EQ(first->GetStyle(), 0);
    ASSERT_TRUE(first->GetSubMenu());
    EXPECT_EQ(first->GetSubMenu()->GetTitle(), "<unknown>");
    EXPECT_EQ(KindOf<SyMenuItemResourceData>(first->GetData())->GetResource(), album->GetChild(0));
    const SyMenuItem* song = Current()->GetItem(7);
    EXPECT_EQ(song->GetDescription(), "Song");
    ActivateLabel("Song");
    ASSERT_TRUE(ShowsMenu("Song"));
    EXPECT_EQ(Current()->GetDescription(), "Song");
    EXPECT_EQ(Labels(), (std::vector<wxString>{"Play", "Stop", "Show Track Details", "Go Up"}));
    EXPECT_EQ(Current()->GetItem(0)->GetDescription(), "Plays this track");
    EXPECT_EQ(Current()->GetItem(1)->GetDescription(), "Stops playing this track");
    EXPECT_EQ(Current()->GetItem(2)->GetDescription(), "Shows details of this track");
    EXPECT_EQ(KindOf<SyMenuItemResourceData>(Current()->GetItem(0)->GetData())->GetResource(), album->GetChild(1));

    // The media page came up with the album's tracks.
    EXPECT_EQ(CurrentPage(), "Media");
    ASSERT_TRUE(Panel());
    EXPECT_EQ(Panel()->GetPlaylist().GetChildCount(), 2u);

    // Up to the library's menu, the media page still up, and into another album.
    Escape();
    Idle();
    Escape();
    Idle();
    ASSERT_TRUE(ShowsMenu("Library - all items"));
    EXPECT_EQ(CurrentPage(), "Media");
    ActivateLabel("Empty");
    ASSERT_TRUE(ShowsMenu("Empty"));
    EXPECT_EQ(Labels(), (std::vector<wxString>{"Play All", "Stop", "Previous Track", "Next Track",
                                               "Show Album Details", "Go Up"}));
    // The page never went away, so an album without tracks must still empty the playlist that
    // "Blue" had filled.
    EXPECT_EQ(Panel()->GetPlaylist().GetChildCount(), 0u) << "the open album's tracks, not the last one's";
}

TEST_F(AudioMenuTest, TheCommandsPlayPauseStepAndDescribe)
{
    SyAudioResource* album = AddAlbum("Blue", {"One", "Two", "Three"});
    ShowLibraryItem();
    OpenFromLibrary("Blue");
    ASSERT_TRUE(ShowsMenu("Blue"));

    ActivateLabel("Play All");
    ASSERT_TRUE(WaitFor(true, false));
    EXPECT_TRUE(Loaded(album, 0));
    EXPECT_TRUE(Panel()->GetPlayAll());
    ActivateLabel("Next Track");
    // The load follows the command through the event loop, so it is waited for rather than checked
    // directly.
    ASSERT_TRUE(RunLoopUntil([&] { return Loaded(album, 1); }));
    ActivateLabel("Previous Track");
    ASSERT_TRUE(RunLoopUntil([&] { return Loaded(album, 0); }));
    // Makes sure the track is really playing again, so that the stop which follows acts on
    // playback and not on a load in progress.
    ASSERT_TRUE(WaitFor(true, false));
    ActivateLabel("Stop");
    ASSERT_TRUE(WaitFor(false, false));

    ActivateLabel("Show Album Details");
    EXPECT_EQ(CurrentPage(), "Summary");
    EXPECT_EQ(SummaryText(), "Title: Blue\n");
    EXPECT_TRUE(ShowsMenu("Blue")) << "the menu stays";

    // A track's Play plays it alone, then pauses and resumes it; its Stop stops it.
    ActivateLabel("Two");
    ASSERT_TRUE(ShowsMenu("Two"));
    // Opening a track's menu must not bring the media page forward; only Play does that, two lines
    // on.
    EXPECT_EQ(CurrentPage(), "Summary");
    ActivateLabel("Play");
    EXPECT_EQ(CurrentPage(), "Media");
    ASSERT_TRUE(WaitFor(true, false));
    EXPECT_TRUE(Loaded(album, 1));
    // Playing a single track must switch off the mode that Play All turned on, or the next track
    // would follow it.
    EXPECT_FALSE(Panel()->GetPlayAll());
    // The same row does three things by state: the first Play starts the track, this one pauses
    // it, and the next one resumes it.
    ActivateLabel("Play");
    ASSERT_TRUE(WaitFor(false, true));
    ActivateLabel("Play");
    ASSERT_TRUE(WaitFor(true, false));
    ActivateLabel("Show Track Details");
    EXPECT_EQ(SummaryText(), wxString::Format("Filename: %s\nTitle: Two\n", album->GetChild(1)->GetFilename()));
    ActivateLabel("Stop");
    ASSERT_TRUE(WaitFor(false, false));
    // Stop was given while the details were showing, so it also has to bring the media page back.
    EXPECT_EQ(CurrentPage(), "Media");

    // Back in the album's menu after the details, the media page returns.
    ActivateLabel("Show Track Details");
    EXPECT_EQ(CurrentPage(), "Summary");
    Escape();
    Idle();
    ASSERT_TRUE(ShowsMenu("Blue"));
    EXPECT_EQ(CurrentPage(), "Media");
}

TEST_F(AudioMenuTest, TrackDetailsFromATaggedFileComeInTheirOrder)
{
    const wxString folder = m_home.Join("Music");
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    const wxString path = folder + wxT("/song.mp3");
    // Three audio frames and then the tag, because an ID3v1 tag is read from the end of a file.
    const std::string bytes = Frames(kMpeg1Layer3Header, kMpeg1Layer3FrameBytes, 3) +
                              Id3v1Tag({"Song", "Singer", "Record", "2001", "", -1, 255});
    wxFFile(path, wxT("wb")).Write(bytes.data(), bytes.size());
    // Must be done before the scan, so that the scanner takes .mp3 files into account.
    m_library.GetSettings().m_supportedFiles.Add(wxT("mp3"), wxT("MP3 audio files"));
    ASSERT_TRUE(m_library.ScanFolder(folder, true, false));
    ShowLibraryItem();
    // The album is named after the tag's album field, not after the folder or the file.
    OpenFromLibrary("Record");
    ASSERT_TRUE(ShowsMenu("Record"));

    ActivateLabel("Show Album Details");
    // The date comes before the title for the album but after it for the track below. The text
    // follows the order of each resource's own properties, so the two expected strings can't be
    // built alike.
    EXPECT_EQ(SummaryText(),
              wxString::Format("Filename: %s\nAuthor: Singer\nCreation date: 2001\nTitle: Record\n", path));
    ActivateLabel("Song");
    ActivateLabel("Show Track Details");
    EXPECT_EQ(SummaryText(), wxString::Format("Filename: %s\nAuthor: Singer\nTitle: Song\nCreation date: 2001\n"
                                              "Track position: 0\n",
                                              path));
}

TEST_F(AudioMenuTest, TheModuleOffersTheAlbumActivatorOnlyForAudio)
{
    SyAudioResource* album = AddAlbum("Blue", {"One"});
    SyResource* file = Add(new SyFileResource, "Other");
    SyAudioModule module;
    // CreateActivator hands over a new object, which the unique_ptr deletes.
    std::unique_ptr<SyActivator> offered(module.CreateActivator(&m_library, album));
    ASSERT_TRUE(KindOf<SyAudioResourceActivator>(offered.get()));
    EXPECT_EQ(static_cast<SyAudioResourceActivator*>(offered.get())->GetResource(), album);
    EXPECT_EQ(static_cast<SyAudioResourceActivator*>(offered.get())->GetDelegate(), nullptr);
    // A resource that is not audio, or none at all, gives null, which leaves the resource to
    // others.
    EXPECT_EQ(module.CreateActivator(&m_library, file), nullptr);
    EXPECT_EQ(module.CreateActivator(&m_library, nullptr), nullptr);

    // The library's item finds it through the registered modules; clones keep the command.
    SyResourceActivator item(&m_library, album);
    EXPECT_TRUE(KindOf<SyAudioResourceActivator>(item.GetDelegate()));
    // A command other than the first row's makes it visible if a clone fell back to some default.
    SyAudioResourceCommandActivator next(SyAudioCommandNextTrack, &m_library, album);
    std::unique_ptr<SyActivator> clone(next.Clone());
    ASSERT_TRUE(KindOf<SyAudioResourceCommandActivator>(clone.get()));
    EXPECT_EQ(static_cast<SyAudioResourceCommandActivator*>(clone.get())->GetCommand(), SyAudioCommandNextTrack);
    EXPECT_EQ(static_cast<SyAudioResourceCommandActivator*>(clone.get())->GetResource(), album);
}

TEST_F(AudioMenuTest, AfterAResetNothingPointsIntoTheLibrary)
{
    AddAlbum("Blue", {"One", "Two"});
    ShowLibraryItem();
    OpenFromLibrary("Blue");
    ActivateLabel("Play All");
    ASSERT_TRUE(WaitFor(true, false));
    ActivateLabel("Two");
    ASSERT_TRUE(ShowsMenu("Two"));
    SyMenuItem* play = Current()->GetItem(0);
    // Clones are taken because clearing the library frees the menus together with their own
    // activators. One comes from the track's Play row, the other from the album's row in the
    // library's menu.
    std::unique_ptr<SyActivator> kept(play->GetActivator()->Clone());
    std::unique_ptr<SyActivator> albumKept(m_libraryItem->GetSubMenu()->GetItem(0)->GetActivator()->Clone());
    // Counted before the clear, so that any load started by the kept activators shows up as a
    // higher number.
    const size_t loads = Player()->loaded.size();

    m_library.Clear();
    Idle();
    EXPECT_TRUE(ShowsMenu("Home"));
    EXPECT_EQ(m_libraryItem->GetSubMenu(), nullptr);
    EXPECT_EQ(AudioView()->GetResource(), nullptr);
    EXPECT_EQ(AudioView()->GetAlbum(), nullptr);

    // What was kept of the freed menus does nothing; the panel plays on from its own copies.
    EXPECT_EQ(kept->Activate(m_controller, nullptr), nullptr);
    EXPECT_EQ(albumKept->Activate(m_controller, nullptr), nullptr);
    EXPECT_FALSE(albumKept->OnReturn(m_controller, nullptr));
    RunLoopFor(50);
    EXPECT_EQ(Player()->loaded.size(), loads);
    EXPECT_TRUE(Panel()->IsPlaying());
    EXPECT_EQ(Panel()->GetPlaylist().GetChildCount(), 2u);
    // Ends the first track by hand. Play All is still on, so the panel has to load the second one,
    // and it can do so only from its own playlist.
    Player()->Finish();
    ASSERT_TRUE(RunLoopUntil([&] { return Player()->loaded.size() == loads + 1; }));
    // Written out as a path because the album and its tracks no longer exist to ask.
    EXPECT_EQ(Player()->loaded.back(), m_home.Join("Blue 1.mp3"));
}
} // namespace
