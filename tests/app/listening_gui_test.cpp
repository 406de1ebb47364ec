// What a listener hears walking the program by keys: each test presses real keys in the menu list
// of the running application and checks the Main channel's words.
#include "tests/app/listening.h"
#include "tests/library/tonemp3.h"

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

TEST_F(Listening, ABookSectionIsWalkedByParagraphsForwardAndBack)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBook(
        "cafe.epub",
        EpubBuilder()
            .Container("OEBPS/content.opf")
            .Add("OEBPS/content.opf",
                 OpfDocument("<dc:title>Cafe Stories</dc:title>",
                             "<item id=\"ch1\" href=\"ch1.xhtml\" media-type=\"application/xhtml+xml\"/>"))
            .Add("OEBPS/ch1.xhtml", Page("The Cafe", "<h1>The Cafe</h1>\n<p>Zoe opened early.</p>\n"
                                                     "<p>Nobody came.</p>\n<p>Then rain.</p>"))
            .Bytes()));
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Cafe Stories;"));
    ASSERT_TRUE(PressAndHear(WXK_DOWN, "Selecting 2, The Cafe."));
    ASSERT_TRUE(PressAndHearOn(SySpeechChannelContent, WXK_RETURN, 0, "Zoe opened early."));
    ASSERT_TRUE(TabTo(SummaryText()));

    // Paragraphs are parted by empty lines; each press goes on or back from the one last read,
    // and each is heard once.
    const int paragraph = SySpeechChannelContent;
    ASSERT_TRUE(PressAndHearOn(paragraph, WXK_DOWN, wxMOD_CONTROL, "Zoe opened early."));
    ASSERT_TRUE(PressAndHearOn(paragraph, WXK_DOWN, wxMOD_CONTROL, "Nobody came."));
    ASSERT_TRUE(PressAndHearOn(paragraph, WXK_DOWN, wxMOD_CONTROL, "Then rain."));
    ASSERT_TRUE(PressAndHearOn(paragraph, WXK_UP, wxMOD_CONTROL, "Nobody came."));
    ASSERT_TRUE(PressAndHearOn(paragraph, WXK_UP, wxMOD_CONTROL, "Zoe opened early."));
    ASSERT_TRUE(PressAndHearOn(paragraph, WXK_UP, wxMOD_CONTROL, "The Cafe."));
}

TEST_F(Listening, ADamagedBookSaysSoWhenOpened)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBook("broken.epub", "These bytes are no zip archive at all."));
    const size_t from = MainTexts().size();
    ASSERT_TRUE(PressAndHearOn(SySpeechChannelContent, WXK_RETURN, 0,
                               "Sorry, this book could not be read: the book file may be damaged."));
    RunLoopFor(300);
    EXPECT_TRUE(ShowsMenu("Library - all items")) << "no menu for the book";
    EXPECT_EQ(SaidSince(from), "") << "the words are the only ones";
}

TEST_F(Listening, ASectionOfPicturesAloneIsNotSilence)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBook(
        "pictures.epub",
        EpubBuilder()
            .Add("content.opf",
                 OpfDocument("<dc:title>Pictures</dc:title>", "<item id=\"cover\" href=\"cover.html\"/>"))
            .Add("cover.html", Page("Cover", "<div><img src=\"cover.jpg\" alt=\"The cover\"/></div>"))
            .Bytes()));
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Pictures;"));
    ASSERT_TRUE(PressAndHear(WXK_DOWN, "Selecting 2, Cover."));
    ASSERT_TRUE(PressAndHearOn(SySpeechChannelContent, WXK_RETURN, 0, "This section has no text."));
}

TEST_F(Listening, TypingARowsFirstLettersSaysTheRowWithItsLabelOnce)
{
    StartFocused();
    const size_t from = MainTexts().size();
    // Quicker than an idle pass apart: the list's type-ahead selects the row once for each letter.
    m_keys.Text("se");
    ASSERT_TRUE(RunLoopUntil([&] { return SaidSince(from).Contains("Selecting 2, Settings."); }, 3000))
        << SaidSince(from);
    RunLoopFor(500);
    EXPECT_EQ(MainTexts().size(), from + 1) << SaidSince(from);
    EXPECT_FALSE(SaidSince(from).Contains("selected item")) << SaidSince(from);
}
