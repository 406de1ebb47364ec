/*
 * Drives the media panel by its own buttons, list and sliders while a fake player stands behind
 * it, and checks what is loaded, shown, said and spoken. Each test starts with three tracks that
 * exist on disk; SetResource copies them into the panel's playlist and PlayTrack hands one path to
 * the player. The player's reports reach the panel through the event loop, so a test acts first,
 * then runs the loop until the expected state shows. Player and panel are shared by all steps of a
 * test, so what one step leaves behind (timeout, length, deleted files) holds for the next.
 */
#include "library/mediactrlpanel.h"

#include "library/audioresource.h"
#include "tests/library/fakemediaplayer.h"
#include "tests/library/messageanswers.h"
#include "tests/selfvoicing/speechfixture.h"
#include "tests/support/controlevents.h"
#include "tests/support/logcapture.h"
#include "tests/support/temphome.h"

#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/slider.h>

namespace
{
class MediaPanelTest : public SpeechFixture
{
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Media", wxDefaultPosition, wxSize(500, 400));
        m_panel = new SyMediaCtrlPanel(m_frame);
        m_frame->Show();
        // Last() has to be asked after the panel is built, since the player wanted is the one that
        // belongs to this panel.
        m_player = m_fakes.Last();
        for (const wchar_t* name : {L"one.mp3", L"two.ogg", L"three.mp3"})
            AddTrack(name);
    }

    // The file must exist because PlayTrack refuses a track whose file is gone. Its text content
    // does not matter, as the fake player does not decode it. The title is set apart from the file
    // name so that a test can tell which of the two the list shows.
    void AddTrack(const wxString& name)
    {
        const wxString path = m_home.Join(name);
        // The temporary wxFFile closes at the end of this statement, so the file is complete
        // before a test uses it.
        wxFFile(path, wxT("w")).Write(wxT("audio"));
        auto* track = new SyAudioResource;
        track->SetFilename(path);
        track->SetProperty(wxT("Title"), wxT("Title of ") + name);
        m_album.AddChild(track);
    }

    wxString Track(size_t index) const { return m_album.GetChild(index)->GetFilename(); }
    wxButton* Button(int id) const { return static_cast<wxButton*>(m_panel->FindWindow(id)); }
    wxSlider* Slider(int id) const { return static_cast<wxSlider*>(m_panel->FindWindow(id)); }
    wxListBox* Playlist() const { return static_cast<wxListBox*>(m_panel->FindWindow(ID_MEDIA_PLAYLIST)); }

    void Press(int id) { ClickButton(m_panel, id); }

    // Setting the value by code sends no scroll event, so both halves of a user's move are made
    // here: first the new value, then the event. ProcessEvent runs the handlers before it returns,
    // which lets callers check the seeks at once, without the loop.
    void Scroll(wxEventType type, int value)
    {
        Slider(ID_MEDIA_POSITION)->SetValue(value);
        wxScrollEvent event(type, ID_MEDIA_POSITION, value, wxHORIZONTAL);
        event.SetEventObject(Slider(ID_MEDIA_POSITION));
        Slider(ID_MEDIA_POSITION)->GetEventHandler()->ProcessEvent(event);
    }

    // Until the track has been loaded and reported playing.
    bool WaitUntilPlaying(size_t index)
    {
        // All three conditions are needed. After a change of track the label and IsPlaying() may
        // still be those of the track before, so the loaded path tells them apart; the label in
        // turn shows that the panel has caught up with the player.
        return RunLoopUntil([&] { return m_player->IsLoaded(Track(index)) && m_panel->IsPlaying() &&
                                         Button(ID_MEDIA_PLAY_PAUSE)->GetLabel() == wxT("||"); });
    }

    // States in the order previous, play/pause, stop, next, which is how the expected lists below
    // are to be read.
    std::vector<bool> Enabled()
    {
        // Enabling is done by update events that normally wait for idle time. Sending them now,
        // down to the child windows, makes the states current without running the loop, so a state
        // such as loading can be checked before it passes.
        m_panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        std::vector<bool> states;
        for (int id : {ID_MEDIA_PREVIOUS, ID_MEDIA_PLAY_PAUSE, ID_MEDIA_STOP, ID_MEDIA_NEXT})
            states.push_back(Button(id)->IsEnabled());
        return states;
    }

    TempHome m_home;
    // As a member it is in place before SetUp() builds the panel, which needs the fake at
    // construction.
    ScopedFakeMediaPlayer m_fakes;
    SyAudioResource m_album;
    wxFrame* m_frame = nullptr;
    SyMediaCtrlPanel* m_panel = nullptr;
    FakeMediaPlayer* m_player = nullptr;
};

using States = std::vector<bool>;

// Takes the buttons through playing, paused and stopped. Previous is off on track 0 and next is
// off on track 2, the last. Play/pause works while paused but is off when nothing has been started
// or after a stop; then only previous and next lead on.
TEST_F(MediaPanelTest, ButtonsFollowTheTrackAndThePlayer)
{
    EXPECT_EQ(Enabled(), States({false, false, false, false})) << "no album";
    m_panel->SetResource(&m_album, true);
    ASSERT_EQ(Playlist()->GetCount(), 3u);
    EXPECT_EQ(Playlist()->GetString(2), wxT("Title of three.mp3"));
    EXPECT_EQ(m_panel->GetCurrentTrack(), 0);
    // Previous, play/pause, stop, next.
    EXPECT_EQ(Enabled(), States({false, false, false, true})) << "loaded, nothing plays";
    EXPECT_EQ(Button(ID_MEDIA_PLAY_PAUSE)->GetLabel(), wxT(">"));

    ASSERT_TRUE(m_panel->PlayTrack(1));
    ASSERT_TRUE(WaitUntilPlaying(1));
    EXPECT_EQ(Enabled(), States({true, true, true, true}));
    EXPECT_EQ(Playlist()->GetSelection(), 1);

    Press(ID_MEDIA_PLAY_PAUSE);
    // The label is waited for instead of read right after the press, as it follows once the loop
    // has run.
    ASSERT_TRUE(RunLoopUntil([&] { return Button(ID_MEDIA_PLAY_PAUSE)->GetLabel() == wxT(">"); }));
    EXPECT_TRUE(m_panel->IsPaused());
    EXPECT_EQ(Enabled(), States({true, true, false, true})) << "paused";
    Press(ID_MEDIA_PLAY_PAUSE);
    ASSERT_TRUE(RunLoopUntil([&] { return Button(ID_MEDIA_PLAY_PAUSE)->GetLabel() == wxT("||"); }));
    EXPECT_TRUE(m_panel->IsPlaying());

    Press(ID_MEDIA_NEXT);
    ASSERT_TRUE(WaitUntilPlaying(2));
    EXPECT_EQ(Enabled(), States({true, true, true, false})) << "last track";
    Press(ID_MEDIA_STOP);
    ASSERT_TRUE(RunLoopUntil([&] { return Button(ID_MEDIA_PLAY_PAUSE)->GetLabel() == wxT(">"); }));
    EXPECT_EQ(Enabled(), States({true, false, false, false})) << "stopped";
    // Works from the stopped state too: from track 2 it goes to track 1 and starts it.
    Press(ID_MEDIA_PREVIOUS);
    ASSERT_TRUE(WaitUntilPlaying(1));

    // Volume in twentieths, from the full 20.
    EXPECT_EQ(Slider(ID_MEDIA_VOLUME)->GetValue(), 20);
    EXPECT_EQ(Slider(ID_MEDIA_VOLUME)->GetMax(), 20);
    Slider(ID_MEDIA_VOLUME)->SetValue(5);
    // SetValue() moves the thumb but sends no event, so the panel hears of the change only by this
    // one. 5 of 20 steps gives a volume of 0.25.
    wxCommandEvent moved(wxEVT_SLIDER, ID_MEDIA_VOLUME);
    moved.SetInt(5);
    Slider(ID_MEDIA_VOLUME)->GetEventHandler()->ProcessEvent(moved);
    EXPECT_DOUBLE_EQ(m_player->volume, 0.25);
}

TEST_F(MediaPanelTest, WhileATrackLoadsItsButtonsStayAndStopHoldsIt)
{
    m_panel->SetResource(&m_album, true);
    // Given to the player, not yet reported loaded: what play all's next track goes through.
    ASSERT_TRUE(m_panel->PlayTrack(1));
    // No loop has run since PlayTrack(), so the player's report cannot have been handled and the
    // panel must still be loading.
    EXPECT_TRUE(m_panel->IsLoading());
    EXPECT_EQ(Enabled(), States({true, true, true, true})) << "loading";
    // Play or pause lets the track start, and does not go back to the first.
    Press(ID_MEDIA_PLAY_PAUSE);
    ASSERT_TRUE(WaitUntilPlaying(1));
    EXPECT_FALSE(m_panel->IsLoading());
    // One entry only: the press neither loaded the track a second time nor fell back to track 0.
    EXPECT_EQ(m_player->loaded, std::vector<wxString>({Track(1)}));

    // Stopped before the player reports it loaded: it does not play.
    ASSERT_TRUE(m_panel->PlayTrack(2));
    Press(ID_MEDIA_STOP);
    // That something does not happen cannot be waited for, so the loop gets 100 ms in which the
    // loaded report can arrive and would start the track if the stop had been forgotten.
    RunLoopFor(100);
    EXPECT_TRUE(m_player->IsLoaded(Track(2)));
    EXPECT_FALSE(m_panel->IsPlaying());
    EXPECT_FALSE(m_panel->IsLoading());
    EXPECT_EQ(Enabled(), States({true, false, false, false})) << "stopped";
}

// Each case ends every track by hand and compares the full list of loaded paths. With file 1
// deleted the list must be 0 and 2: the missing file is passed over before it reaches the player.
TEST_F(MediaPanelTest, PlayAllGoesOnToTheNextTrackThatIsThere)
{
    const struct
    {
        const char* name;
        int deleted;
        std::vector<size_t> played;
    } cases[] = {
        {"all three, then stop", -1, {0, 1, 2}},
        {"a deleted file is stepped over", 1, {0, 2}},
        {"a deleted last file ends it", 2, {0, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The player lives through all cases and its list keeps growing, so it is emptied before
        // each.
        m_player->loaded.clear();
        if (c.deleted >= 0)
            wxRemoveFile(Track(size_t(c.deleted)));
        m_panel->SetResource(&m_album, true);
        m_panel->SetPlayAll(true);
        ASSERT_TRUE(m_panel->PlayTrack(0));
        for (size_t index : c.played)
        {
            ASSERT_TRUE(WaitUntilPlaying(index)) << index;
            m_player->Finish();
        }
        ASSERT_TRUE(RunLoopUntil([&] { return !m_panel->IsPlaying(); }));
        // A little longer after playing has ended, so that a track wrongly started late would
        // still show up in the loaded list.
        RunLoopFor(50);
        std::vector<wxString> expected;
        for (size_t index : c.played)
            expected.push_back(Track(index));
        EXPECT_EQ(m_player->loaded, expected);
        // The cases share the files, so a deleted one is put back for the next case.
        if (c.deleted >= 0)
            wxFFile(Track(size_t(c.deleted)), wxT("w")).Write(wxT("audio"));
    }
}

TEST_F(MediaPanelTest, ChoosingTracksByTheList)
{
    m_panel->SetResource(&m_album, true);
    m_panel->SetPlayAll(true);
    ASSERT_TRUE(m_panel->PlayTrack(0));
    ASSERT_TRUE(WaitUntilPlaying(0));

    // A row chosen during play all plays at once, and play all goes on from there.
    Playlist()->SetSelection(1);
    // SetSelection() sends no event either; the row goes to the panel in the event's integer, as
    // it would after a click.
    wxCommandEvent chosen(wxEVT_LISTBOX, ID_MEDIA_PLAYLIST);
    chosen.SetInt(1);
    Playlist()->GetEventHandler()->ProcessEvent(chosen);
    ASSERT_TRUE(WaitUntilPlaying(1));
    EXPECT_TRUE(m_panel->GetPlayAll());
    m_player->Finish();
    ASSERT_TRUE(WaitUntilPlaying(2));

    // A track whose file went after scanning: nothing stops, nothing plays, the choice moves.
    wxRemoveFile(Track(0));
    // Earlier steps may have stopped the player already, so the count is compared with its value
    // just before the call and not with 0.
    const int stops = m_player->stops;
    // A refused track still becomes the current one and is selected in the list, while the player
    // goes on with track 2. Current track and playing track therefore differ here.
    EXPECT_FALSE(m_panel->PlayTrack(0));
    EXPECT_TRUE(m_panel->IsPlaying());
    EXPECT_EQ(m_player->stops, stops);
    EXPECT_EQ(m_panel->GetCurrentTrack(), 0);
    EXPECT_EQ(Playlist()->GetSelection(), 0);
    EXPECT_TRUE(m_player->IsLoaded(Track(2)));
}

// Three ways to fail after the file was found: the player never reports playing, refuses to play,
// or plays without a length. Unlike a deleted file, such a track does reach the player, so it
// appears in the loaded list and brings one message.
TEST_F(MediaPanelTest, AFileThatDoesNotPlaySaysSorryAndPlayAllMovesOn)
{
    const struct
    {
        const char* name;
        FakeMediaPlayer::Behaviour behaviour;
    } cases[] = {{"no PLAY within the bound", FakeMediaPlayer::NeverPlays},
                 {"Play refused", FakeMediaPlayer::PlayFails}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One per case, so each starts with no messages. It must exist before the track fails,
        // because it answers the box that would otherwise wait for a user and hold up the test.
        MessageAnswers answers;
        m_player->loaded.clear();
        m_player->behaviours = {{Track(1), c.behaviour}};
        // A bound of 300 ms keeps the first case short. It stays set after the cases, which the
        // last check of this test relies on.
        m_panel->SetLoadTimeout(300);
        m_panel->SetResource(&m_album, true);
        m_panel->SetPlayAll(true);
        ASSERT_TRUE(m_panel->PlayTrack(0));
        ASSERT_TRUE(WaitUntilPlaying(0));
        m_player->Finish();
        ASSERT_TRUE(WaitUntilPlaying(2));
        EXPECT_EQ(answers.messages, std::vector<wxString>{wxT("Message: Sorry, couldn't play this file.")});
        EXPECT_EQ(m_player->loaded, (std::vector<wxString>{Track(0), Track(1), Track(2)}));
        m_panel->Stop();
    }

    // Played, but its length never came: the same.
    MessageAnswers answers;
    m_player->behaviours.clear();
    m_player->length = 0;
    // With play all off the failure ends there, so IsPlaying() can be checked without a next track
    // starting.
    m_panel->SetPlayAll(false);
    ASSERT_TRUE(m_panel->PlayTrack(0));
    ASSERT_TRUE(RunLoopUntil([&] { return !answers.messages.empty(); }));
    EXPECT_FALSE(m_panel->IsPlaying());

    // A file that plays at once is not judged afterwards.
    m_player->length = 3000;
    ASSERT_TRUE(m_panel->PlayTrack(1));
    ASSERT_TRUE(WaitUntilPlaying(1));
    // 500 ms is past the bound of 300 ms set above. If the check were still pending after the
    // track had started, a second message would come and the track would stop.
    RunLoopFor(500);
    EXPECT_EQ(answers.messages.size(), 1u);
    EXPECT_TRUE(m_panel->IsPlaying());
}

// The player counts in milliseconds and the slider in whole seconds, cut off and not rounded:
// 125400 gives a range of 125 and 61900 gives 61. Seeking goes the other way, from 100 to 100000.
TEST_F(MediaPanelTest, ThePositionSliderFollowsAndSeeks)
{
    ScopedLogCapture log;
    m_panel->SetResource(&m_album, true);
    m_player->length = 125400;
    ASSERT_TRUE(m_panel->PlayTrack(0));
    m_player->position = 61900;
    wxSlider* slider = Slider(ID_MEDIA_POSITION);
    ASSERT_TRUE(RunLoopUntil([&] { return slider->GetMax() == 125 && slider->GetValue() == 61; }));

    // While the thumb is dragged the timer leaves it alone; its release seeks.
    Scroll(wxEVT_SCROLL_THUMBTRACK, 100);
    // Time enough for the timer to put the slider back to 61 if the drag did not hold it.
    RunLoopFor(700);
    EXPECT_EQ(slider->GetValue(), 100);
    Scroll(wxEVT_SCROLL_THUMBRELEASE, 100);
    EXPECT_EQ(m_player->seeks, std::vector<wxFileOffset>{100000});
    // Keys move it without a thumb.
    Scroll(wxEVT_SCROLL_LINEUP, 99);
    EXPECT_EQ(m_player->seeks.back(), 99000);

    m_player->seekFails = true;
    Scroll(wxEVT_SCROLL_THUMBRELEASE, 10);
    EXPECT_TRUE(log->Contains(wxT("Couldn't seek.")));
    // The failed seek left the player at 99000, where the last good one had put it, so the slider
    // goes from 10 back to 99.
    ASSERT_TRUE(RunLoopUntil([&] { return slider->GetValue() == 99; })) << "set again by the timer";

    // A length of 0 leaves the range as it was.
    m_player->length = 0;
    RunLoopFor(700);
    EXPECT_EQ(slider->GetMax(), 125);
}

// Giving the same album again without clearing adds only what is new: three tracks plus the fourth
// make 4 rows, not 7. The current track stays at 2.
TEST_F(MediaPanelTest, PlaylistCopiesTracksOnce)
{
    m_panel->SetResource(&m_album, true);
    ASSERT_TRUE(m_panel->PlayTrack(2));
    AddTrack(wxT("four.mp3"));
    m_panel->SetResource(&m_album, false);
    EXPECT_EQ(Playlist()->GetCount(), 4u);
    EXPECT_EQ(m_panel->GetCurrentTrack(), 2) << "kept without clear";
    EXPECT_EQ(Playlist()->GetSelection(), 2);
    EXPECT_EQ(m_panel->FindTrack(Track(3)), 3);
    // Paths are compared with case, so the same path in capitals is not found.
    EXPECT_EQ(m_panel->FindTrack(Track(3).Upper()), -1);
    // The playlist's tracks are copies: the album may go.
    EXPECT_NE(m_panel->GetPlaylist().GetChild(0), m_album.GetChild(0));

    SyAudioResource other;
    m_panel->SetResource(&other, true);
    EXPECT_EQ(Playlist()->GetCount(), 0u);
    // Index 0 is out of range in an empty playlist, and the call answers false.
    EXPECT_FALSE(m_panel->PlayTrack(0));
}

// The play button's label is only a sign, \"||\" or \">\", so the adapter has to supply words.
// Flush() must return just one text each round, which also shows that nothing is left over from
// the button before.
TEST_F(MediaPanelTest, ButtonsSpeakTheirNames)
{
    const struct
    {
        int id;
        const char* spoken;
    } buttons[] = {{ID_MEDIA_PREVIOUS, "button. Previous track.\n"},
                   {ID_MEDIA_PLAY_PAUSE, "button. Play or pause track.\n"},
                   {ID_MEDIA_STOP, "button. Stop.\n"},
                   {ID_MEDIA_NEXT, "button. Next track.\n"}};
    for (const auto& b : buttons)
    {
        SyAdapter* adapter = FindAdapter(Button(b.id));
        ASSERT_TRUE(adapter) << b.spoken;
        adapter->Describe(true, true);
        EXPECT_EQ(Flush(), std::vector<wxString>{b.spoken});
    }
    EXPECT_TRUE(FindAdapter(Playlist()));
    EXPECT_TRUE(FindAdapter(Slider(ID_MEDIA_VOLUME)));
}
} // namespace
