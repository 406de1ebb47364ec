/*
 * Checks how file paths become URLs, then plays an album with the system's media control instead
 * of a fake. A generated tone of 1.5 seconds comes first and a file of garbage second, and play
 * all has to lead from one to the other. Everything happens in real time, so each wait has a bound
 * of some seconds and follows the order in which the panel goes through its states.
 */
#include "library/mediaplayer.h"

#include "library/audioresource.h"
#include "library/mediactrlpanel.h"
#include "selfvoicing/messagedialog.h"
#include "tests/library/tonemp3.h"
#include "tests/support/eventloop.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/slider.h>

namespace
{
class SorryCounter : public wxModalDialogHook
{
public:
    SorryCounter() { Register(); }
    ~SorryCounter() override { Unregister(); }

    int sorry = 0;

protected:
    // Any result but wxID_NONE keeps the dialog from being shown, so no box can block the run;
    // only those with this text are counted.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<SyMessageDialog*>(dialog))
            sorry += box->GetMessage() == wxT("Sorry, couldn't play this file.");
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

TEST(MediaPlayer, FileUrlsEscapeEverythingButThePath)
{
    // The percent sign is itself escaped, so a literal %20 in a name becomes %2520 and is not read
    // as a space. The accented letter goes out as its two UTF-8 bytes, C3 and A9.
    EXPECT_EQ(SyMediaCtrlPlayer::FileUrl(wxString(L"/a b/#1 %20 caf\u00E9?.mp3")),
              wxT("file:///a%20b/%231%20%2520%20caf%C3%A9%3F.mp3"));
    EXPECT_EQ(SyMediaCtrlPlayer::FileUrl(wxT("/x/Track_1-2.~.mp3")), wxT("file:///x/Track_1-2.~.mp3"));
}

// The media control on GStreamer, for real and in real time; no sound card is needed, since
// GStreamer falls back to a sink that keeps the clock.
TEST(MediaPlayer, TheRealControlPlaysAnMp3ToItsEndAndSaysSorryForGarbage)
{
    TempHome home;
    SyAudioResource album;
    const wxString good = home.Join(wxString(L"a b #1 %20 caf\u00E9.mp3"));
    ASSERT_TRUE(MakeToneMp3(good, 1.5));
    const wxString bad = home.Join("bad.mp3");
    std::string garbage(3000, '\0');
    // A formula instead of random numbers gives the same bytes on every run: 0, 138, 25 and so on.
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = char(i * 7919 % 251);
    wxFFile(bad, wxT("wb")).Write(garbage.data(), garbage.size());
    for (const wxString& path : {good, bad})
    {
        auto* track = new SyAudioResource;
        track->SetFilename(path);
        album.AddChild(track);
    }

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Media", wxDefaultPosition, wxSize(500, 400));
    auto* panel = new SyMediaCtrlPanel(frame);
    frame->Show();
    int finished = 0;
    panel->Bind(wxEVT_MEDIA_FINISHED, [&](wxMediaEvent& event) {
        ++finished;
        // This handler runs before the panel's own. Without Skip() the event would end here and
        // play all would not move on.
        event.Skip();
    });
    SorryCounter answers;
    panel->SetResource(&album, true);
    panel->SetPlayAll(true);
    ASSERT_TRUE(panel->PlayTrack(0));

    auto* playPause = static_cast<wxButton*>(panel->FindWindow(ID_MEDIA_PLAY_PAUSE));
    auto* position = static_cast<wxSlider*>(panel->FindWindow(ID_MEDIA_POSITION));
    EXPECT_TRUE(RunLoopUntil([&] { return playPause->GetLabel() == wxT("||") && panel->IsPlaying(); }, 10000));
    // The range follows the length: one whole second.
    EXPECT_TRUE(RunLoopUntil([&] { return position->GetMax() == 1; }, 5000));
    EXPECT_TRUE(RunLoopUntil([&] { return finished == 1; }, 10000));
    // Play all moves on to the garbage file, which loads and never plays.
    EXPECT_TRUE(RunLoopUntil([&] { return answers.sorry == 1; }, 15000));
    EXPECT_EQ(panel->GetCurrentTrack(), 1);
    EXPECT_FALSE(panel->IsPlaying());
    // Still 1: the garbage file ends with the message, not with a finished event.
    EXPECT_EQ(finished, 1);
    frame->Destroy();
    // Destroy() only schedules the deletion, so the loop runs until the frame is gone. The handler
    // bound above refers to the local counter and must not outlive it.
    RunLoopUntil([] { return wxTopLevelWindows.empty(); });
}
} // namespace
