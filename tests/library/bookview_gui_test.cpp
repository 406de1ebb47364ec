/*
 * Builds small epub and text files in a temporary home, adds them to the library as resources,
 * opens them through the menu and checks what the user then sees and hears. Data runs from the
 * builder through AddBook and OpenBook into the view manager, and Summary and ContentSpoken read
 * back the page and the recorded speech. Speech waits in a queue until an idle pass, so Idle has
 * to follow an activation before the spoken text is checked. The speech record is shared, so tests
 * clear it before the step whose words they compare.
 */
#include "library/bookview.h"

#include "core/pagerctrl.h"
#include "library/bookactivators.h"
#include "library/module_book.h"
#include "menuitems/kindof.h"
#include "selfvoicing/summaryviewpanel.h"
#include "selfvoicing/textctrl.h"
#include "tests/library/epubbuilder.h"
#include "tests/library/librarypanel.h"

namespace
{
// Repeated elements show how values are joined: two titles become "X or Y", three subjects "A, B
// and C". The description ends in a full stop and the rights in a question mark, so the details
// can be checked for doubled marks.
const char kMetadata[] = "<dc:title>X</dc:title><dc:title>Y</dc:title>"
                         "<dc:creator opf:role=\"aut\">Ann Author</dc:creator><dc:creator>Bob Helper</dc:creator>"
                         "<dc:subject>A</dc:subject><dc:subject>B</dc:subject><dc:subject>C</dc:subject>"
                         "<dc:description>Three tales.</dc:description><dc:rights>Who knows?</dc:rights>";

// The order here is the order of the menu. The ncx, css and cover items are no pages and get no
// menu item, "chapter%201" must be decoded to find the entry "chapter 1.xhtml", and "gone" points
// to a file MakeBook never adds.
const char kManifest[] =
    "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>"
    "<item id=\"css\" href=\"Styles/style.css\" media-type=\"text/css\"/>"
    "<item id=\"cover\" href=\"Images/cover.jpg\" media-type=\"image/jpeg\"/>"
    "<item id=\"ch1\" href=\"Text/chapter%201.xhtml\" media-type=\"application/xhtml+xml\"/>"
    "<item id=\"ch2\" href=\"Text/ch2.xhtml\" media-type=\"application/xhtml+xml\"/>"
    "<item id=\"guided\" href=\"Text/ch3.xhtml\" media-type=\"application/xhtml+xml\"/>"
    "<item id=\"plain-chapter\" href=\"Text/ch4.xhtml\" media-type=\"application/xhtml+xml\"/>"
    "<item id=\"gone\" href=\"Text/missing.xhtml\" media-type=\"application/xhtml+xml\"/>";

// The href carries a fragment, which must be ignored for the reference to match the manifest's
// Text/ch3.xhtml and title it.
const char kGuide[] = "<reference type=\"text\" title=\"Guided\" href=\"Text/ch3.xhtml#top\"/>";

class BookViewTest : public LibraryMenuTest
{
protected:
    // The test's epub: the package document in a subfolder, two titles, two creators, three
    // subjects, an image and a style sheet, and chapters titled by a title element, by a heading
    // and by the guide, and one by its manifest id alone.
    EpubBuilder MakeBook(const std::string& chapterTwoBody = "<h1 class=\"c\">Heading Two</h1><p>Second.</p>")
    {
        // Chapter two alone among the chapters is stored uncompressed, so that a test can find its
        // text in the archive's bytes and change it there.
        return EpubBuilder()
            .Container("OEBPS/content.opf")
            .Add("OEBPS/content.opf", OpfDocument(kMetadata, kManifest, kGuide))
            .Add("OEBPS/Styles/style.css", "p { margin: 0; }")
            .Add("OEBPS/Images/cover.jpg", "\xFF\xD8 not really a picture")
            .Add("OEBPS/Text/chapter 1.xhtml", Page("Chapter One", "<h1>Loomings</h1><p>Call me <i>Ishmael</i>.</p>"))
            .Add("OEBPS/Text/ch2.xhtml", Page("", chapterTwoBody), true)
            .Add("OEBPS/Text/ch3.xhtml", Page("", "<p>Guided.</p>"))
            .Add("OEBPS/Text/ch4.xhtml", Page("", "<p>Plain.</p>"));
    }

    SyBookResource* AddBook(const wxString& path)
    {
        // The pointer stays null unless a SyBookModule is registered, so the fixture must have
        // loaded the modules before a book is added.
        SyModule* module = nullptr;
        for (const auto& each : SyModule::GetModules())
            if (each->IsKindOf(wxCLASSINFO(SyBookModule)))
                module = each.get();
        // The cast is unchecked and relies on the book module making SyBookResource objects.
        auto* book = static_cast<SyBookResource*>(module->CreateResource(path));
        m_library.AddResource(book);
        return book;
    }

    // The library's menu, then the book's own menu.
    void OpenBook()
    {
        // Item 0 is activated both times, so the book to open has to be the first in the library.
        // The first Idle lets the library's menu come up before the second activation picks from
        // it.
        ShowLibraryItem();
        Activate(0);
        Idle();
        Activate(0);
        Idle();
    }

    wxString Summary() const
    {
        // If the page is not a summary panel, the fallback text makes a comparison fail readably,
        // and it cannot be mistaken for a page that is rightly empty.
        wxWindow* page = m_viewManager->GetViewPagerCtrl()->GetPageByText("Summary");
        auto* panel = KindOf<SySummaryViewPanel>(page);
        return panel ? panel->GetTextCtrl()->GetValue() : wxString("(no summary page)");
    }

    std::vector<wxString> ContentSpoken() const
    {
        // Only the content channel is read, so words spoken for the menu on the main channel do
        // not count here.
        return RecordedSpeech::TextsOf(&m_viewManager->GetSpeech().GetChannel(SySpeechChannelContent, false));
    }

    // The home must be declared before m_tmp, whose initialiser uses it. Destruction runs the
    // other way round, so TMPDIR is restored before the home goes.
    TempHome m_home;
    ScopedTempDir m_tmp{m_home.Join("tmp")};
};
} // namespace

TEST_F(BookViewTest, AnEpubsMenuListsItsDetailsAndItsPages)
{
    AddBook(MakeBook().WriteTo(m_home.Join("book.epub")));
    OpenBook();
    ASSERT_TRUE(ShowsMenu("X or Y"));
    // Each label shows one source of a title: the title element wins over the h1 "Loomings", then
    // come a heading, the guide and the bare manifest id. "gone" is listed although the archive
    // has no such entry.
    EXPECT_EQ(Labels(), (std::vector<wxString>{"Show book details", "Chapter One", "Heading Two", "Guided",
                                               "plain-chapter", "gone", "Go Up"}));
    EXPECT_EQ(Current()->GetItem(1)->GetDescription(), "Shows this section.");
    EXPECT_EQ(Current()->GetItem(0)->GetDescription(), "Shows detailed information about this book.");

    // The book view shows the details at once, without a word.
    EXPECT_TRUE(m_viewManager->GetCurrentView()->IsKindOf(wxCLASSINFO(SyBookView)));
    // Values that end their own sentences get no second mark.
    EXPECT_EQ(Summary(), "Title is X or Y.\nAuthor is Ann Author.\nSubject is A, B and C.\nDescription is Three "
                         "tales.\nRights is Who knows?\nFilename is " +
                             m_home.Join("book.epub"));
    EXPECT_TRUE(ContentSpoken().empty());
    EXPECT_TRUE(m_tmp.Files().empty());
}

TEST_F(BookViewTest, ASectionIsShownAndQueuedOnTheContentChannel)
{
    AddBook(MakeBook().WriteTo(m_home.Join("book.epub")));
    OpenBook();
    // Drops what was spoken while the menus opened, so that the counts below cover the section
    // alone.
    RecordedSpeech::Clear();
    // Activated directly, without the fixture's helper, to see the null result and the queue
    // before an idle pass empties it.
    SyMenuItem* chapter = Current()->GetItem(1);
    EXPECT_EQ(chapter->GetActivator()->Activate(m_controller, chapter), nullptr);
    // Blank lines after the last paragraph are kept, two of them, as between paragraphs.
    const wxString text = "Loomings.\n\nCall me Ishmael.\n\n\n";
    // "Loomings." is the page's h1 with a full stop added; the title element "Chapter One" is not
    // part of the text.
    EXPECT_EQ(Summary(), text);
    EXPECT_EQ(m_viewManager->GetSpeech().GetQueueLength(SySpeechChannelContent), 1u) << "waiting for the idle pass";
    Idle();
    ASSERT_EQ(ContentSpoken().size(), 1u);
    EXPECT_TRUE(ContentSpoken()[0].Contains("Call me Ishmael.")) << ContentSpoken()[0];
    EXPECT_TRUE(ShowsMenu("X or Y")) << "the menu stays";
    // The streamed message is evaluated only when the check fails, so indexing the list is fine
    // while it is empty.
    EXPECT_TRUE(m_tmp.Files().empty()) << m_tmp.Files()[0];

    // The details, read aloud.
    RecordedSpeech::Clear();
    Activate(0);
    Idle();
    ASSERT_EQ(ContentSpoken().size(), 1u);
    EXPECT_TRUE(ContentSpoken()[0].Contains("Subject is A, B and C.")) << ContentSpoken()[0];
    EXPECT_TRUE(Summary().StartsWith("Title is X or Y."));

    // A page the manifest lists but the archive lacks changes neither the page nor the reading;
    // the menu's voice says why nothing came.
    RecordedSpeech::Clear();
    // Item 5 is "gone". The page still holds the details from the step before, which is what the
    // next check looks for.
    Activate(5);
    Idle();
    EXPECT_TRUE(Summary().StartsWith("Title is X or Y."));
    EXPECT_TRUE(ContentSpoken().empty());
    const std::vector<wxString> main =
        RecordedSpeech::TextsOf(&m_viewManager->GetSpeech().GetChannel(SySpeechChannelMain, false));
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].Strip(wxString::both), "Sorry, this section could not be found in the book file.");
}

TEST_F(BookViewTest, ADamagedPageSaysSoInsteadOfReadingGarbage)
{
    std::string bytes = MakeBook("<p>Second chapter, damaged.</p>").Bytes();
    // Changing one letter's case keeps every length and offset, so the archive still opens and
    // only this entry's checksum no longer matches.
    bytes[bytes.find("Second chapter")] = 's';
    AddBook(EpubBuilder::WriteBytes(m_home.Join("book.epub"), bytes));
    OpenBook();
    EXPECT_EQ(Current()->GetItem(2)->GetLabel(), "ch2") << "its title cannot be read either";
    RecordedSpeech::Clear();
    Activate(2);
    Idle();
    // Unlike a missing section, a damaged one replaces the page with the message and speaks it on
    // the content channel.
    EXPECT_EQ(Summary(), "Sorry, this section of the book could not be read: the book file may be damaged.");
    ASSERT_EQ(ContentSpoken().size(), 1u);
    EXPECT_TRUE(ContentSpoken()[0].Contains("could not be read")) << ContentSpoken()[0];
    EXPECT_TRUE(m_tmp.Files().empty());
}

TEST_F(BookViewTest, APageWithoutTextSaysSo)
{
    const EpubBuilder pictures = MakeBook("<div><img src=\"../Images/cover.jpg\" alt=\"The cover\"/></div>");
    AddBook(pictures.WriteTo(m_home.Join("book.epub")));
    OpenBook();
    // With no title and no heading in the page, the label falls back to the manifest id.
    ASSERT_EQ(Current()->GetItem(2)->GetLabel(), "ch2");
    RecordedSpeech::Clear();
    Activate(2);
    Idle();
    // The picture's alt text is not shown. The page stays empty and the explanation is only
    // spoken.
    EXPECT_EQ(Summary(), "");
    ASSERT_EQ(ContentSpoken().size(), 1u);
    EXPECT_EQ(ContentSpoken()[0].Strip(wxString::both), "This section has no text.");
}

TEST_F(BookViewTest, APackageDocumentAtTheRootStillNamesItsPages)
{
    SyBookResource* book = AddBook(EpubBuilder()
                                       .Add("content.opf", OpfDocument("<dc:title>Root</dc:title>",
                                                                       "<item id=\"p\" href=\"page.html\"/>"))
                                       .Add("page.html", Page("", "<p>At the root.</p>"))
                                       .WriteTo(m_home.Join("root.epub")));
    OpenBook();
    ASSERT_EQ(Labels(), (std::vector<wxString>{"Show book details", "p", "Go Up"}));
    // The unchecked cast relies on item 1 being a section, which the label check above makes sure
    // of.
    auto* section = static_cast<SyBookResourceCommandActivator*>(Current()->GetItem(1)->GetActivator());
    // With the package document at the root there is no folder to put in front, and the path has
    // no leading slash.
    EXPECT_EQ(section->GetSectionPath(), "page.html");
    EXPECT_EQ(section->GetResource(), book);
    Activate(1);
    Idle();
    EXPECT_EQ(Summary(), "At the root.\n\n\n");
}

TEST_F(BookViewTest, BooksThatAreNoEpubsOrCannotBeReadGetGoUpOnly)
{
    const wxString notes = EpubBuilder::WriteBytes(m_home.Join("notes.txt"), "Some notes.");
    AddBook(notes);
    OpenBook();
    EXPECT_EQ(Labels(), (std::vector<wxString>{"Go Up"}));
    // Without metadata the title is the file name and the format its extension.
    EXPECT_EQ(Summary(), "Title is notes.txt.\nFormat is txt.\nFilename is " + notes);

    // An epub cut short: the archive reports damage, and no menu is shown.
    const std::string whole = MakeBook().Bytes();
    m_library.Clear();
    Idle();
    // A zip archive ends with a record of at least 22 bytes that readers start from, so losing the
    // last 30 bytes spoils the archive although the entries' data is still there.
    SyBookResource* cut = AddBook(EpubBuilder::WriteBytes(m_home.Join("cut.epub"), whole.substr(0, whole.size() - 30)));
    // The activator is called directly so that its null result, meaning no menu, can be checked.
    SyBookResourceActivator activator(&m_library, cut);
    SyMenuItem item("cut", "", "");
    RecordedSpeech::Clear();
    EXPECT_EQ(activator.Activate(m_controller, &item), nullptr);
    // The user hears why; the page keeps the details beneath the words.
    const wxString damaged = "Sorry, this book could not be read: the book file may be damaged.";
    EXPECT_EQ(Summary(), damaged + "\nFilename is " + m_home.Join("cut.epub"));
    Idle();
    ASSERT_EQ(ContentSpoken().size(), 1u);
    EXPECT_EQ(ContentSpoken()[0].Strip(wxString::both), damaged);
    EXPECT_TRUE(m_tmp.Files().empty());
}

TEST_F(BookViewTest, ComingBackToABookShowsItAgain)
{
    SyBookResource* book = AddBook(EpubBuilder::WriteBytes(m_home.Join("notes.txt"), "Some notes."));
    OpenBook();
    // Taken while the book's menu is still current, because this is the library's item that led to
    // it and OnReturn needs it after the view has changed.
    SyMenuItem* bookItem = Current()->GetParentItem();
    m_viewManager->ShowHomeView();
    EXPECT_FALSE(m_viewManager->GetCurrentView()->IsKindOf(wxCLASSINFO(SyBookView)));
    SyBookResourceActivator activator(&m_library, book);
    // OnReturn has to bring back the book view by itself, since the home view has replaced it.
    EXPECT_TRUE(activator.OnReturn(m_controller, bookItem));
    SyView* view = m_viewManager->GetCurrentView();
    ASSERT_TRUE(view->IsKindOf(wxCLASSINFO(SyBookView)));
    EXPECT_EQ(view->GetResource(), book);
    EXPECT_TRUE(Summary().StartsWith("Title is notes.txt."));
}
