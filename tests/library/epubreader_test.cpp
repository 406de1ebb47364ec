/*
 * Checks how an epub is read, from finding the package document to extracting single entries.
 * Books are built in memory, written to the temporary home and passed to ReadEpub, which fills the
 * metadata, the file list and the name of the package document it used. Further tests take the
 * steps around it one at a time: turning hrefs into archive paths, finding a page's title and
 * extracting entries within a size bound. Damaged books are made by changing or cutting the
 * finished bytes, and several tests end by checking that no temporary file is left.
 */
#include "library/epubreader.h"

#include "library/epubarchive.h"
#include "library/epubinfo.h"
#include "library/tempfile.h"
#include "tests/library/epubbuilder.h"
#include "tests/support/logcapture.h"
#include "tests/support/wxprint.h"

#include <wx/stopwatch.h>

namespace
{
// Holds the awkward cases together: a title of blanks only, a creator with line ends around the
// name and attributes on the element, two creators with different roles, and several elements
// given more than once.
const char kMetadata[] =
    "<dc:title>X</dc:title>\n<dc:title>  </dc:title>\n<dc:title>Y</dc:title>\n"
    "<dc:creator opf:role=\"aut\" opf:file-as=\"Melville, Herman\">\n  Herman Melville\n</dc:creator>\n"
    "<dc:creator opf:role=\"ill\">Rockwell Kent</dc:creator>\n"
    "<dc:subject>A</dc:subject><dc:subject>B</dc:subject><dc:subject>C</dc:subject>\n"
    "<dc:description>First part.</dc:description><dc:description>Second part.</dc:description>\n"
    "<dc:identifier id=\"id\">urn:isbn:9780000000000</dc:identifier><dc:language>en</dc:language>\n"
    "<dc:date>1851</dc:date><dc:publisher>Harper</dc:publisher><dc:publisher>Bentley</dc:publisher>\n"
    "<dc:type>Text</dc:type><dc:relation>none</dc:relation>\n"
    "<meta name=\"cover\" content=\"cover-image\"/>";

// Six items, of which the one without an id is dropped, so the file list has five. The picture and
// the style sheet stay in that list but are not html.
const char kManifest[] =
    "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>\n"
    "<item id=\"cover-image\" href=\"images/cover.jpg\" media-type=\"image/jpeg\" properties=\"cover-image\"/>\n"
    "<item id=\"css\" href=\"style.css\" media-type=\"text/css\"/>\n"
    "<item id=\"ch1\" href=\"Text/chapter%201.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
    "<item href=\"Text/noid.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
    "<item id=\"ch2\" href=\"Text/ch2.xhtml\" media-type=\"application/xhtml+xml\"/>\n";

// The first reference matches chapter 1 once its fragment is dropped and the escape decoded. The
// second names a file that is not in the manifest and must add nothing.
const char kGuide[] = "<reference type=\"text\" title=\"Start reading\" href=\"Text/chapter%201.xhtml#start\"/>\n"
                      "<reference type=\"cover\" title=\"Cover\" href=\"missing.xhtml\"/>";

struct ReadBook
{
    // True only means that the file could be opened: a broken or empty file also gives true, with
    // empty values, and a missing one gives false.
    bool opened;
    ebBasicInfo info;
    ebFileLocations locations;
    // The path inside the archive of the package document that was read, which tells the tests
    // which one was chosen.
    wxString opfEntry;
};

ReadBook Read(const wxString& path)
{
    // A new ReadBook for each call, so no value from an earlier book can carry over into a later
    // check.
    ReadBook book;
    book.opened = ReadEpub(path, book.info, book.locations, &book.opfEntry);
    return book;
}

// The entry's properties in order, as "name=value|...".
wxString Names(const EpProperties& entry)
{
    wxString names;
    // The separator goes before every property but the first, so a single property has none.
    for (size_t i = 0; i < entry.GetCount(); ++i)
        names << (i ? "|" : "") << entry.GetNthProperty(i)->GetName() << "=" << entry.GetNthProperty(i)->GetValue().GetString();
    return names;
}

class EpubReaderTest : public EpubTest
{
};
} // namespace

TEST_F(EpubReaderTest, TheMetadataOfABookInASubfolder)
{
    // Only chapter 1 is in the archive. The other manifest items are still expected in the list,
    // because it follows the manifest and not the entries.
    const wxString path = Book(EpubBuilder()
                                   .Container("OEBPS/content.opf")
                                   .Add("OEBPS/content.opf", OpfDocument(kMetadata, kManifest, kGuide))
                                   .Add("OEBPS/Text/chapter 1.xhtml", Page("One", "<p>1</p>")));
    const ReadBook book = Read(path);
    ASSERT_TRUE(book.opened);
    EXPECT_EQ(book.opfEntry, "OEBPS/content.opf");
    const ebBasicInfo& info = book.info;
    EXPECT_EQ(info.GetTitle(), "X or Y") << "empty values are skipped";
    EXPECT_EQ(info.GetAuthor(), "Herman Melville") << "the first creator, trimmed";
    // Several values are joined as in a sentence, with commas and a last "and". Titles are joined
    // with "or" and descriptions with line feeds.
    EXPECT_EQ(info.GetSubject(), "A, B and C");
    EXPECT_EQ(info.GetPublisher(), "Harper and Bentley");
    EXPECT_EQ(info.GetDescription(), "First part.\nSecond part.");
    EXPECT_EQ(info.GetIdentifier(), "urn:isbn:9780000000000");
    EXPECT_EQ(info.GetLanguage(), "en");
    EXPECT_EQ(info.GetDate(), "1851");
    // Elements the book does not have give empty strings.
    EXPECT_EQ(info.GetURL(), "");
    EXPECT_EQ(info.GetContributors(), "");
    EXPECT_EQ(info.FirstValue(ebBasicInfo::Type), "Text");
    EXPECT_EQ(info.FirstValue(ebBasicInfo::Relation), "none");
    // Both creators are kept as entries even though GetAuthor returns just the first.
    ASSERT_EQ(info.GetEntries(ebBasicInfo::Author).size(), 2u);
    // The element's text comes first under the name Value, then its attributes in the order
    // written, with their prefixes.
    EXPECT_EQ(Names(*info.GetEntries(ebBasicInfo::Author)[0]),
              "Value=Herman Melville|opf:role=aut|opf:file-as=Melville, Herman");
    // The creator with the role "ill" stays among the authors and is not moved to the
    // contributors.
    EXPECT_EQ(info.GetEntries(ebBasicInfo::Contributors).size(), 0u);

    // The manifest in order, without the item that has no id; the guide names the first chapter.
    const ebFileLocations& locations = book.locations;
    ASSERT_EQ(locations.m_files.size(), 5u);
    const struct
    {
        // The manifest id, unless the guide gives a title: chapter 1 is "Start reading" although
        // its page is titled "One".
        const char* title;
        bool html;
        // Html files keep their path with the escape decoded, while for the others the extension
        // is replaced by .html, as in style.css to style.html.
        const char* path;
    } expected[] = {{"ncx", false, "toc.html"},
                    {"cover-image", false, "images/cover.html"},
                    {"css", false, "style.html"},
                    {"Start reading", true, "Text/chapter 1.xhtml"},
                    {"ch2", true, "Text/ch2.xhtml"}};
    for (size_t i = 0; i < locations.m_files.size(); ++i)
    {
        const ebHtmlFile& file = locations.m_files[i];
        EXPECT_EQ(file.m_title, expected[i].title);
        EXPECT_EQ(file.IsHtml(), expected[i].html) << file.m_href;
        EXPECT_EQ(file.GetHtmlPath(locations), expected[i].path) << file.m_href;
    }
    // The index counts from zero in m_files, where the item without an id has no place, so ch2 is
    // 4. Backslashes match slashes, and a fragment is ignored.
    EXPECT_EQ(locations.FindHtmlFile("Text\\ch2.xhtml"), 4);
    EXPECT_EQ(locations.FindHtmlFile("Text/ch2.xhtml#p3"), 4);
    EXPECT_EQ(locations.FindHtmlFile("text/ch2.xhtml"), -1) << "names compare exactly";
    EXPECT_TRUE(TempFiles().empty()) << TempFiles()[0];
}

TEST_F(EpubReaderTest, ThePackageDocumentIsTheOneTheContainerNamesElseTheFirstOpf)
{
    // The two documents differ only in title, so the title read shows which one was used.
    const std::string opf = OpfDocument("<dc:title>Found</dc:title>", "");
    const std::string other = OpfDocument("<dc:title>Other</dc:title>", "");
    const struct
    {
        // The third case puts a/other.opf first in the archive, so taking the first .opf there
        // would give "Other": the container has to win.
        const char* what;
        EpubBuilder book;
        const char* entry;
    } cases[] = {
        {"at the root", EpubBuilder().Add("content.opf", opf), "content.opf"},
        {"in capitals, in a folder", EpubBuilder().Add("OPS/Book.OPF", opf), "OPS/Book.OPF"},
        {"named by the container", EpubBuilder().Add("a/other.opf", other).Container("b/package.opf").Add("b/package.opf", opf),
         "b/package.opf"},
        {"the container names a missing file", EpubBuilder().Container("gone.opf").Add("x/content.opf", opf),
         "x/content.opf"},
    };
    for (const auto& c : cases)
    {
        const ReadBook book = Read(Book(c.book));
        EXPECT_TRUE(book.opened) << c.what;
        EXPECT_EQ(book.opfEntry, c.entry) << c.what;
        EXPECT_EQ(book.info.GetTitle(), "Found") << c.what;
    }
    // The climbing name is put in after the archive is built. "QQ/" and "../" are equally long, so
    // the offsets stay right, and a zip checksum covers an entry's data but not its name.
    const std::string climbing =
        ReplaceAll(EpubBuilder().Add("QQ/content.opf", other).Add("ok.opf", opf).Bytes(), "QQ/", "../");
    const ReadBook book = Read(EpubBuilder::WriteBytes(m_home.Join("climbing.epub"), climbing));
    // The climbing entry comes first and ends in .opf, so it would be chosen if it were not
    // skipped.
    EXPECT_EQ(book.opfEntry, "ok.opf") << "a name that climbs out is no entry";
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(EpubReaderTest, BrokenBooksGiveEmptyValuesQuicklyAndLeaveNoFiles)
{
    // Collects what is logged while the broken books are read, so the end of the test can require
    // that nothing was.
    ScopedLogCapture log;
    // Each entity repeats the one before at least ten times, over five levels counting the title,
    // so full expansion would mean more than a hundred thousand copies of the first string.
    const std::string bomb =
        "<?xml version=\"1.0\"?><!DOCTYPE package [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
        "<package><metadata><dc:title>&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;</dc:title></metadata></package>";
    // The entry is stored uncompressed so that its title can be found in the bytes. Changing one
    // letter leaves the XML well-formed and breaks only the checksum, so the empty title expected
    // below shows that the data was refused and not parsed.
    std::string crc = EpubBuilder().Add("content.opf", OpfDocument("<dc:title>Damaged</dc:title>", ""), true).Bytes();
    crc[crc.find("Damaged")] = 'd';
    // Cut in half below, which takes away the end of the archive, where its directory stands.
    const std::string good = EpubBuilder().Add("content.opf", OpfDocument("<dc:title>Good</dc:title>", "")).Bytes();
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"an entity bomb", EpubBuilder().Add("content.opf", bomb).Bytes()},
        {"not well-formed", EpubBuilder().Add("content.opf", "<package><metadata><dc:title>T</package>").Bytes()},
        {"a damaged package document", crc},
        {"no package document", EpubBuilder().Add("page.html", Page("P", "")).Bytes()},
        {"no zip at all", "This is not an epub."},
        {"cut short", good.substr(0, good.size() / 2)},
        {"empty", ""},
    };
    for (const auto& c : cases)
    {
        // Started anew for each case, so the limit of 2000 milliseconds applies to one book and
        // would catch the entities being expanded.
        wxStopWatch watch;
        const ReadBook book = Read(EpubBuilder::WriteBytes(m_home.Join("broken.epub"), c.bytes));
        EXPECT_TRUE(book.opened) << c.what;
        EXPECT_EQ(book.info.GetTitle(), "") << c.what;
        EXPECT_TRUE(book.locations.m_files.empty()) << c.what;
        EXPECT_LT(watch.Time(), 2000) << c.what;
    }
    // A file that does not exist is the one case here in which ReadEpub returns false.
    EXPECT_FALSE(Read(m_home.Join("missing.epub")).opened);
    EXPECT_TRUE(TempFiles().empty());
    EXPECT_TRUE(log->GetEntries().empty()) << log->GetEntries()[0].text;
}

TEST_F(EpubReaderTest, AnEpub3BookAsPublishersMakeIt)
{
    // The meta elements here carry their values as text and refer to other elements through
    // refines. They must not be mistaken for titles or creators.
    const std::string opf =
        "<?xml version='1.0' encoding='utf-8'?>\n"
        "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"pub-id\" "
        "prefix=\"rendition: http://www.idpf.org/vocab/rendition/#\">\n"
        "  <metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
        "    <dc:identifier id=\"pub-id\">urn:uuid:1b4c9e0e-5a1e-4f0e-9d6a-7f6f0b1d2c3e</dc:identifier>\n"
        "    <dc:title id=\"title\">Der Schimmelreiter</dc:title>\n"
        "    <meta refines=\"#title\" property=\"title-type\">main</meta>\n"
        "    <dc:creator id=\"creator01\">Theodor Storm</dc:creator>\n"
        "    <meta refines=\"#creator01\" property=\"role\" scheme=\"marc:relators\">aut</meta>\n"
        "    <dc:language>de</dc:language>\n"
        "    <meta property=\"dcterms:modified\">2021-03-01T12:00:00Z</meta>\n"
        "  </metadata>\n"
        "  <manifest>\n"
        "    <item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n"
        "    <item id=\"cover\" href=\"images/cover.png\" media-type=\"image/png\" properties=\"cover-image\"/>\n"
        "    <item id=\"c1\" href=\"xhtml/kapitel1.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
        "  </manifest>\n"
        "  <spine><itemref idref=\"nav\" linear=\"no\"/><itemref idref=\"c1\"/></spine>\n"
        "</package>\n";
    const ReadBook book = Read(Book(EpubBuilder().Container("EPUB/package.opf").Add("EPUB/package.opf", opf)));
    EXPECT_EQ(book.opfEntry, "EPUB/package.opf");
    EXPECT_EQ(book.info.GetTitle(), "Der Schimmelreiter");
    EXPECT_EQ(book.info.GetAuthor(), "Theodor Storm");
    EXPECT_EQ(book.info.GetIdentifier(), "urn:uuid:1b4c9e0e-5a1e-4f0e-9d6a-7f6f0b1d2c3e");
    // The element's own id is kept as a property, while the meta that refines the title adds
    // nothing to the entry.
    EXPECT_EQ(Names(*book.info.GetEntries(ebBasicInfo::Title)[0]), "Value=Der Schimmelreiter|id=title");
    // The navigation document and the cover count as files like any other manifest item, and the
    // list must have them before it is indexed below.
    ASSERT_EQ(book.locations.m_files.size(), 3u);
    EXPECT_TRUE(book.locations.m_files[0].IsHtml()) << "the navigation document is a page too";
    EXPECT_FALSE(book.locations.m_files[1].IsHtml());
}

TEST(EpubPaths, HrefsBecomePathsInsideTheArchive)
{
    const struct
    {
        // Escapes are decoded only where the result is usable text: %C3%BC becomes one letter,
        // while %zz is no escape, %FF alone is not valid UTF-8 and %00 would be a null character,
        // so those three stay as written.
        const char* href;
        // Put before a relative href by GetArchivePath only. An href that starts with a slash or a
        // drive letter is taken from the archive's root instead, so OEBPS is not added twice.
        const char* opfFolder;
        // Some literals are split after \xBC because the b and e that follow are hex digits and
        // would be read as part of the escape.
        const char* resolved; // ResolvePath against no base folder
        // Dots are worked out against the folder: "../Text/ch1.xhtml" from OEBPS/content gives
        // OEBPS/Text/ch1.xhtml, while "../../ch1.xhtml" from OEBPS would leave the archive and
        // gives an empty path.
        const char* entry;    // GetArchivePath; empty: refused
    } cases[] = {
        {"ch1.xhtml", "OEBPS", "ch1.xhtml", "OEBPS/ch1.xhtml"},
        {"Text/ch1.xhtml#p5", "OEBPS", "Text/ch1.xhtml", "OEBPS/Text/ch1.xhtml"},
        {"chapter%201.xhtml", "", "chapter 1.xhtml", "chapter 1.xhtml"},
        {"%C3%BCber.xhtml", "", "\xC3\xBC" "ber.xhtml", "\xC3\xBC" "ber.xhtml"},
        {"a*b?.xhtml", "", "a*b?.xhtml", "a*b?.xhtml"},
        {"bad%zz.xhtml", "", "bad%zz.xhtml", "bad%zz.xhtml"},
        {"bad%FF.xhtml", "", "bad%FF.xhtml", "bad%FF.xhtml"},
        {"nul%00.xhtml", "", "nul%00.xhtml", "nul%00.xhtml"},
        {"../Text/ch1.xhtml", "OEBPS/content", "../Text/ch1.xhtml", "OEBPS/Text/ch1.xhtml"},
        {"./ch1.xhtml", "OEBPS", "./ch1.xhtml", "OEBPS/ch1.xhtml"},
        {"../../ch1.xhtml", "OEBPS", "../../ch1.xhtml", ""},
        {"/OEBPS/ch1.xhtml", "OEBPS", "OEBPS/ch1.xhtml", "OEBPS/ch1.xhtml"},
        {"C:\\book\\ch1.xhtml", "OEBPS", "book\\ch1.xhtml", "book/ch1.xhtml"},
        {"/../secret/ch1.xhtml", "OEBPS", "ch1.xhtml", "ch1.xhtml"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ResolvePath(wxString::FromUTF8(c.href), ""), wxString::FromUTF8(c.resolved)) << c.href;
        EXPECT_EQ(GetArchivePath(wxString::FromUTF8(c.href), c.opfFolder, ""), wxString::FromUTF8(c.entry)) << c.href;
    }
    // An absolute path below the base folder becomes relative to it.
    EXPECT_EQ(ResolvePath("/books/moby/ch1.xhtml", "/books/moby"), "ch1.xhtml");
    EXPECT_EQ(ResolvePath("/other/ch1.xhtml", "/books/moby"), "ch1.xhtml") << "climbing out keeps the name only";
}

// A title element with text wins even when a heading follows, and an empty one gives way to the
// first heading of whatever level. Inline tags are dropped, references decoded and line ends
// turned into single blanks, so "I.", a line end and "The" become "I. The". A title that is never
// closed counts as none.
TEST_F(EpubReaderTest, APageIsTitledByItsTitleElseItsFirstHeading)
{
    const struct
    {
        const char* html;
        const char* title;
    } cases[] = {
        {"<html><HEAD><TITLE>\n   Chapter One  \n</TITLE></HEAD></html>", "Chapter One"},
        {"<html><body><p>x</p><h1 class=\"chapter\">Loomings</h1><h2>Later</h2></body></html>", "Loomings"},
        {"<html><head><title></title></head><body><h2>Second level</h2></body></html>", "Second level"},
        {"<h1><a id=\"c1\"></a><span class=\"num\">I.</span>\n The <i>Pequod</i> &amp; Ahab</h1>",
         "I. The Pequod & Ahab"},
        {"<title>A</title><h1>B</h1>", "A"},
        {"<title>No end", ""},
        {"<p>No heading at all</p>", ""},
        {"<h4 >Fourth</h4>", "Fourth"},
    };
    for (const auto& c : cases)
    {
        const wxString path = EpubBuilder::WriteBytes(m_home.Join("page.html"), c.html);
        EXPECT_EQ(GetHtmlTitle(path), c.title) << c.html;
    }
    // A file that cannot be found gives an empty title, the same as a page without one.
    EXPECT_EQ(GetHtmlTitle(m_home.Join("missing.html")), "");
}

TEST_F(EpubReaderTest, EntriesAreExtractedByExactPathWithinBounds)
{
    // The builder puts the mimetype entry first, at index 0, so a*.html is 1 and ab.html is 2.
    std::string bytes = EpubBuilder()
                            .Add("OEBPS/a*.html", "star")
                            .Add("OEBPS/ab.html", "plain")
                            .Add("OEBPS/big.html", std::string(200000, 'x'))
                            .Add("OEBPS/damaged.html", "damaged data here", true)
                            .Add("OEBPS/after.html", "after")
                            .Bytes();
    // The search is for "damaged data" because "damaged" alone would first hit the entry's name.
    // The new letter leaves the sizes as they were and spoils the checksum only.
    bytes[bytes.find("damaged data")] = 'D';
    EpArchive archive(EpubBuilder::WriteBytes(m_home.Join("book.epub"), bytes));
    ASSERT_TRUE(archive.IsOpened());
    // A damaged entry does not count as an error of the archive as a whole; it shows only when
    // that entry is extracted.
    EXPECT_FALSE(archive.HasError());
    EXPECT_EQ(archive.Find("OEBPS/ab.html"), 2);
    // As a pattern this would match both a*.html and ab.html, so -1 shows that names are compared
    // literally.
    EXPECT_EQ(archive.Find("OEBPS/a?.html"), -1) << "no wildcards";
    EXPECT_EQ(archive.Find("oebps/ab.html"), -1);

    std::string data;
    // The star is part of the entry's real name, and it must bring out "star" and not the data of
    // ab.html.
    EXPECT_TRUE(archive.ExtractBytes(archive.Find("OEBPS/a*.html"), "test", 100, data));
    EXPECT_EQ(data, "star");
    // The entry unpacks to 200000 bytes, twice the bound given here.
    EXPECT_FALSE(archive.ExtractBytes(archive.Find("OEBPS/big.html"), "test", 100000, data)) << "over the bound";
    EXPECT_FALSE(archive.ExtractBytes(archive.Find("OEBPS/damaged.html"), "test", 100, data)) << "bad CRC";
    EXPECT_TRUE(archive.ExtractBytes(archive.Find("OEBPS/after.html"), "test", 100, data))
        << "an entry after a damaged one still comes out";
    EXPECT_EQ(data, "after");
    EXPECT_TRUE(TempFiles().empty());
    // Made after the check for left files, since the probe may itself put a file there. It proves
    // that TMPDIR is respected, without which an empty folder would say nothing.
    SyTempFile probe("probe");
    EXPECT_TRUE(probe.Path().StartsWith(m_home.Join("tmp"))) << "temporary files are made where the tests look";
}
