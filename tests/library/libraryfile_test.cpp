/*
 * Tests how the resource library is stored: a full library file, a smaller change file beside it,
 * and the rules that choose between them. Part of the tests works on bytes in memory, built by
 * hand and compared with what the library writes or accepts; the fixture's tests go through real
 * files in a temporary home. Records and the library carry separate modified flags, and a save
 * depends on both, so the helpers set or clear them together. The later tests damage files,
 * interrupt saves and leave stale change files behind, then check what a fresh load finds.
 */
#include "library/resourcelibrary.h"

#include "core/safefile.h"
#include "tests/library/bytebuilder.h"
#include "tests/support/logcapture.h"
#include "tests/support/savestopper.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// The smallest full file, block by block, each closed by End: the file header, the entry's header,
// its properties and its child count. It has no library-stamp, since SaveBytes on a library that
// was never saved to a file writes none.
std::string MinimalFile()
{
    return ByteBuilder()
        .Magic()
        .LongRecord("book-count", 1)
        .End()
        .StringRecord("class-name", "SyFileResource")
        .LongRecord("record-identifier", 1)
        .BoolRecord("deleted", false)
        .End()
        .StringRecord("Title", "a")
        .StringRecord("Filename", "/x/a.epub")
        .BoolRecord("is-local-file", true)
        .End()
        .LongRecord("child-count", 0)
        .End()
        .Bytes();
}

// The deleted ids follow their count as bare 32-bit numbers, still inside the header block. With a
// book-count of 0 no entries come after it.
std::string TwoDeletionsFile()
{
    return ByteBuilder()
        .Magic()
        .LongRecord("book-count", 0)
        .LongRecord("book-deletions", 2)
        .U32(3)
        .U32(7)
        .End()
        .Bytes();
}

SyResource* MakeFile(const wxString& title)
{
    auto* resource = new SyFileResource;
    resource->SetProperty(wxT("Title"), title);
    resource->SetFilename(wxT("/x/") + title + wxT(".epub"));
    return resource;
}

// Numbering of titles restarts at book1 with each call, while the library goes on with its own
// record ids. In a new library the two agree: the record at index i has id i + 1.
void AddFiles(SyResourceLibrary& library, int count)
{
    for (int i = 1; i <= count; ++i)
        library.AddResource(MakeFile(wxString::Format(wxT("book%d"), i)));
    library.SetModified(true);
}

// Clears both levels of flags. Freshly added records count as changes, so without this a change
// file would contain them all.
void ClearModified(SyResourceLibrary& library)
{
    for (const auto& info : library.GetRecords())
        info->SetModified(false);
    library.SetModified(false);
}

std::string FileBytes(const wxString& path)
{
    // Reads at most 2^24 bytes, 16 MiB. The result of the read is not checked, so callers that
    // compare contents should establish separately that the file exists.
    std::string bytes;
    SyReadWholeFile(path, 1 << 24, bytes);
    return bytes;
}

bool WriteBytes(const wxString& path, const std::string& bytes)
{
    return SySaveFileSafely(path, bytes, false);
}

void Retitle(SyResourceLibrary& library, int id, const wxString& title)
{
    SyResourceInfo* info = library.FindInfo(id);
    // A fatal assertion in a helper ends only the helper; the calling test goes on, with the
    // failure recorded.
    ASSERT_NE(info, nullptr) << id;
    info->m_resource->SetProperty(wxT("Title"), title);
    info->SetModified(true);
    library.SetModified(true);
}

// The live records as "id title", in id order: what a user would find in the library.
std::vector<std::string> Contents(const SyResourceLibrary& library)
{
    std::vector<std::string> lines;
    for (const auto& info : library.GetRecords())
    {
        if (!info->m_deleted && info->m_resource)
            lines.push_back(std::to_string(info->m_recordId) + " " +
                            std::string(info->m_resource->GetPropertyString(wxT("Title")).utf8_str()));
    }
    // The order is that of text, so "10 book10" comes before "2 book2". That is enough for
    // comparing two lists made here, but an index into the list says nothing about the id.
    std::sort(lines.begin(), lines.end());
    return lines;
}

size_t LiveRecords(const SyResourceLibrary& library)
{
    size_t live = 0;
    // Each condition adds 0 or 1; a record counts when it is not marked deleted and has a
    // resource.
    for (const auto& info : library.GetRecords())
        live += !info->m_deleted && info->m_resource;
    return live;
}

// Gives each test a data folder in the temporary home and the paths of the two files there. A
// library does not use these paths by itself: call Configure before Load or Save.
class LibraryFileTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        wxFileName::Mkdir(m_home.Join("data"), 0700, wxPATH_MKDIR_FULL);
        m_libraryFile = m_home.Join("data/library.dat");
        m_changesFile = m_home.Join("data/changes.dat");
    }

    // Only the library file is set. The library finds the change file on its own, and the tests
    // expect it at m_changesFile.
    void Configure(SyResourceLibrary& library) { library.GetSettings().m_libraryFile = m_libraryFile; }

    // What a fresh start finds in the library's files; fails the test on any warning.
    std::vector<std::string> Reloaded()
    {
        SyResourceLibrary library;
        Configure(library);
        ScopedLogCapture log;
        library.Load();
        // The message is streamed only when the expectation fails, so the first element is never
        // taken from an empty list.
        EXPECT_TRUE(log->Messages().empty()) << log->Messages()[0];
        return Contents(library);
    }

    void RemoveDataFiles()
    {
        for (const wxString& base : {m_libraryFile, m_changesFile})
        {
            // The empty suffix stands for the file itself, so the two loops cover eight paths.
            // Files that do not exist are simply passed over.
            for (const char* suffix : {"", ".tmp", ".bak", ".bak.tmp"})
                wxRemoveFile(base + suffix);
        }
    }

    wxString m_libraryFile;
    wxString m_changesFile;
};
} // namespace

TEST(LibraryFile, MinimalFileBothWays)
{
    SyResourceLibrary written;
    written.AddResource(MakeFile(wxT("a")));
    EXPECT_EQ(Hex(written.SaveBytes(false)), Hex(MinimalFile()));

    SyResourceLibrary read;
    ASSERT_TRUE(read.LoadBytes(MinimalFile(), 0));
    ASSERT_EQ(read.GetRecords().size(), 1u);
    const SyResourceInfo& info = *read.GetRecords()[0];
    EXPECT_EQ(info.m_recordId, 1);
    ASSERT_NE(info.m_resource, nullptr);
    EXPECT_TRUE(info.m_resource->IsKindOf(wxCLASSINFO(SyFileResource)));
    EXPECT_EQ(info.m_resource->GetFilename(), wxT("/x/a.epub"));
    EXPECT_FALSE(info.IsModified());
    // Writing what was read must give the same bytes again, which also shows that loading loses
    // nothing of this file.
    EXPECT_EQ(read.SaveBytes(false), MinimalFile());
}

TEST(LibraryFile, ChangeFileWithTwoDeletionsBothWays)
{
    SyResourceLibrary written;
    AddFiles(written, 8);
    // With all flags cleared, the two deletions are the only changes left, so the change file
    // needs no entries. Indexes 2 and 6 are the ids 3 and 7.
    ClearModified(written);
    written.GetRecords()[2]->m_deleted = true;
    written.GetRecords()[6]->m_deleted = true;
    EXPECT_EQ(Hex(written.SaveBytes(true)), Hex(TwoDeletionsFile()));

    SyResourceLibrary read;
    AddFiles(read, 8);
    ASSERT_TRUE(read.LoadBytes(TwoDeletionsFile(), SyLIBRARY_MERGE));
    for (const auto& info : read.GetRecords())
        EXPECT_EQ(info->m_deleted, info->m_recordId == 3 || info->m_recordId == 7) << info->m_recordId;
    read.ShowAll();
    EXPECT_EQ(read.GetCurrentSet().GetCount(), 6u);
    // A full save leaves the deleted records out.
    SyResourceLibrary reloaded;
    ASSERT_TRUE(reloaded.LoadBytes(read.SaveBytes(false), 0));
    // Ids are kept, not renumbered: 1, 2, 4, 5, 6 and 8 remain, which is why the next id below is
    // 9 and not 7.
    EXPECT_EQ(reloaded.GetRecords().size(), 6u);
    // The next new record gets the id after the largest loaded.
    EXPECT_EQ(reloaded.NextRecordId(), 9);
}

TEST(LibraryFile, ChangeFileEntriesReplaceOrAppend)
{
    SyResourceLibrary changes;
    AddFiles(changes, 2);
    changes.GetRecords()[0]->m_resource->SetProperty(wxT("Title"), wxT("renamed"));
    // Id 41 does not occur among the five records of the other library, so this entry is appended
    // and makes six, while the entry with id 1 replaces its counterpart.
    changes.GetRecords()[1]->m_recordId = 41;
    SyResourceLibrary library;
    AddFiles(library, 5);
    ClearModified(library);

    ASSERT_TRUE(library.LoadBytes(changes.SaveBytes(true), SyLIBRARY_MERGE));
    ASSERT_EQ(library.GetRecords().size(), 6u);
    EXPECT_EQ(library.FindInfo(1)->m_resource->GetPropertyString(wxT("Title")), wxT("renamed"));
    // Merged records stay modified because the next change file replaces the present one and must
    // contain them again. Cleared flags would lose these changes at the next save.
    EXPECT_TRUE(library.FindInfo(1)->IsModified());
    EXPECT_TRUE(library.FindInfo(41)->IsModified());
    EXPECT_FALSE(library.FindInfo(2)->IsModified());
    EXPECT_EQ(library.NextRecordId(), 42);
}

TEST(LibraryFile, UnreadableChangeEntriesLeaveTheRecordAlone)
{
    // An unknown class makes the load report failure; an empty class name is a valid entry without
    // a resource, so the load succeeds. In both cases record 2 must keep what it had.
    struct Case
    {
        const char* className;
        bool complete;
    } cases[] = {{"NoSuchResource", false}, {"", true}};
    for (const Case& c : cases)
    {
        ByteBuilder bytes;
        bytes.Magic().LongRecord("book-count", 1).LongRecord("book-deletions", 0).End();
        bytes.StringRecord("class-name", c.className).LongRecord("record-identifier", 2);
        bytes.BoolRecord("deleted", false).End();
        // The entry with an empty class name ends after its header, so it gets no property or
        // child blocks.
        if (*c.className)
            bytes.StringRecord("Title", "x").BoolRecord("is-local-file", true).End().LongRecord("child-count", 0).End();
        SyResourceLibrary library;
        AddFiles(library, 3);
        ClearModified(library);
        EXPECT_EQ(library.LoadBytes(bytes.Bytes(), SyLIBRARY_MERGE), c.complete) << c.className;
        ASSERT_NE(library.FindInfo(2)->m_resource, nullptr) << c.className;
        EXPECT_EQ(library.FindInfo(2)->m_resource->GetPropertyString(wxT("Title")), wxT("book2"));
        EXPECT_FALSE(library.FindInfo(2)->IsModified());
    }
}

TEST_F(LibraryFileTest, FewChangesGoToTheChangeFile)
{
    // The limit is 20 percent, inclusive: 2 of 10 records still go to the change file, while 3 of
    // 10, or 30 percent, cause a full save.
    struct Case
    {
        int modified;
        bool changeFile;
    } cases[] = {{2, true}, {3, false}};
    for (const Case& c : cases)
    {
        {
            SyResourceLibrary library;
            Configure(library);
            AddFiles(library, 10);
            ASSERT_TRUE(library.Save(false));
        }
        const std::string full = FileBytes(m_libraryFile);
        ASSERT_FALSE(wxFileExists(m_changesFile));

        SyResourceLibrary library;
        Configure(library);
        ASSERT_TRUE(library.Load());
        ASSERT_FALSE(library.IsModified());
        EXPECT_TRUE(library.Save(false));
        EXPECT_FALSE(wxFileExists(m_changesFile)) << "an unmodified library writes nothing";
        // Both flags are needed: the library's flag makes Save do anything at all, and the
        // record's flag makes it count as a change.
        auto change = [&library](int index) {
            library.GetRecords()[index]->m_resource->SetProperty(wxT("Title"), wxT("changed"));
            library.GetRecords()[index]->SetModified(true);
            library.SetModified(true);
        };
        // The first change is saved on its own before the others. It must still count afterwards:
        // with three changes, only two are made after this save, and 2 of 10 would pass as few.
        change(0);
        ASSERT_TRUE(library.Save(false));
        ASSERT_TRUE(wxFileExists(m_changesFile));
        for (int i = 1; i < c.modified; ++i)
            change(i);
        EXPECT_EQ(library.HasFewChanges(20), c.changeFile);
        ASSERT_TRUE(library.Save(false));
        EXPECT_FALSE(library.IsModified());
        EXPECT_EQ(wxFileExists(m_changesFile), c.changeFile) << c.modified;
        // A save to the change file leaves the library file byte for byte as it was; a full save
        // rewrites it.
        EXPECT_EQ(FileBytes(m_libraryFile) == full, c.changeFile) << c.modified;

        SyResourceLibrary reloaded;
        Configure(reloaded);
        ASSERT_TRUE(reloaded.Load());
        reloaded.Filter(wxT("Title"), wxT("changed"), 0);
        EXPECT_EQ(reloaded.GetCurrentSet().GetCount(), static_cast<size_t>(c.modified));
        // The next case starts by asserting that there is no change file.
        if (wxFileExists(m_changesFile))
            wxRemoveFile(m_changesFile);
    }
}

TEST_F(LibraryFileTest, AFullSaveStartsTheChangesAfresh)
{
    SyResourceLibrary library;
    Configure(library);
    AddFiles(library, 10);
    ASSERT_TRUE(library.Save(false));
    ASSERT_FALSE(wxFileExists(m_changesFile));
    library.GetRecords()[4]->m_resource->SetProperty(wxT("Title"), wxT("changed"));
    library.GetRecords()[4]->SetModified(true);
    library.SetModified(true);
    EXPECT_TRUE(library.HasFewChanges(20));
    const std::string full = FileBytes(m_libraryFile);
    ASSERT_TRUE(library.Save(false));
    EXPECT_TRUE(FileBytes(m_libraryFile) == full) << "one change of ten goes to the change file";
    ASSERT_TRUE(wxFileExists(m_changesFile));

    // A change file has the same format as a library file, so it can be loaded alone to see what
    // it holds. Its single entry shows that the full save had cleared the flags of the other nine
    // records.
    SyResourceLibrary changes;
    ASSERT_TRUE(changes.LoadBytes(FileBytes(m_changesFile), 0));
    ASSERT_EQ(changes.GetRecords().size(), 1u);
    EXPECT_EQ(changes.GetRecords()[0]->m_recordId, 5);
}

TEST_F(LibraryFileTest, WithoutALibraryFileTheSaveIsFull)
{
    SyResourceLibrary library;
    Configure(library);
    AddFiles(library, 10);
    // One change in ten is few enough for a change file, so only the absence of the library file
    // can make this save a full one.
    ClearModified(library);
    library.GetRecords()[0]->SetModified(true);
    library.SetModified(true);
    ASSERT_TRUE(library.HasFewChanges(20));
    // A change file alone would never be read back.
    ASSERT_TRUE(library.Save(false));
    EXPECT_TRUE(wxFileExists(m_libraryFile));
    EXPECT_FALSE(wxFileExists(m_changesFile));
}

TEST(LibraryFile, FewChangesTruncatesThePercentage)
{
    SyResourceLibrary library;
    // An empty library counts as having few changes; there is no record count to divide by.
    EXPECT_TRUE(library.HasFewChanges(20));
    AddFiles(library, 6);
    ClearModified(library);
    library.GetRecords()[0]->SetModified(true);
    // One of six is 16.67 percent, cut to 16. That is within a limit of 16 but not within 15;
    // without truncation the first check would fail.
    EXPECT_TRUE(library.HasFewChanges(16));
    EXPECT_FALSE(library.HasFewChanges(15));
}

TEST_F(LibraryFileTest, SecondSaveKeepsTheFirstAsBackup)
{
    SyResourceLibrary library;
    Configure(library);
    AddFiles(library, 1);
    ASSERT_TRUE(library.Save(true));
    const std::string first = FileBytes(m_libraryFile);
    // The second record is what makes the new file differ from the first, so that the backup can
    // be told from it.
    AddFiles(library, 1);
    library.SetModified(true);
    ASSERT_TRUE(library.Save(true));
    EXPECT_EQ(FileBytes(m_libraryFile + wxT(".bak")), first);
    EXPECT_NE(FileBytes(m_libraryFile), first);
}

TEST_F(LibraryFileTest, FailedWriteKeepsTheOldFile)
{
    SyResourceLibrary library;
    Configure(library);
    AddFiles(library, 3);
    ASSERT_TRUE(library.Save(true));
    const std::string before = FileBytes(m_libraryFile);

    // The temporary file cannot be created where a folder of that name stands (even for root).
    ASSERT_TRUE(wxMkdir(m_libraryFile + wxT(".tmp")));
    AddFiles(library, 1);
    library.SetModified(true);
    ScopedLogCapture log;
    EXPECT_FALSE(library.Save(true));
    // The flag must survive a failed save, or the next call would take the library for unmodified
    // and write nothing.
    EXPECT_TRUE(library.IsModified());
    EXPECT_EQ(FileBytes(m_libraryFile), before);
    EXPECT_TRUE(log->Contains(wxT("could not be saved")));
}

TEST_F(LibraryFileTest, DamagedFilesAreMovedAsideNotOverwritten)
{
    SyResourceLibrary source;
    AddFiles(source, 4);
    const std::string good = source.SaveBytes(false);
    // The offsets below are relative to the start of the record's name. The name has ten
    // characters, so count + 10 is the first byte of the value and turns 4 into 1; count + 8
    // changes a letter of the name; count - 5 lies before the name, in the record's head, and
    // spoils the record itself.
    const size_t count = good.find("book-count");
    std::string countLowered = good;
    countLowered[count + 10] = 1;
    std::string countRenamed = good;
    countRenamed[count + 8] = 'm';
    std::string countUnreadable = good;
    countUnreadable[count - 5] = 'x';
    struct Case
    {
        const char* what;
        std::string bytes;
        size_t kept;
        const char* message;
    } cases[] = {
        {"not a library", "PK\3\4 something else", 0, "not a valid bookshelf"},
        {"cut short", good.substr(0, good.size() - 20), 3, "damaged; 3 entries"},
        // Header damage hides records: the bytes after the counted entries give it away.
        {"count lowered", countLowered, 1, "damaged; 1 entries"},
        {"count renamed", countRenamed, 0, "damaged; 0 entries"},
        {"count unreadable", countUnreadable, 0, "damaged; 0 entries"},
        {"bytes after the entries", good + std::string(1, '\0'), 4, "damaged; 4 entries"},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(WriteBytes(m_libraryFile, c.bytes));
        SyResourceLibrary library;
        Configure(library);
        ScopedLogCapture log;
        // Load succeeds even for a damaged file: the library is usable with whatever entries could
        // be kept, and the user gets one message.
        EXPECT_TRUE(library.Load());
        EXPECT_EQ(log->Messages().size(), 1u) << c.what;
        EXPECT_TRUE(log->Contains(wxString::FromUTF8(c.message))) << c.what;
        EXPECT_EQ(LiveRecords(library), c.kept) << c.what;
        // The file set aside must be identical to the damaged one, since it still holds the
        // entries that could not be loaded.
        EXPECT_EQ(FileBytes(m_libraryFile + wxT(".bad")), c.bytes) << c.what;
        EXPECT_FALSE(wxFileExists(m_libraryFile)) << c.what;

        // The next save writes the library in full, whatever few changes it has.
        ASSERT_TRUE(library.Save(false));
        EXPECT_FALSE(wxFileExists(m_changesFile));
        SyResourceLibrary reloaded;
        Configure(reloaded);
        reloaded.Load();
        EXPECT_EQ(LiveRecords(reloaded), c.kept) << c.what;
        // Removed so that the next case is checked against its own file and not this one.
        wxRemoveFile(m_libraryFile + wxT(".bad"));
    }
}

TEST(LibraryFile, TruncatedAtEveryOffset)
{
    SyResourceLibrary source;
    AddFiles(source, 3);
    // The middle record gets a child and a list property, so that some of the cuts fall inside
    // these structures as well.
    auto* album = source.GetRecords()[1]->m_resource;
    album->AddChild(MakeFile(wxT("track")));
    wxArrayString tags;
    tags.push_back(wxT("x"));
    album->SetProperty(wxVariant(tags, wxT("Tags")));
    const std::string bytes = source.SaveBytes(false);
    // Stops one byte short of the whole file, so each length tried is a real truncation.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SyResourceLibrary library;
        // 99 cannot be a result here, so the check below also proves that the count is set when
        // loading fails, even for zero bytes.
        size_t kept = 99;
        EXPECT_FALSE(library.LoadBytes(bytes.substr(0, length), 0, &kept)) << length;
        // The third entry is not whole until the last byte, so at most two can be kept.
        EXPECT_LE(kept, 2u) << length;
        EXPECT_EQ(library.GetRecords().size(), kept) << length;
        for (const auto& info : library.GetRecords())
            EXPECT_NE(info->m_resource, nullptr) << length;
    }
}

// Each input is well formed up to one number that is far too large, or negative. The load must
// refuse it without trusting the number, for instance for an allocation or a loop.
TEST(LibraryFile, HugeCountsAndLengthsAreRefused)
{
    auto entryHead = [](ByteBuilder& b) {
        b.StringRecord("class-name", "SyFileResource").LongRecord("record-identifier", 1).End();
    };
    ByteBuilder hugeBooks;
    hugeBooks.Magic().LongRecord("book-count", 1LL << 40).End();
    ByteBuilder negativeBooks;
    negativeBooks.Magic().LongRecord("book-count", -1).End();
    ByteBuilder hugeDeletions;
    // Announces 2^31 deletions but supplies one id.
    hugeDeletions.Magic().LongRecord("book-count", 0).LongRecord("book-deletions", 1LL << 31).U32(1).End();
    ByteBuilder hugeChildren;
    hugeChildren.Magic().LongRecord("book-count", 1).End();
    entryHead(hugeChildren);
    hugeChildren.End().LongRecord("child-count", 1LL << 40).End();
    ByteBuilder hugeString;
    hugeString.Magic().LongRecord("book-count", 1).End();
    entryHead(hugeString);
    hugeString.Head("string", "Title").U32(0xFFFFFFFFu).Raw("abc");
    // This entry is complete; only its id is at fault. INT_MAX would leave no room for a following
    // id.
    ByteBuilder hugeId;
    hugeId.Magic().LongRecord("book-count", 1).End();
    hugeId.StringRecord("class-name", "SyFileResource").LongRecord("record-identifier", INT_MAX).End();
    hugeId.End().LongRecord("child-count", 0).End();
    // The length in front of the magic string claims almost 4 GiB, with ten characters behind it.
    ByteBuilder hugeMagic;
    hugeMagic.U32(0xFFFFFFF0u).Raw("syresource");

    const ByteBuilder* cases[] = {&hugeBooks, &negativeBooks, &hugeDeletions, &hugeChildren,
                                  &hugeString, &hugeId, &hugeMagic};
    for (const ByteBuilder* c : cases)
    {
        SyResourceLibrary library;
        EXPECT_FALSE(library.LoadBytes(c->Bytes(), SyLIBRARY_MERGE)) << Hex(c->Bytes().substr(0, 80));
        EXPECT_EQ(LiveRecords(library), 0u);
    }
}

TEST(LibraryFile, EntriesOfUnknownClassesAreSkipped)
{
    // Writes a complete entry. To skip one, the reader still has to consume its properties and
    // child count, or it would lose its place.
    auto entry = [](ByteBuilder& b, const char* className, int id, const char* title) {
        b.StringRecord("class-name", className).LongRecord("record-identifier", id).BoolRecord("deleted", false).End();
        b.StringRecord("Title", title).BoolRecord("is-local-file", true).End().LongRecord("child-count", 0).End();
    };
    ByteBuilder bytes;
    bytes.Magic().LongRecord("book-count", 4).End();
    entry(bytes, "NoSuchResource", 1, "lost");
    entry(bytes, "wxStandardVariantHandler", 2, "not a resource");
    entry(bytes, "SyResource", 3, "no factory");
    // The good entry comes last on purpose: it is found only if the reader is still in step after
    // three skipped ones.
    entry(bytes, "SyFileResource", 4, "kept");
    SyResourceLibrary library;
    EXPECT_FALSE(library.LoadBytes(bytes.Bytes(), 0));
    library.ShowAll();
    ASSERT_EQ(library.GetCurrentSet().GetCount(), 1u);
    EXPECT_EQ(library.GetCurrentSet().Item(0)->GetPropertyString(wxT("Title")), wxT("kept"));
    // The last id is 4, although just one record was kept.
    EXPECT_EQ(library.GetLastRecordId(), 4);
}

TEST(LibraryFile, RecordIdsDoNotOverflow)
{
    SyResourceLibrary source;
    AddFiles(source, 1);
    // The largest id that still loads. The one after it would be INT_MAX, which is refused, so
    // NextRecordId gives -1 and AddResource adds nothing.
    source.GetRecords()[0]->m_recordId = INT_MAX - 1;
    SyResourceLibrary library;
    ASSERT_TRUE(library.LoadBytes(source.SaveBytes(false), 0));
    EXPECT_EQ(library.GetLastRecordId(), INT_MAX - 1);
    ScopedLogCapture log;
    EXPECT_EQ(library.NextRecordId(), -1);
    EXPECT_EQ(library.AddResource(MakeFile(wxT("more"))), -1);
    EXPECT_EQ(library.GetRecords().size(), 1u);
}

TEST_F(LibraryFileTest, WrongMagicLeavesTheLibraryAlone)
{
    SyResourceLibrary library;
    AddFiles(library, 2);
    // A readable string, but not the expected one, so the refusal comes from comparing the magic
    // and not from a broken length.
    ASSERT_TRUE(WriteBytes(m_libraryFile, ByteBuilder().Str("somethingelse").ExtendedOne().Bytes()));
    ScopedLogCapture log;
    EXPECT_FALSE(library.LoadFile(m_libraryFile, 0));
    EXPECT_TRUE(log->Contains(wxT("Sorry, this is not a valid bookshelf.")));
    EXPECT_EQ(library.GetRecords().size(), 2u);
}

TEST_F(LibraryFileTest, BothHeadersCarryTheStampOfTheLibraryFile)
{
    SyResourceLibrary library;
    Configure(library);
    AddFiles(library, 10);
    ASSERT_TRUE(library.Save(false));
    const long stamp = library.GetSaveStamp();
    EXPECT_GT(stamp, 0);
    // The stamp is positive and fits into 31 bits.
    EXPECT_LE(stamp, 0x7FFFFFFF);
    // An ordinary long record of the header block, which readers that do not know it skip.
    const std::string fullHead =
        ByteBuilder().Magic().LongRecord("book-count", 10).LongRecord("library-stamp", stamp).End().Bytes();
    EXPECT_EQ(Hex(FileBytes(m_libraryFile).substr(0, fullHead.size())), Hex(fullHead));

    Retitle(library, 3, wxT("changed"));
    // Index 6 is id 7. With the retitled record this makes two changes in ten, still few enough
    // for the change file, which then shows an entry and a deletion together.
    library.GetRecords()[6]->m_deleted = true;
    ASSERT_TRUE(library.Save(false));
    EXPECT_EQ(library.GetSaveStamp(), stamp) << "a change file is written against the same library file";
    const std::string changesHead = ByteBuilder()
                                        .Magic()
                                        .LongRecord("book-count", 1)
                                        .LongRecord("book-deletions", 1)
                                        .U32(7)
                                        .LongRecord("library-stamp", stamp)
                                        .End()
                                        .Bytes();
    EXPECT_EQ(Hex(FileBytes(m_changesFile).substr(0, changesHead.size())), Hex(changesHead));

    // Every full save stamps the library file afresh.
    library.SetModified(true);
    ASSERT_TRUE(library.Save(true));
    EXPECT_NE(library.GetSaveStamp(), stamp);
}

TEST_F(LibraryFileTest, AChangeFileOfAnotherLibraryFileIsNotMerged)
{
    SyResourceLibrary library;
    Configure(library);
    AddFiles(library, 10);
    ASSERT_TRUE(library.Save(false));
    Retitle(library, 1, wxT("first"));
    ASSERT_TRUE(library.Save(false));
    // These bytes carry the stamp of the first library file. The forced full save below writes a
    // new stamp, so they no longer belong to it; merging them would turn the title "second" back
    // into "first".
    const std::string stale = FileBytes(m_changesFile);
    Retitle(library, 1, wxT("second"));
    ASSERT_TRUE(library.Save(true));
    ASSERT_FALSE(wxFileExists(m_changesFile));
    const std::vector<std::string> saved = Contents(library);

    // As a save stopped between the rename of library.dat and the removal of changes.dat leaves it.
    ASSERT_TRUE(WriteBytes(m_changesFile, stale));
    SyResourceLibrary reloaded;
    Configure(reloaded);
    {
        ScopedLogCapture log;
        ASSERT_TRUE(reloaded.Load());
        // An outdated change file is passed over silently, because nothing is lost: the full save
        // already contained its changes.
        EXPECT_TRUE(log->Messages().empty());
    }
    EXPECT_EQ(Contents(reloaded), saved);
    EXPECT_FALSE(reloaded.FindInfo(1)->IsModified());
    EXPECT_FALSE(reloaded.IsModified());

    // The next save of few changes replaces it with one that belongs to the library file.
    Retitle(reloaded, 2, wxT("third"));
    ASSERT_TRUE(reloaded.Save(false));
    ASSERT_TRUE(wxFileExists(m_changesFile));
    EXPECT_EQ(Reloaded(), Contents(reloaded));
}

TEST_F(LibraryFileTest, ASaveStoppedAtAnyStepLeavesTheOldOrTheNewLibrary)
{
    // The state on disk before the save: 20 records, two changes in changes.dat (with a backup).
    auto prepare = [this] {
        // Each round needs the same start. Leftovers of an interrupted save, backups included,
        // would otherwise reach the next round.
        RemoveDataFiles();
        SyResourceLibrary library;
        Configure(library);
        AddFiles(library, 20);
        ASSERT_TRUE(library.Save(false));
        Retitle(library, 1, wxT("one"));
        ASSERT_TRUE(library.Save(false));
        Retitle(library, 2, wxT("two"));
        ASSERT_TRUE(library.Save(false));
        ASSERT_TRUE(wxFileExists(m_changesFile + wxT(".bak")));
    };
    struct Case
    {
        const char* what;
        std::vector<int> retitled;
        // Record 1 and 2 are already changed in changes.dat and still count after loading.
        // Retitling 2 and 3 makes three of 20, or 15 percent; retitling 1 to 5 makes five, or 25
        // percent, which forces a full save.
        bool full;
    } cases[] = {{"changes only", {2, 3}, false}, {"full", {1, 2, 3, 4, 5}, true}};
    for (const Case& c : cases)
    {
        int stop = 0;
        // Interrupts the save one step later each round, until a save gets through without being
        // stopped; the break below then ends the loop.
        for (;; ++stop)
        {
            SCOPED_TRACE(std::string(c.what) + " stopped at step " + std::to_string(stop));
            prepare();
            const std::vector<std::string> before = Reloaded();
            SyResourceLibrary library;
            Configure(library);
            ASSERT_TRUE(library.Load());
            for (int id : c.retitled)
                Retitle(library, id, wxT("new"));
            ASSERT_EQ(library.HasFewChanges(20), !c.full);
            // Taken before the save, so it describes what a completed save has to leave on disk.
            const std::vector<std::string> after = Contents(library);
            bool stopped;
            {
                ScopedLogCapture log;
                SaveStopper stopper(stop);
                // The result is ignored: what matters is the state of the files, which is read
                // back once the stopper is gone.
                library.Save(false);
                stopped = stopper.Stopped();
            }
            const std::vector<std::string> found = Reloaded();
            // No mixture is allowed: either all of the new titles are there or none of them.
            EXPECT_TRUE(found == before || found == after);
            // Every backup left is a whole file.
            for (const wxString& backup : {m_libraryFile + wxT(".bak"), m_changesFile + wxT(".bak")})
            {
                if (wxFileExists(backup))
                    EXPECT_TRUE(SyResourceLibrary().LoadBytes(FileBytes(backup), 0)) << backup;
            }
            // This save ran to its end, so only the new contents will do. A full save must also
            // have removed the change file and its backup.
            if (!stopped)
            {
                EXPECT_EQ(found, after);
                EXPECT_EQ(wxFileExists(m_changesFile), !c.full);
                EXPECT_EQ(wxFileExists(m_changesFile + wxT(".bak")), !c.full);
                break;
            }
        }
        // The loop ends with stop at the number of steps the save got through. The lower bound
        // makes sure that the stopper really interrupted the save; otherwise the first round would
        // finish at once and prove nothing.
        EXPECT_GE(stop, c.full ? 6 : 4) << c.what;
    }
}

TEST_F(LibraryFileTest, AFullSaveKeepsALinkedFileAndItsModeAndRemovesWhatItMadeObsolete)
{
    ASSERT_TRUE(wxFileName::Mkdir(m_home.Join("elsewhere"), 0700));
    const wxString target = m_home.Join("elsewhere/my library.dat");
    {
        // Saved directly to the target, before there is a link, so that the later saves meet an
        // existing file behind it.
        SyResourceLibrary library;
        library.GetSettings().m_libraryFile = target;
        AddFiles(library, 10);
        ASSERT_TRUE(library.Save(false));
    }
    // A mode set by hand, which the replaced file has to take over from the old one.
    ASSERT_EQ(chmod(target.fn_str(), 0640), 0);
    ASSERT_EQ(symlink(target.fn_str(), m_libraryFile.fn_str()), 0);

    SyResourceLibrary library;
    Configure(library);
    ASSERT_TRUE(library.Load());
    Retitle(library, 1, wxT("one"));
    ASSERT_TRUE(library.Save(false));
    // A second save to the change file creates its backup, so that the full save has both to
    // remove.
    Retitle(library, 2, wxT("two"));
    ASSERT_TRUE(library.Save(false));
    ASSERT_TRUE(wxFileExists(m_changesFile + wxT(".bak")));
    // As Consolidate does.
    library.SetModified(true);
    // Two changes in ten would go to the change file; the argument forces the full save.
    ASSERT_TRUE(library.Save(true));

    struct stat info;
    // lstat looks at the link itself and shows that it was not replaced by a plain file, while
    // stat below follows it to the target.
    ASSERT_EQ(lstat(m_libraryFile.fn_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat(target.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // The backup lies beside the target, not beside the link.
    EXPECT_TRUE(wxFileExists(target + wxT(".bak")));
    EXPECT_FALSE(wxFileExists(m_changesFile));
    EXPECT_FALSE(wxFileExists(m_changesFile + wxT(".bak")));
    EXPECT_EQ(Reloaded(), Contents(library));
}
