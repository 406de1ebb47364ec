/*
 * Runs the book module over paths and small files in a temporary home folder and checks which
 * names it takes, which properties its resources carry and which resources get an activator. The
 * fixture first fills the library's list of file types and then gives the library to the module,
 * since the answer about a path depends on both that list and the types the module knows.
 * Resources are compared as one text of "name=value" lines, so a changed order fails as well as a
 * changed value.
 */
#include "library/module_book.h"

#include "library/bookactivators.h"
#include "library/resourcelibrary.h"
#include "tests/library/epubbuilder.h"
#include "tests/support/wxprint.h"

#include <memory>

namespace
{
class BookModuleTest : public EpubTest
{
protected:
    void SetUp() override
    {
        for (const char* extension : {"epub", "txt", "mobi", "pdf"})
            m_library.GetSettings().m_supportedFiles.Add(extension, "files");
        // Listed but switched off, so that the tests can tell a listed type from an enabled one.
        m_library.GetSettings().m_supportedFiles.Add("htm", "pages", false);
        m_module.SetLibrary(&m_library);
    }

    // The book's properties in order, as "name=value" lines.
    static wxString Properties(const SyResource& book)
    {
        // A value with a line break, such as the joined description, runs over two lines of the
        // result.
        wxString text;
        for (int i = 0; i < book.GetPropertyCount(); ++i)
            text << book.GetPropertyPtr(i)->GetName() << "=" << book.GetPropertyPtr(i)->GetValue().GetString() << "\n";
        return text;
    }

    // Takes ownership of the raw pointer the module returns. The class check covers the
    // static_cast to SyBookResource in the first test.
    std::unique_ptr<SyResource> Create(const wxString& path)
    {
        std::unique_ptr<SyResource> book(m_module.CreateResource(path));
        EXPECT_TRUE(book && book->IsKindOf(wxCLASSINFO(SyBookResource))) << path;
        return book;
    }

    // Declared before the module, so it is destroyed after the module that was given its address.
    SyResourceLibrary m_library;
    SyBookModule m_module;
};
} // namespace

TEST_F(BookModuleTest, AnEpubGetsItsMetadataInOrder)
{
    // Repeated elements show how each property joins its values: "X or Y" for titles, "A, B and C"
    // for subjects, a line break for descriptions. The second creator, which has no role, and the
    // dc:type element leave no trace in the expected text.
    const std::string metadata =
        "<dc:title>X</dc:title><dc:title>Y</dc:title>"
        "<dc:creator opf:role=\"aut\">First Author</dc:creator><dc:creator>Second Author</dc:creator>"
        "<dc:contributor>C1</dc:contributor><dc:contributor>C2</dc:contributor>"
        "<dc:subject>A</dc:subject><dc:subject>B</dc:subject><dc:subject>C</dc:subject>"
        "<dc:description>Line one.</dc:description><dc:description>Line two.</dc:description>"
        "<dc:date>2001-02-03</dc:date><dc:identifier>isbn</dc:identifier><dc:language>en</dc:language>"
        "<dc:format>application/epub+zip</dc:format><dc:type>ignored</dc:type>";
    const wxString path = Book(EpubBuilder().Add("OPS/content.opf", OpfDocument(metadata, "")), "Book.EPUB");
    EXPECT_TRUE(m_module.CanHandleFile(path)) << "the extension is compared in lower case";
    const std::unique_ptr<SyResource> book = Create(path);
    // Elements absent from the metadata, such as the publisher, still give a property, with an
    // empty value.
    EXPECT_EQ(Properties(*book), "Filename=" + path +
                                     "\nTitle=X or Y\nIdentifier=isbn\nLanguage=en\nAuthor=First Author\n"
                                     "Contributors=C1 and C2\nPublisher=\nSubject=A, B and C\n"
                                     "Description=Line one.\nLine two.\nCreation date=2001-02-03\nRights=\n"
                                     "Coverage=\nFormat=application/epub+zip\nSource=\nSource URL=\n");
    EXPECT_TRUE(static_cast<SyBookResource*>(book.get())->IsEpub());
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(BookModuleTest, OtherFilesGetTheirNameAndFormat)
{
    const struct
    {
        const char* what;
        wxString path;
        const char* properties;
    } cases[] = {
        {"a text file", EpubBuilder::WriteBytes(m_home.Join("notes.txt"), "Some notes."),
         "Title=notes.txt\nFormat=txt\n"},
        {"an epub that cannot be opened", m_home.Join("missing.epub"), "Title=missing.epub\nFormat=epub\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Properties(*Create(c.path)), "Filename=" + c.path + "\n" + c.properties) << c.what;

    // A readable epub without a package document has every property, empty.
    const std::unique_ptr<SyResource> empty = Create(EpubBuilder::WriteBytes(m_home.Join("bare.epub"), "no zip"));
    // The same 15 names as in the first test. A file that opens gets them all, while the missing
    // one above gets three.
    EXPECT_EQ(empty->GetPropertyCount(), 15);
    EXPECT_EQ(empty->GetPropertyString("Title"), "");
}

TEST_F(BookModuleTest, ItTakesTheBookTypesTheLibraryEnables)
{
    // The files are not created, so the answer has to come from the name alone.
    const struct
    {
        const char* name;
        bool handled;
    } cases[] = {{"a.epub", true}, {"a.TXT", true}, {"a.mobi", true}, {"a.pdf", false} /* enabled, no book */,
                 {"a.htm", false} /* a book, not enabled */, {"a.prc", false} /* not listed */, {"noext", false}};
    for (const auto& c : cases)
        EXPECT_EQ(m_module.CanHandleFile(m_home.Join(c.name)), c.handled) << c.name;
}

TEST_F(BookModuleTest, BooksGetTheBookMenuAndNothingElseDoes)
{
    SyBookResource book;
    SyFileResource file;
    std::unique_ptr<SyActivator> activator(m_module.CreateActivator(&m_library, &book));
    ASSERT_TRUE(activator);
    EXPECT_STREQ(activator->GetClassInfo()->GetClassName(), L"SyBookResourceActivator");
    EXPECT_EQ(static_cast<SyBookResourceActivator*>(activator.get())->GetResource(), &book);
    // An ordinary file resource and a null resource both yield no activator rather than a failure.
    EXPECT_EQ(m_module.CreateActivator(&m_library, &file), nullptr);
    EXPECT_EQ(m_module.CreateActivator(&m_library, nullptr), nullptr);
}
