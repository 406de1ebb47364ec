// What a listener hears walking the program by keys: each test presses real keys in the menu list
// of the running application and checks the Main channel's words.
#include "core/containerctrl.h"
#include "core/fileutils.h"
#include "core/menulistctrl.h"
#include "tests/app/apptest.h"
#include "tests/library/tonemp3.h"
#include "tests/support/eventloop.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/uiaction.h>

#include <vector>

namespace
{
class Listening : public SampleAppTest
{
protected:
    // Starts the program with the menu list focused as the user finds it.
    void StartFocused()
    {
        ASSERT_TRUE(Start());
        RunUntilSpoken();
        ASSERT_TRUE(FocusFor(m_frame->GetContainer()->GetMenuListCtrl()));
        RunLoopFor(200);
    }

    // Presses the key and waits until the Main channel says something containing the words.
    bool PressAndHear(int key, const wxString& words)
    {
        const size_t before = MainTexts().size();
        m_keys.Char(key);
        const bool heard = RunLoopUntil([&] {
            const std::vector<wxString> texts = MainTexts();
            for (size_t i = before; i < texts.size(); ++i)
                if (texts[i].Contains(words))
                    return true;
            return false;
        }, 3000);
        if (!heard)
            ADD_FAILURE() << "never heard \"" << words << "\"; last said: " << MainTexts().back();
        return heard;
    }

    // Everything the Main channel said from the utterance at the index on, in one text.
    wxString SaidSince(size_t index)
    {
        wxString said;
        const std::vector<wxString> texts = MainTexts();
        for (size_t i = index; i < texts.size(); ++i)
            said << texts[i];
        return said;
    }

    wxUIActionSimulator m_keys;
};
} // namespace

TEST_F(Listening, AnAlbumAndItsTracksAreHeardWithoutTheMediaPageSpeaking)
{
    const wxString folder = m_home.Join("Tides");
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700));
    for (int track : {1, 2})
        ASSERT_TRUE(MakeToneMp3(AppendPath(folder, wxString::Format("tide%d.mp3", track)), 0.5,
                                {"--tt", wxString::Format("Tide %d", track), "--tl", "Tides", "--tn",
                                 wxString::Format("%d", track)}));
    StartFocused();
    ASSERT_TRUE(App().GetResourceLibrary().AddFolder(folder, false, true));

    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Library - all items;"));
    // The first album opened brings up the media page: its playlist must not take the words.
    size_t from = MainTexts().size();
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Tides;"));
    RunLoopFor(600);
    EXPECT_FALSE(SaidSince(from).Contains("list box")) << SaidSince(from);

    ASSERT_TRUE(PressAndHear(WXK_END, "Selecting 8, Tide 2."));
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Tide 2;"));
    ASSERT_TRUE(PressAndHear(WXK_DOWN, "Selecting 2, Stop."));
    ASSERT_TRUE(PressAndHear(WXK_DOWN, "Selecting 3, Show Track Details."));
    m_keys.Char(WXK_RETURN);
    RunLoopFor(500);
    ASSERT_TRUE(PressAndHear(WXK_HOME, "Selecting 1, Play."));
    // Playing brings the media page back from the details: the menu keeps the focus, silently.
    from = MainTexts().size();
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Activating 1, Play."));
    RunLoopFor(600);
    EXPECT_FALSE(SaidSince(from).Contains("list")) << SaidSince(from);
}
