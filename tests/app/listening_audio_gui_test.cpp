// What a listener hears on the audio road: albums and tracks in the library menus, played through
// the real media control, with real keys in the menu list of the running application.
#include "tests/app/listening.h"

#include "core/fileutils.h"
#include "tests/library/tonemp3.h"

#include <wx/filename.h>

TEST_F(Listening, MP3sWithoutTitleTagsAreHeardByTheirFileNames)
{
    const wxString folder = m_home.Join("Shelf");
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700));
    ASSERT_TRUE(MakeToneMp3(AppendPath(folder, "quiet.mp3"), 0.3));
    ASSERT_TRUE(MakeToneMp3(AppendPath(folder, "swell.mp3"), 0.3, {"--tl", "Tides", "--tn", "1"}));
    StartFocused();
    ASSERT_TRUE(App().GetResourceLibrary().AddFolder(folder, false, true));

    size_t from = MainTexts().size();
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Library - all items;"));
    EXPECT_TRUE(SaidSince(from).Contains("Item 1, quiet.mp3 (selected).")) << SaidSince(from);
    EXPECT_FALSE(SaidSince(from).Contains("unknown")) << SaidSince(from);

    ASSERT_TRUE(PressAndHear(WXK_DOWN, "Selecting 2, Tides."));
    from = MainTexts().size();
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Tides;"));
    EXPECT_TRUE(SaidSince(from).Contains("Item 7, swell.mp3.")) << SaidSince(from);
}
