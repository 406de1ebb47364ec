/*
 * Checks how a command store turns into bytes and back, how its types are looked up, and what
 * happens on disk when a load meets damage or a save is cut short. The byte tests compare a store
 * filled through the public interface with bytes laid out by a separate builder, so a changed
 * format shows even while reading and writing still agree with each other. Small helpers fill the
 * sample store, carry it to and from a string and compare two stores field by field. The file
 * tests work in a temporary home, partly on the same sample bytes.
 */
#include "commands/editorcommandmanager.h"
#include "core/binarystream.h"
#include "core/safefile.h"
#include "tests/commands/commandsbytes.h"
#include "tests/commands/testcommandmanager.h"
#include "tests/support/logcapture.h"
#include "tests/support/savestopper.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace
{
wxEditorCommand MakeCommand(const wxString& title, const wxString& command, bool enabled, int type)
{
    wxEditorCommand made;
    made.SetTitle(title);
    made.SetCommand(command);
    made.SetEnabled(enabled);
    made.SetType(type);
    return made;
}

// The store that FullStoreBytes describes, built through the public interface.
void FillFullStore(wxEditorCommandManager& store)
{
    wxEditorCommands html("HTML files", "Web pages", "html;htm;xhtml", wxEDITOR_MEDIA_EBOOK);
    html.SetDefaults("html", "txt", false);
    html.SetDefaultViewerName("Browser");
    html.GetViewers().Add(MakeCommand("Browser", "\"/opt/my browser/run\" --new-window", true, 2));
    // SetDefaults has already put a "Default" viewer first, so this makes three viewers, the
    // number the truncation test counts on.
    html.GetViewers().Add(MakeCommand("Internal", "", false, 1));
    store.AddFileType(html);

    // The last letter takes two bytes in UTF-8, so the sample also covers text whose byte count
    // differs from its character count.
    wxEditorCommands images(wxString::FromUTF8("Bilder \xC3\xA4"), "", "png;jpg", wxEDITOR_MEDIA_IMAGE);
    images.SetDefaults("png", "png", false);
    images.SetDefaultEditorName("Paint");
    images.GetEditors().Add(MakeCommand("Paint", "paint", false, 2));
    store.AddFileType(images);
}

std::string Saved(const wxEditorCommandManager& store)
{
    // A fatal ASSERT cannot stand in a function that returns a value, so a failed save is only
    // noted and the caller still gets whatever was written.
    SyBinaryWriter writer;
    EXPECT_TRUE(store.Save(writer));
    return writer.Bytes();
}

// Hands back Load's own result without judging it, because the damage tests expect false and then
// look at what the store kept.
bool LoadBytes(wxEditorCommandManager& store, const std::string& bytes)
{
    SyBinaryReader reader(bytes);
    return store.Load(reader);
}

void ExpectSameCommands(const wxEditorCommandArray& a, const wxEditorCommandArray& b)
{
    // A mismatch leaves this helper at once, so the loop cannot index past the end of the shorter
    // array; the calling test goes on.
    ASSERT_EQ(a.GetCount(), b.GetCount());
    for (size_t i = 0; i < a.GetCount(); ++i)
    {
        EXPECT_EQ(a[i].GetTitle(), b[i].GetTitle());
        EXPECT_EQ(a[i].GetCommand(), b[i].GetCommand());
        EXPECT_EQ(a[i].IsEnabled(), b[i].IsEnabled());
        EXPECT_EQ(a[i].GetType(), b[i].GetType());
    }
}

void ExpectSameStore(const wxEditorCommandManager& a, const wxEditorCommandManager& b)
{
    ASSERT_EQ(a.GetFileTypes().GetCount(), b.GetFileTypes().GetCount());
    for (size_t i = 0; i < a.GetFileTypes().GetCount(); ++i)
    {
        const wxEditorCommands& x = a.GetFileTypes()[i];
        const wxEditorCommands& y = b.GetFileTypes()[i];
        EXPECT_EQ(x.GetName(), y.GetName());
        EXPECT_EQ(x.GetDescription(), y.GetDescription());
        EXPECT_EQ(x.GetExtensions(), y.GetExtensions());
        EXPECT_EQ(x.GetExtensionForDefaultViewing(), y.GetExtensionForDefaultViewing());
        EXPECT_EQ(x.GetExtensionForDefaultEditing(), y.GetExtensionForDefaultEditing());
        EXPECT_EQ(x.GetDefaultViewerName(), y.GetDefaultViewerName());
        EXPECT_EQ(x.GetDefaultEditorName(), y.GetDefaultEditorName());
        EXPECT_EQ(x.GetMediaType(), y.GetMediaType());
        ExpectSameCommands(x.GetViewers(), y.GetViewers());
        ExpectSameCommands(x.GetEditors(), y.GetEditors());
    }
}
} // namespace

TEST(CommandStore, EmptyStoreIsFortyFiveBytes)
{
    TestCommandManager store;
    const std::string golden = EmptyStoreBytes().Bytes();
    // Checks the expected bytes themselves first, so that a slip in their builder is not taken for
    // a change in what Save writes.
    ASSERT_EQ(golden.size(), 45u);
    EXPECT_EQ(Saved(store), golden);

    // Loading replaces the contents instead of adding to them: the two types filled in here are
    // gone once the empty store is read.
    FillFullStore(store);
    EXPECT_TRUE(LoadBytes(store, golden));
    EXPECT_TRUE(store.GetFileTypes().IsEmpty());
}

TEST(CommandStore, FullStoreIsByteExactAndRoundTrips)
{
    TestCommandManager store;
    FillFullStore(store);
    EXPECT_EQ(Saved(store), FullStoreBytes().Bytes());

    TestCommandManager loaded;
    EXPECT_TRUE(LoadBytes(loaded, FullStoreBytes().Bytes()));
    ExpectSameStore(loaded, store);
    // The lookup ignores the case of the type name, then follows the loaded default viewer name
    // "Browser" to its command, whose quotes and inner space must have survived.
    EXPECT_EQ(loaded.GetDefaultViewer("html files")->GetCommand(), "\"/opt/my browser/run\" --new-window");
}

TEST(CommandStore, ReadsOlderFormsAndSkipsUnknownRecords)
{
    TestCommandManager store;
    ASSERT_TRUE(LoadBytes(store, LegacyStoreBytes().Bytes()));
    ASSERT_EQ(store.GetFileTypes().GetCount(), 1u);
    const wxEditorCommands& type = store.GetFileTypes()[0];
    EXPECT_EQ(type.GetName(), "Text files");
    EXPECT_EQ(type.GetDefaultViewerName(), "Default");
    ASSERT_EQ(type.GetViewers().GetCount(), 2u);
    EXPECT_EQ(type.GetViewers()[0].GetTitle(), "Default");
    EXPECT_EQ(type.GetViewers()[0].GetType(), wxEDITOR_COMMAND_DEFAULT);
    EXPECT_TRUE(type.GetViewers()[0].IsEnabled());
    EXPECT_EQ(type.GetViewers()[1].GetTitle(), "Old viewer");
    // This viewer has the default type without bearing the title "Default", so the type must not
    // be worked out from the title.
    EXPECT_EQ(type.GetViewers()[1].GetType(), wxEDITOR_COMMAND_DEFAULT);
    ASSERT_EQ(type.GetEditors().GetCount(), 1u);
    EXPECT_EQ(type.GetEditors()[0].GetType(), wxEDITOR_COMMAND_PROGRAM);
    EXPECT_EQ(type.GetEditors()[0].GetCommand(), "pad");

    // The older forms are read, never written.
    const std::string saved = Saved(store);
    EXPECT_EQ(saved.find("<default>"), std::string::npos);
    EXPECT_EQ(saved.find("command-is-default"), std::string::npos);
}

TEST(CommandStore, FindFileType)
{
    TestCommandManager store;
    store.AddFileType(wxEditorCommands("HTML files", "", "html;htm;xhtml", 1));
    store.AddFileType(wxEditorCommands("Text files", "", "txt", 1));
    // Shares "htm" with the first type, which shows that the earlier type wins and, after the
    // removal below, that the later one takes over.
    store.AddFileType(wxEditorCommands("Old pages", "", "htm", 1));
    store.AddFileType(wxEditorCommands("CSS files", "", "css", 5));
    // Upper case, a space after the separator and one at the end: "cbz" and "CBR" must both still
    // find this entry.
    store.AddFileType(wxEditorCommands("Comics", "", "CBZ; cbr ", 4));
    store.GetFileTypes()[0].SetDefaults("html", "txt", true);

    // By extension only whole entries of the list match, whatever their case.
    const struct
    {
        // The keys expected to find nothing are mostly pieces of a list. In "html;htm;xhtml" a
        // plain substring search would hit "ml", "tm;x" across a separator, and even "html;htm",
        // which is two entries and not one.
        const char* key;
        // Mode 2 searches the extension lists and mode 1 the names, so "txt" and "html" find
        // nothing with 1; mode 0 finds a type by its name here.
        int mode;
        const char* found;
    } cases[] = {
        {"HTML FILES", 1, "HTML files"}, {"html files", 0, "HTML files"}, {"HTM", 2, "HTML files"},
        {"xhtml", 2, "HTML files"},      {"TXT", 2, "Text files"},        {"cbz", 2, "Comics"},
        {"CBR", 2, "Comics"},            {"ml", 2, nullptr},              {"tm;x", 2, nullptr},
        {"t", 2, nullptr},               {"l", 2, nullptr},               {"s", 2, nullptr},
        {"html;htm", 2, nullptr},        {"txt", 1, nullptr},             {"xml", 2, nullptr},
        {"", 1, nullptr},                {"", 2, nullptr},                {"Old Pages", 1, "Old pages"},
        {"html", 1, nullptr},
    };
    for (const auto& c : cases)
    {
        const wxEditorCommands* found = store.FindFileType(c.key, c.mode);
        if (c.found)
        {
            ASSERT_NE(found, nullptr) << c.key << " mode " << c.mode;
            EXPECT_EQ(found->GetName(), c.found) << c.key << " mode " << c.mode;
        }
        else
        {
            EXPECT_EQ(found, nullptr) << c.key << " mode " << c.mode;
        }
    }

    // "htm" leads to "HTML files", the one type given defaults above; "Old pages" has no editor to
    // offer.
    ASSERT_NE(store.GetDefaultEditor("htm", 2), nullptr);
    EXPECT_EQ(store.GetDefaultEditor("htm", 2)->GetTitle(), "Default");
    // A type without a command of its default title, and no type at all.
    EXPECT_EQ(store.GetDefaultViewer("Text files"), nullptr);
    EXPECT_EQ(store.GetDefaultViewer("Missing"), nullptr);

    // Only five types exist, so index 9 names none, yet the call still returns true: the result
    // does not tell whether something was removed.
    EXPECT_TRUE(store.RemoveFileType(9));
    EXPECT_TRUE(store.RemoveFileType(0));
    EXPECT_EQ(store.FindFileType("htm", 2)->GetName(), "Old pages");
}

TEST(CommandStore, TruncationKeepsTheTypesReadCompletely)
{
    const CommandsBytes full = FullStoreBytes();
    const std::string& bytes = full.Bytes();
    // Tries each length from nothing up to one byte short of the whole, since only the full length
    // may load as true.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        TestCommandManager store;
        EXPECT_FALSE(LoadBytes(store, bytes.substr(0, cut))) << cut;
        size_t complete = 0;
        // A mark is the offset at which a type is complete. A cut exactly on it still keeps that
        // type, hence <=, while one byte less loses it.
        for (size_t mark : full.Marks())
            complete += mark <= cut ? 1 : 0;
        ASSERT_EQ(store.GetFileTypes().GetCount(), complete) << cut;
        if (complete > 0)
        {
            // A type is kept whole or not at all, so the first one must show its three viewers
            // wherever the cut falls behind it.
            EXPECT_EQ(store.GetFileTypes()[0].GetViewers().GetCount(), 3u);
        }
    }
}

TEST(CommandStore, ImplausibleCountsAndUnknownCodesAreDamage)
{
    const CommandsBytes::Type text{"Text files", "", "txt", "Default", "Default", "txt", "txt", 1};
    CommandsBytes hugeTypes;
    // Claims 2147483647 types with none behind the number, so the load has to fail on the missing
    // data and keep nothing.
    hugeTypes.Long("file-type-count", 0x7FFFFFFF).End();
    CommandsBytes hugeViewers;
    // The first type is complete with no viewers and no editors. The damage sits in the viewer
    // count of the second, so exactly one type is kept.
    hugeViewers.Long("file-type-count", 2).TypeHead(text, 0).Long("file-type-editors-count", 0).End()
        .TypeHead(text, 0x7FFFFFFF).End().End();
    CommandsBytes unknownCode;
    unknownCode.Long("file-type-count", 2).TypeHead(text, 0).Long("file-type-editors-count", 0).End()
        .Text("file-type-name", "Bad").Str("file-type-media-type").U32(9).U32(1).End().End();
    CommandsBytes hugeString;
    // The length claims 4294967280 bytes where the data ends. It is 16 short of 2^32, so a bounds
    // check that added an offset to it in 32 bits could wrap round to a small number and pass.
    hugeString.Long("file-type-count", 1).Str("file-type-name").U32(3).U32(0xFFFFFFF0u);

    const struct
    {
        const char* what;
        std::string bytes;
        size_t kept;
    } cases[] = {
        {"huge type count", hugeTypes.Bytes(), 0},
        {"huge viewer count", hugeViewers.Bytes(), 1},
        {"unknown type code", unknownCode.Bytes(), 1},
        {"huge string length", hugeString.Bytes(), 0},
    };
    for (const auto& c : cases)
    {
        TestCommandManager store;
        EXPECT_FALSE(LoadBytes(store, c.bytes)) << c.what;
        EXPECT_EQ(store.GetFileTypes().GetCount(), c.kept) << c.what;
    }
}

using CommandStoreFile = TempHomeTest;

TEST_F(CommandStoreFile, DamagedFileIsMovedAsideAndTheLastGoodBackupStays)
{
    const wxString path = m_home.Join("commands.dat");
    const CommandsBytes full = FullStoreBytes();
    // Cut short, and a count that lost one type: the bytes after the store's end are damage.
    std::string lostCount = full.Bytes();
    // The name has 15 characters and a four-byte type code follows it, so offset 19 is the first
    // byte of the count, which drops from 2 to 1.
    lostCount[lostCount.find("file-type-count") + 19] = 1;
    const std::string cases[] = {full.Bytes().substr(0, full.Marks()[0] + 30), lostCount};
    for (const std::string& damaged : cases)
    {
        // Written anew in each round, because the second save of the round before has replaced the
        // backup.
        ASSERT_TRUE(SySaveFileSafely(path + ".bak", "last good", false));
        ASSERT_TRUE(SySaveFileSafely(path, damaged, false));

        TestCommandManager store;
        {
            ScopedLogCapture log;
            EXPECT_FALSE(store.LoadFile(path));
            ASSERT_EQ(log->Messages().size(), 1u);
            EXPECT_TRUE(log->Contains("could not all be read"));
            EXPECT_TRUE(log->Contains(path + ".bad"));
        }
        ASSERT_EQ(store.GetFileTypes().GetCount(), 1u);
        EXPECT_EQ(store.GetFileTypes()[0].GetName(), "HTML files");
        // The damaged file has left this name, so the first save below finds nothing to back up,
        // and that is why "last good" outlives it.
        EXPECT_FALSE(wxFileName::FileExists(path));

        // Saving twice replaces neither the damaged file nor, the first time, the last good backup.
        store.AddFileType(wxEditorCommands("Text files", "", "txt", 1));
        ASSERT_TRUE(store.SaveFile(path));
        std::string bytes;
        ASSERT_TRUE(SyReadWholeFile(path + ".bak", 1 << 20, bytes));
        EXPECT_EQ(bytes, "last good");
        ASSERT_TRUE(store.SaveFile(path));
        ASSERT_TRUE(SyReadWholeFile(path + ".bad", 1 << 20, bytes));
        EXPECT_EQ(bytes, damaged);
        EXPECT_FALSE(wxFileName::FileExists(path + ".tmp"));

        TestCommandManager reloaded;
        EXPECT_TRUE(reloaded.LoadFile(path));
        ExpectSameStore(reloaded, store);
        // Frees the name for the next round, whose damaged file would otherwise go to a numbered
        // one while the check above read the old bytes.
        ASSERT_TRUE(wxRemoveFile(path + ".bad"));
    }
}

TEST_F(CommandStoreFile, DamagedFileThatCannotBeMovedAsideIsNeverSavedOver)
{
    const wxString path = m_home.Join("commands.dat");
    // Directories take up ".bad" and then ".bad2" to ".bad99", 99 names in all, so that no name is
    // left for the damaged file.
    ASSERT_TRUE(wxFileName::Mkdir(path + ".bad"));
    for (int i = 2; i < 100; ++i)
        ASSERT_TRUE(wxFileName::Mkdir(wxString::Format("%s.bad%d", path, i)));
    const std::string damaged = FullStoreBytes().Bytes().substr(0, 100);
    ASSERT_TRUE(SySaveFileSafely(path, damaged, false));

    TestCommandManager store;
    {
        ScopedLogCapture log;
        EXPECT_FALSE(store.LoadFile(path));
        EXPECT_TRUE(log->Contains("could not be moved aside"));
    }
    // The store remembers that its load left a damaged file in place and refuses to write there.
    // The refusal holds for that path alone, as the save elsewhere shows.
    EXPECT_FALSE(store.SaveFile(path));
    std::string bytes;
    ASSERT_TRUE(SyReadWholeFile(path, 1 << 20, bytes));
    EXPECT_EQ(bytes, damaged);
    EXPECT_TRUE(store.SaveFile(m_home.Join("elsewhere.dat")));
}

TEST_F(CommandStoreFile, MissingFileAndFailedSaveSayFalse)
{
    TestCommandManager store;
    store.AddFileType(wxEditorCommands("Text files", "", "txt", 1));
    EXPECT_FALSE(store.LoadFile(m_home.Join("commands.dat")));
    // A missing file gives false but leaves the types in memory alone, so a first start keeps what
    // was already set up.
    EXPECT_EQ(store.GetFileTypes().GetCount(), 1u);
    EXPECT_FALSE(wxFileName::FileExists(m_home.Join("commands.dat.bak")));

    EXPECT_FALSE(store.SaveFile(m_home.Join("missing/commands.dat")));

    // Too large to be a store: not read, the store unchanged, the file kept aside.
    const wxString huge = m_home.Join("huge.dat");
    // One byte over the limit, the smallest size that must be turned away.
    ASSERT_TRUE(SySaveFileSafely(huge, std::string(wxEditorCommandManager::kMaxFileBytes + 1, '\0'), false));
    {
        ScopedLogCapture log;
        EXPECT_FALSE(store.LoadFile(huge));
    }
    EXPECT_EQ(store.GetFileTypes().GetCount(), 1u);
    EXPECT_TRUE(wxFileName::FileExists(huge + ".bad"));

    const wxString path = m_home.Join("commands.dat");
    ASSERT_TRUE(store.SaveFile(path));
    // A directory under the temporary name keeps the save from creating its file there.
    ASSERT_TRUE(wxFileName::Mkdir(path + ".tmp"));
    // Emptied so that the two outcomes differ: had the failed save touched the file, the reload
    // would find no types instead of one.
    store.Clear();
    EXPECT_FALSE(store.SaveFile(path));
    EXPECT_TRUE(store.LoadFile(path));
    EXPECT_EQ(store.GetFileTypes().GetCount(), 1u);
}

TEST_F(CommandStoreFile, ASaveStoppedAtAnyStepLeavesTheOldOrTheNewStore)
{
    const wxString path = m_home.Join("commands.dat");
    TestCommandManager store;
    FillFullStore(store);
    const std::string before = Saved(store);
    store.AddFileType(wxEditorCommands("Comic files", "", "cbz", 4));
    const std::string after = Saved(store);
    int stop = 0;
    // Each round lets the save get one step further, until one runs to its end without being
    // stopped.
    for (;; ++stop)
    {
        // Restores the old store first, since the round before may have left the new one in place.
        ASSERT_TRUE(SySaveFileSafely(path, before, false));
        bool stopped;
        {
            SaveStopper stopper(stop);
            // The result is not checked, because a stopped save may leave either store behind; the
            // bytes on disk decide.
            store.SaveFile(path);
            stopped = stopper.Stopped();
        }
        std::string bytes;
        ASSERT_TRUE(SyReadWholeFile(path, 1 << 20, bytes)) << stop;
        EXPECT_TRUE(bytes == before || bytes == after) << stop;
        TestCommandManager loaded;
        EXPECT_TRUE(loaded.LoadFile(path)) << stop;
        if (!stopped)
            break;
    }
    // Reaching 4 means that stops 0 to 3 really cut a save short; without this, a stopper that
    // never struck would pass after one round.
    EXPECT_GE(stop, 4);
}
