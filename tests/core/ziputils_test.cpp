/*
 * Tests finding zip entries, extracting them to files, turning their names into paths below a
 * folder, and copying stream data. The archives are built in memory and, where needed, altered
 * byte by byte to get damage or names that a zip writer would not produce. They are read through a
 * seekable stream, which gives the reader the central directory, or a one-way stream, which leaves
 * it the local headers. Failed extractions are expected to return false and leave no file behind.
 */
#include "core/ziputils.h"
#include "tests/support/temphome.h"
#include "tests/support/wxprint.h"
#include "tests/support/zipbytes.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

namespace
{
// Returns a marker instead of failing, so that tables can compare a missing file like any other
// content. An empty file gives an empty string, which differs from "<missing>".
std::string ReadFile(const wxString& path)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return "<missing>";
    std::string bytes(size_t(file.Length()), '\0');
    if (!bytes.empty() && file.Read(&bytes[0], bytes.size()) != bytes.size())
        return "<short>";
    return bytes;
}

// A stream that cannot seek, as a download or a pipe: the zip reader then trusts each entry's
// local header, having no central directory to go by.
class OneWayStream : public wxInputStream
{
public:
    // The memory stream reads the caller's bytes in place, so the string has to outlive this
    // object.
    explicit OneWayStream(const std::string& bytes) : m_memory(bytes.data(), bytes.size()) {}
    bool IsSeekable() const override { return false; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        m_memory.Read(buffer, size);
        const size_t got = m_memory.LastRead();
        // A read of nothing has to be flagged as the end, or the reader could not tell it from a
        // stream that is still good.
        if (got == 0)
            m_lasterror = wxSTREAM_EOF;
        return got;
    }

private:
    wxMemoryInputStream m_memory;
};

// The writing side: the zip writer then puts each entry's sizes after its data.
class OneWayOutput : public wxOutputStream
{
public:
    std::string bytes;

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        bytes.append(static_cast<const char*>(buffer), size);
        return size;
    }
};

// Zip headers store numbers with the lowest byte first: 0x12345678 becomes 78 56 34 12. Tests use
// this to find a field in the raw bytes.
std::string LittleEndian32(wxUint32 value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Reads a zip held in memory and finds one entry in it.
struct OpenZip
{
    explicit OpenZip(const std::string& bytes) : memory(bytes.data(), bytes.size()), zip(memory) {}
    // Has to be declared before zip: members are made in this order, and zip reads from memory.
    wxMemoryInputStream memory;
    wxZipInputStream zip;
};
} // namespace

TEST(ZipUtils, FindsEntriesExactlyUnlessAskedForAPattern)
{
    const std::string bytes = MakeZip({{"mimetype", "application/epub+zip", true},
                                       {"OEBPS/content.opf", "<package/>", false},
                                       {"OEBPS/ch?1.html", "question", false},
                                       {"OEBPS/ch01.html", "one", false}});
    struct Case
    {
        const char* name;
        bool wildcard;
        const char* found;
    };
    // A pattern gives the first match in archive order, so "*.html" finds ch?1.html, which was
    // added before ch01.html. Names are compared with regard to case.
    const Case cases[] = {
        {"OEBPS/content.opf", false, "OEBPS/content.opf"},
        {"*.opf", false, nullptr},
        {"*.opf", true, "OEBPS/content.opf"},
        {"*.html", true, "OEBPS/ch?1.html"},
        // A book's href may hold a pattern character: matched as itself.
        {"OEBPS/ch?1.html", false, "OEBPS/ch?1.html"},
        {"oebps/content.opf", false, nullptr},
        {"missing.html", true, nullptr},
    };
    for (const Case& c : cases)
    {
        OpenZip open(bytes);
        // The caller owns the entry found; null means that none matched.
        std::unique_ptr<wxZipEntry> entry(FindZipEntry(open.zip, c.name, c.wildcard));
        const wxString found = entry ? entry->GetName(wxPATH_UNIX) : wxString("<none>");
        EXPECT_EQ(found, c.found ? c.found : "<none>") << c.name;
    }
}

using ZipExtract = TempHomeTest;

TEST_F(ZipExtract, WritesWholeEntriesAndRefusesOversizedOnes)
{
    const std::string big(5000, 'x');
    const std::string bytes = MakeZip({{"a.txt", "alpha", false},
                                       {"big.bin", big, true},
                                       {"empty", "", false}});
    const wxString out = m_home.Join("out");

    struct Case
    {
        const char* name;
        wxFileOffset cap;
        bool ok;
        std::string expected;
    };
    // The cap is inclusive: with 5000 bytes of data a cap of 5000 passes and 4999 is refused.
    const Case cases[] = {
        {"a.txt", SyDefaultMaxZipEntrySize, true, "alpha"},
        {"big.bin", SyDefaultMaxZipEntrySize, true, big},
        {"big.bin", 4999, false, "<missing>"},
        {"big.bin", 5000, true, big},
        {"empty", SyDefaultMaxZipEntrySize, true, ""},
    };
    for (const Case& c : cases)
    {
        // Without this, the file of an earlier case could be taken for the result of a refused
        // extraction.
        wxRemoveFile(out);
        // Reading moves the zip stream forward, so each case starts with a new one.
        OpenZip open(bytes);
        std::unique_ptr<wxZipEntry> entry(FindZipEntry(open.zip, c.name));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(ExtractZipEntry(open.zip, out, *entry, c.cap), c.ok) << c.name << " " << c.cap;
        EXPECT_EQ(ReadFile(out), c.expected) << c.name << " " << c.cap;
    }

    OpenZip open(bytes);
    std::unique_ptr<wxZipEntry> entry(FindZipEntry(open.zip, "a.txt"));
    // The folders on the way to the file are not created; the extraction fails.
    EXPECT_FALSE(ExtractZipEntry(open.zip, m_home.Join("no/such/folder/a.txt"), *entry));
}

TEST_F(ZipExtract, TruncatedArchiveFailsAndLeavesNoFile)
{
    // The stored entry's header says 5000 bytes; the archive ends after 1000 of them and has
    // no central directory, so only the local header speaks.
    const std::string full = MakeZip({{"big.bin", std::string(5000, 'y'), true}});
    // A local header has 30 fixed bytes and then the name, here 7 characters, so the data starts
    // at 37 and the cut falls at 1037.
    const size_t dataStart = 30 + std::string("big.bin").size();
    const std::string truncated = full.substr(0, dataStart + 1000);
    const wxString out = m_home.Join("out.bin");

    OneWayStream input(truncated);
    wxZipInputStream zip(input);
    std::unique_ptr<wxZipEntry> entry(FindZipEntry(zip, "big.bin"));
    ASSERT_NE(entry, nullptr);
    // The header still promises 5000 bytes, so the shortage shows only while the data is being
    // read, after the output has been started.
    EXPECT_EQ(entry->GetSize(), 5000);
    EXPECT_FALSE(ExtractZipEntry(zip, out, *entry));
    EXPECT_FALSE(wxFileName::FileExists(out));
}

TEST_F(ZipExtract, StreamedEntriesAreCappedToo)
{
    // As the sizes follow the data, the reader does not know them when it opens the entry. The cap
    // therefore has to hold against the bytes that actually arrive.
    OneWayOutput streamed;
    {
        wxZipOutputStream zip(streamed);
        zip.PutNextEntry("page.html");
        const std::string page(3000, 'p');
        zip.Write(page.data(), page.size());
        ASSERT_TRUE(zip.Close());
    }
    const wxString out = m_home.Join("page.html");
    struct Case
    {
        wxFileOffset cap;
        bool ok;
    };
    // The page has 3000 bytes, so 2999 is one too few.
    for (const Case& c : {Case{SyDefaultMaxZipEntrySize, true}, Case{2999, false}})
    {
        wxRemoveFile(out);
        OneWayStream input(streamed.bytes);
        wxZipInputStream zip(input);
        std::unique_ptr<wxZipEntry> entry(FindZipEntry(zip, "page.html"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(ExtractZipEntry(zip, out, *entry, c.cap), c.ok) << c.cap;
        EXPECT_EQ(ReadFile(out), c.ok ? std::string(3000, 'p') : "<missing>") << c.cap;
    }
}

TEST_F(ZipExtract, DataThatDoesNotMatchItsCrcFailsAndLeavesNoFile)
{
    const std::string text = "The quick brown fox jumps over the lazy dog, again and again and again.";
    // The second text is doubled to give it a CRC of its own; replacing that CRC below leaves the
    // first entry alone.
    const std::string good = MakeZip({{"stored.txt", text, true}, {"packed.txt", text + text, false}});
    wxUint32 packedCrc = 0;
    {
        OpenZip open(good);
        std::unique_ptr<wxZipEntry> entry(FindZipEntry(open.zip, "packed.txt"));
        ASSERT_NE(entry, nullptr);
        packedCrc = entry->GetCrc();
    }
    OneWayOutput streamed;
    {
        wxZipOutputStream zip(streamed);
        zip.PutNextEntry("streamed.txt");
        zip.Write(text.data(), text.size());
        ASSERT_TRUE(zip.Close());
    }
    // One flipped byte in the stored data; a wrong CRC for the compressed entry, in the headers
    // or, streamed, in the descriptor after its data.
    std::string flipped = good;
    // The stored entry comes first and holds its text as it is, so this hits its data. The length
    // stays the same, and only the CRC can reveal the change.
    flipped[flipped.find("quick")] = 'Q';
    // Changes the lowest bit of the CRC wherever it is stored, so both ways of reading meet the
    // wrong value while the data itself is intact.
    const std::string wrongCrc = ReplaceAll(good, LittleEndian32(packedCrc), LittleEndian32(packedCrc ^ 1));
    const std::string wrongStreamedCrc =
        ReplaceAll(streamed.bytes, LittleEndian32(wxUint32(crc32(0, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())))),
                   LittleEndian32(0x12345678));

    struct Case
    {
        const char* what;
        // Refers to the strings above, which have to live as long as the table.
        const std::string& bytes;
        const char* name;
        bool oneWay;
    };
    const Case cases[] = {
        {"stored", flipped, "stored.txt", false},
        {"stored, one way", flipped, "stored.txt", true},
        {"compressed", wrongCrc, "packed.txt", false},
        {"compressed, one way", wrongCrc, "packed.txt", true},
        {"streamed", wrongStreamedCrc, "streamed.txt", true},
    };
    const wxString out = m_home.Join("out.txt");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxMemoryInputStream memory(c.bytes.data(), c.bytes.size());
        OneWayStream oneWay(c.bytes);
        // Both streams are made, but only the chosen one is read. The cast gives the two branches
        // a common type.
        wxZipInputStream zip(c.oneWay ? static_cast<wxInputStream&>(oneWay) : memory);
        std::unique_ptr<wxZipEntry> entry(FindZipEntry(zip, c.name));
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(ExtractZipEntry(zip, out, *entry));
        // No case may leave a file, so there is nothing to remove between them.
        EXPECT_FALSE(wxFileName::FileExists(out));
    }

    // The undamaged entries still come out whole.
    for (const char* name : {"stored.txt", "packed.txt"})
    {
        OpenZip open(good);
        std::unique_ptr<wxZipEntry> entry(FindZipEntry(open.zip, name));
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(ExtractZipEntry(open.zip, out, *entry)) << name;
        EXPECT_EQ(ReadFile(out), std::string(name) == "stored.txt" ? text : text + text);
    }
}

TEST(ZipUtils, EntryPathsStayBelowTheirFolderOrAreRefused)
{
    const wxString folder = "/tmp/book";
    struct Case
    {
        const char* name;
        const char* path; // null: refused
    };
    // Empty and "." parts are dropped and backslashes count as separators, so "./OEBPS//ch01.html"
    // becomes OEBPS/ch01.html. A ".." part is refused wherever it stands, even in "OEBPS/..",
    // which would lead to the folder itself, while "..." is an ordinary name. A name with no parts
    // left, such as "./", is refused too.
    const Case cases[] = {
        {"mimetype", "/tmp/book/mimetype"},
        {"OEBPS/ch01.html", "/tmp/book/OEBPS/ch01.html"},
        {"./OEBPS//ch01.html", "/tmp/book/OEBPS/ch01.html"},
        {"OEBPS\\Text\\ch01.html", "/tmp/book/OEBPS/Text/ch01.html"},
        {"OEBPS/images/", "/tmp/book/OEBPS/images"},
        {"a/.../b", "/tmp/book/a/.../b"},
        {"../../x", nullptr},
        {"OEBPS/../../evil.html", nullptr},
        {"OEBPS/..", nullptr},
        {"..\\x", nullptr},
        {"OEBPS\\..\\..\\x", nullptr},
        // The zip reader drops an absolute name's leading separators.
        {"/etc/passwd", "/tmp/book/etc/passwd"},
        {"\\etc\\passwd", "/tmp/book/etc/passwd"},
        {"./", nullptr},
        {"//", nullptr},
    };
    for (const Case& c : cases)
    {
        // Names as they come from an archive, not as the zip writer would tidy them.
        const std::string placeholder(strlen(c.name), 'Q');
        // The archive is made with a run of Q of the same length, which is then overwritten. Equal
        // length keeps the name lengths and offsets in the headers right.
        const std::string bytes = ReplaceAll(MakeZip({{placeholder.c_str(), "x", true}}), placeholder, c.name);
        for (bool oneWay : {false, true})
        {
            wxMemoryInputStream memory(bytes.data(), bytes.size());
            OneWayStream oneWayStream(bytes);
            wxZipInputStream zip(oneWay ? static_cast<wxInputStream&>(oneWayStream) : memory);
            std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
            ASSERT_NE(entry, nullptr) << c.name;
            // Starts with a value of its own, to show that a refusal empties the path and does not
            // just leave it.
            wxString path = "unchanged";
            EXPECT_EQ(GetZipEntryPathBelow(folder, *entry, path), c.path != nullptr) << c.name;
            EXPECT_EQ(path, c.path ? c.path : "") << c.name << (oneWay ? " (one way)" : "");
        }
    }
}

TEST_F(ZipExtract, SymbolicLinkEntryBecomesAPlainFileInsideTheFolder)
{
    // The zip writer keeps only the permission bits, so the file type in the central directory
    // is turned into a link's afterwards, as an archiver on Unix stores a link to /etc.
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory);
        auto* entry = new wxZipEntry("OEBPS");
        // Marks the entry as made on Unix, so that its mode bits are read as Unix permissions and
        // file type.
        entry->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
        entry->SetMode(0777);
        entry->SetMethod(wxZIP_METHOD_STORE);
        // The zip stream takes over the entry, so the test does not delete it.
        ASSERT_TRUE(zip.PutNextEntry(entry));
        // An archived link keeps its target as its data.
        zip.Write("/etc", 4);
        ASSERT_TRUE(zip.Close());
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(&bytes[0], bytes.size());
    // The Unix mode sits in the upper 16 bits of the 32-bit attributes, hence the shift.
    bytes = ReplaceAll(bytes, LittleEndian32((S_IFREG | 0777) << 16), LittleEndian32((S_IFLNK | 0777) << 16));

    // Has to be a seekable stream: the altered file type is in the central directory.
    OpenZip open(bytes);
    std::unique_ptr<wxZipEntry> entry(open.zip.GetNextEntry());
    ASSERT_NE(entry, nullptr);
    const wxString folder = m_home.Join("book");
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700));
    wxString path;
    ASSERT_TRUE(GetZipEntryPathBelow(folder, *entry, path));
    EXPECT_EQ(path, folder + "/OEBPS");
    ASSERT_TRUE(ExtractZipEntry(open.zip, path, *entry));
    struct stat info;
    // Uses lstat() because stat() would follow a link and report on its target.
    ASSERT_EQ(lstat(path.fn_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // The target's name has become plain content, so later writes below this path cannot end up in
    // /etc.
    EXPECT_EQ(ReadFile(path), "/etc");
}

TEST(ZipUtils, CopyStreamDataWritesOnlyWhatWasRead)
{
    const std::string source(2500, 'z');
    struct Case
    {
        wxFileOffset count;
        bool ok;
        size_t written;
    };
    // The source has 2500 bytes. Asking for 4000 fails, but what was there has been written, so a
    // caller has to go by the result and not by the output's size. Asking for 0 succeeds and
    // writes nothing.
    const Case cases[] = {{2500, true, 2500}, {1024, true, 1024}, {0, true, 0}, {4000, false, 2500}};
    for (const Case& c : cases)
    {
        wxMemoryInputStream input(source.data(), source.size());
        wxMemoryOutputStream output;
        EXPECT_EQ(CopyStreamData(input, output, c.count), c.ok) << c.count;
        EXPECT_EQ(size_t(output.GetSize()), c.written) << c.count;
    }
}
