#include "library/resourcelibrary.h"

#include "core/safefile.h"
#include "tests/library/bytebuilder.h"
#include "tests/support/logcapture.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <climits>

namespace
{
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

void AddFiles(SyResourceLibrary& library, int count)
{
    for (int i = 1; i <= count; ++i)
        library.AddResource(MakeFile(wxString::Format(wxT("book%d"), i)));
    library.SetModified(true);
}

void ClearModified(SyResourceLibrary& library)
{
    for (const auto& info : library.GetRecords())
        info->SetModified(false);
    library.SetModified(false);
}

std::string FileBytes(const wxString& path)
{
    std::string bytes;
    SyReadWholeFile(path, 1 << 24, bytes);
    return bytes;
}

bool WriteBytes(const wxString& path, const std::string& bytes)
{
    return SySaveFileSafely(path, bytes, false);
}

size_t LiveRecords(const SyResourceLibrary& library)
{
    size_t live = 0;
    for (const auto& info : library.GetRecords())
        live += !info->m_deleted && info->m_resource;
    return live;
}

class LibraryFileTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        wxFileName::Mkdir(m_home.Join("data"), 0700, wxPATH_MKDIR_FULL);
        m_libraryFile = m_home.Join("data/library.dat");
        m_changesFile = m_home.Join("data/changes.dat");
    }

    void Configure(SyResourceLibrary& library) { library.GetSettings().m_libraryFile = m_libraryFile; }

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
    EXPECT_EQ(read.SaveBytes(false), MinimalFile());
}

TEST(LibraryFile, ChangeFileWithTwoDeletionsBothWays)
{
    SyResourceLibrary written;
    AddFiles(written, 8);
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
    EXPECT_EQ(reloaded.GetRecords().size(), 6u);
    // The next new record gets the id after the largest loaded.
    EXPECT_EQ(reloaded.NextRecordId(), 9);
}

TEST(LibraryFile, ChangeFileEntriesReplaceOrAppend)
{
    SyResourceLibrary changes;
    AddFiles(changes, 2);
    changes.GetRecords()[0]->m_resource->SetProperty(wxT("Title"), wxT("renamed"));
    changes.GetRecords()[1]->m_recordId = 41;
    SyResourceLibrary library;
    AddFiles(library, 5);
    ClearModified(library);

    ASSERT_TRUE(library.LoadBytes(changes.SaveBytes(true), SyLIBRARY_MERGE));
    ASSERT_EQ(library.GetRecords().size(), 6u);
    EXPECT_EQ(library.FindInfo(1)->m_resource->GetPropertyString(wxT("Title")), wxT("renamed"));
    EXPECT_TRUE(library.FindInfo(1)->IsModified());
    EXPECT_TRUE(library.FindInfo(41)->IsModified());
    EXPECT_FALSE(library.FindInfo(2)->IsModified());
    EXPECT_EQ(library.NextRecordId(), 42);
}

TEST(LibraryFile, UnreadableChangeEntriesLeaveTheRecordAlone)
{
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
        auto change = [&library](int index) {
            library.GetRecords()[index]->m_resource->SetProperty(wxT("Title"), wxT("changed"));
            library.GetRecords()[index]->SetModified(true);
            library.SetModified(true);
        };
        change(0);
        ASSERT_TRUE(library.Save(false));
        ASSERT_TRUE(wxFileExists(m_changesFile));
        for (int i = 1; i < c.modified; ++i)
            change(i);
        EXPECT_EQ(library.HasFewChanges(20), c.changeFile);
        ASSERT_TRUE(library.Save(false));
        EXPECT_FALSE(library.IsModified());
        EXPECT_EQ(wxFileExists(m_changesFile), c.changeFile) << c.modified;
        EXPECT_EQ(FileBytes(m_libraryFile) == full, c.changeFile) << c.modified;

        SyResourceLibrary reloaded;
        Configure(reloaded);
        ASSERT_TRUE(reloaded.Load());
        reloaded.Filter(wxT("Title"), wxT("changed"), 0);
        EXPECT_EQ(reloaded.GetCurrentSet().GetCount(), static_cast<size_t>(c.modified));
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
    EXPECT_TRUE(library.HasFewChanges(20));
    AddFiles(library, 6);
    ClearModified(library);
    library.GetRecords()[0]->SetModified(true);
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
    EXPECT_TRUE(library.IsModified());
    EXPECT_EQ(FileBytes(m_libraryFile), before);
    EXPECT_TRUE(log->Contains(wxT("could not be saved")));
}

TEST_F(LibraryFileTest, DamagedFilesAreMovedAsideNotOverwritten)
{
    SyResourceLibrary source;
    AddFiles(source, 4);
    const std::string good = source.SaveBytes(false);
    struct Case
    {
        const char* what;
        std::string bytes;
        size_t kept;
        const char* message;
    } cases[] = {
        {"not a library", "PK\3\4 something else", 0, "not a valid bookshelf"},
        {"cut short", good.substr(0, good.size() - 20), 3, "damaged; 3 entries"},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(WriteBytes(m_libraryFile, c.bytes));
        SyResourceLibrary library;
        Configure(library);
        ScopedLogCapture log;
        EXPECT_TRUE(library.Load());
        EXPECT_EQ(log->Messages().size(), 1u) << c.what;
        EXPECT_TRUE(log->Contains(wxString::FromUTF8(c.message))) << c.what;
        EXPECT_EQ(LiveRecords(library), c.kept) << c.what;
        EXPECT_EQ(FileBytes(m_libraryFile + wxT(".bad")), c.bytes) << c.what;
        EXPECT_FALSE(wxFileExists(m_libraryFile)) << c.what;

        // The next save writes the library in full, whatever few changes it has.
        ASSERT_TRUE(library.Save(false));
        EXPECT_FALSE(wxFileExists(m_changesFile));
        SyResourceLibrary reloaded;
        Configure(reloaded);
        reloaded.Load();
        EXPECT_EQ(LiveRecords(reloaded), c.kept) << c.what;
        wxRemoveFile(m_libraryFile + wxT(".bad"));
    }
}

TEST(LibraryFile, TruncatedAtEveryOffset)
{
    SyResourceLibrary source;
    AddFiles(source, 3);
    auto* album = source.GetRecords()[1]->m_resource;
    album->AddChild(MakeFile(wxT("track")));
    wxArrayString tags;
    tags.push_back(wxT("x"));
    album->SetProperty(wxVariant(tags, wxT("Tags")));
    const std::string bytes = source.SaveBytes(false);
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SyResourceLibrary library;
        size_t kept = 99;
        EXPECT_FALSE(library.LoadBytes(bytes.substr(0, length), 0, &kept)) << length;
        EXPECT_LE(kept, 2u) << length;
        EXPECT_EQ(library.GetRecords().size(), kept) << length;
        for (const auto& info : library.GetRecords())
            EXPECT_NE(info->m_resource, nullptr) << length;
    }
}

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
    hugeDeletions.Magic().LongRecord("book-count", 0).LongRecord("book-deletions", 1LL << 31).U32(1).End();
    ByteBuilder hugeChildren;
    hugeChildren.Magic().LongRecord("book-count", 1).End();
    entryHead(hugeChildren);
    hugeChildren.End().LongRecord("child-count", 1LL << 40).End();
    ByteBuilder hugeString;
    hugeString.Magic().LongRecord("book-count", 1).End();
    entryHead(hugeString);
    hugeString.Head("string", "Title").U32(0xFFFFFFFFu).Raw("abc");
    ByteBuilder hugeId;
    hugeId.Magic().LongRecord("book-count", 1).End();
    hugeId.StringRecord("class-name", "SyFileResource").LongRecord("record-identifier", INT_MAX).End();
    hugeId.End().LongRecord("child-count", 0).End();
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
    auto entry = [](ByteBuilder& b, const char* className, int id, const char* title) {
        b.StringRecord("class-name", className).LongRecord("record-identifier", id).BoolRecord("deleted", false).End();
        b.StringRecord("Title", title).BoolRecord("is-local-file", true).End().LongRecord("child-count", 0).End();
    };
    ByteBuilder bytes;
    bytes.Magic().LongRecord("book-count", 4).End();
    entry(bytes, "NoSuchResource", 1, "lost");
    entry(bytes, "wxStandardVariantHandler", 2, "not a resource");
    entry(bytes, "SyResource", 3, "no factory");
    entry(bytes, "SyFileResource", 4, "kept");
    SyResourceLibrary library;
    EXPECT_FALSE(library.LoadBytes(bytes.Bytes(), 0));
    library.ShowAll();
    ASSERT_EQ(library.GetCurrentSet().GetCount(), 1u);
    EXPECT_EQ(library.GetCurrentSet().Item(0)->GetPropertyString(wxT("Title")), wxT("kept"));
    EXPECT_EQ(library.GetLastRecordId(), 4);
}

TEST(LibraryFile, RecordIdsDoNotOverflow)
{
    SyResourceLibrary source;
    AddFiles(source, 1);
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
    ASSERT_TRUE(WriteBytes(m_libraryFile, ByteBuilder().Str("somethingelse").ExtendedOne().Bytes()));
    ScopedLogCapture log;
    EXPECT_FALSE(library.LoadFile(m_libraryFile, 0));
    EXPECT_TRUE(log->Contains(wxT("Sorry, this is not a valid bookshelf.")));
    EXPECT_EQ(library.GetRecords().size(), 2u);
}
