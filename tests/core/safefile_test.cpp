/*
 * Checks that a save keeps good data on disk whatever happens on the way: the previous contents
 * stay as .bak when asked for, a failure leaves the old file, and links are followed to the real
 * file. The tests work in a temporary home folder and read results back through the size-capped
 * reader. The longest one stops a save at one step after another and looks at what is left.
 */
#include "core/safefile.h"
#include "tests/support/savestopper.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string Contents(const wxString& path)
{
    std::string bytes;
    EXPECT_TRUE(SyReadWholeFile(path, 1 << 20, bytes)) << path;
    return bytes;
}

// stat follows links, so this is the mode of the target. The mask 07777 drops the file type and
// keeps the permission bits.
mode_t Mode(const wxString& path)
{
    struct stat info;
    EXPECT_EQ(stat(path.fn_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

} // namespace

using SafeFile = TempHomeTest;

TEST_F(SafeFile, SecondSaveKeepsTheFirstAsBackup)
{
    const wxString path = m_home.Join("library.dat");
    ASSERT_TRUE(SySaveFileSafely(path, "first", true));
    EXPECT_FALSE(wxFileName::FileExists(path + ".bak"));
    ASSERT_TRUE(SySaveFileSafely(path, "second", true));
    EXPECT_EQ(Contents(path), "second");
    EXPECT_EQ(Contents(path + ".bak"), "first");
    EXPECT_FALSE(wxFileName::FileExists(path + ".tmp"));

    // Saving without a backup leaves the existing .bak alone: it still holds "first", though the
    // file just replaced held "second".
    ASSERT_TRUE(SySaveFileSafely(path, "third", false));
    EXPECT_EQ(Contents(path + ".bak"), "first");
}

TEST_F(SafeFile, FailedSaveKeepsTheOldFileAndSaysSo)
{
    const wxString path = m_home.Join("commands.dat");
    ASSERT_TRUE(SySaveFileSafely(path, "good", true));
    // A folder where the temporary file should go makes its creation fail, even for root.
    ASSERT_TRUE(wxFileName::Mkdir(path + ".tmp"));
    EXPECT_FALSE(SySaveFileSafely(path, "bad", true));
    EXPECT_EQ(Contents(path), "good");

    EXPECT_FALSE(SySaveFileSafely(m_home.Join("missing/folder/file.dat"), "x", true));
}

TEST_F(SafeFile, ReadWholeFileRespectsItsCap)
{
    const wxString path = m_home.Join("big");
    ASSERT_TRUE(SySaveFileSafely(path, std::string(1000, 'x'), false));
    std::string bytes;
    // The cap is inclusive: 1000 bytes fit a cap of 1000 but not one of 999. A missing file and a
    // folder fail as well.
    EXPECT_TRUE(SyReadWholeFile(path, 1000, bytes));
    EXPECT_EQ(bytes.size(), 1000u);
    EXPECT_FALSE(SyReadWholeFile(path, 999, bytes));
    EXPECT_FALSE(SyReadWholeFile(m_home.Join("missing"), 1000, bytes));
    EXPECT_FALSE(SyReadWholeFile(m_home.Path(), 1000, bytes));
}

TEST_F(SafeFile, StoppedAtAnyStepLeavesTheOldOrTheNewFileAndAWholeBackup)
{
    const wxString path = m_home.Join("library.dat");
    int stop = 0;
    for (;; ++stop)
    {
        // Each round starts from the same state, "old" in the file and "older" in the backup, so
        // what is left afterwards shows how far the save got.
        ASSERT_TRUE(SySaveFileSafely(path, "older", false));
        ASSERT_TRUE(SySaveFileSafely(path, "old", true));
        ASSERT_EQ(Contents(path + ".bak"), "older");
        bool stopped;
        {
            // The stopper lives only inside this block, so the later saves run without it.
            SaveStopper stopper(stop);
            const bool saved = SySaveFileSafely(path, "new", true);
            stopped = stopper.Stopped();
            EXPECT_EQ(saved, !stopped) << stop;
        }
        const std::string now = Contents(path);
        const std::string backup = Contents(path + ".bak");
        EXPECT_TRUE(now == "old" || now == "new") << stop << ": " << now;
        EXPECT_TRUE(backup == "older" || backup == "old") << stop << ": " << backup;
        // This pair would mean that "old" was replaced without being backed up, and so lost.
        EXPECT_FALSE(now == "new" && backup == "older") << stop;
        // A save that ran to its end means that stop has passed the last step, so each step before
        // it has been tried.
        if (!stopped)
            break;
        // The next save after a stopped one goes through, whatever the stop left behind.
        ASSERT_TRUE(SySaveFileSafely(path, "next", true));
        EXPECT_EQ(Contents(path), "next");
        EXPECT_EQ(Contents(path + ".bak"), now);
        wxRemoveFile(path + ".bak");
    }
    EXPECT_GE(stop, 4) << "a save has at least four steps to stop at";
    EXPECT_EQ(Contents(path + ".bak"), "old");
    EXPECT_FALSE(wxFileName::Exists(path + ".tmp"));
    EXPECT_FALSE(wxFileName::Exists(path + ".bak.tmp"));
}

TEST_F(SafeFile, ALinkedFileIsSavedAtItsTargetWithItsMode)
{
    ASSERT_TRUE(wxFileName::Mkdir(m_home.Join("real"), 0700));
    const wxString target = m_home.Join("real/library.dat");
    ASSERT_TRUE(SySaveFileSafely(target, "old", false));
    // 0640 differs from the 0600 that a newly made file gets below, so a save that did not carry
    // the mode over would show.
    ASSERT_EQ(chmod(target.fn_str(), 0640), 0);
    const wxString path = m_home.Join("library.dat");
    ASSERT_EQ(symlink("real/library.dat", path.fn_str()), 0);
    const wxString second = m_home.Join("second.dat");
    // This makes a chain of two links: second.dat leads to library.dat in the home folder, and
    // that one to real/library.dat, relative to its own folder.
    ASSERT_EQ(symlink(path.fn_str(), second.fn_str()), 0);

    ASSERT_TRUE(SySaveFileSafely(second, "new", true));
    struct stat info;
    // lstat looks at the link itself; a save that renamed its new file onto the link would have
    // left a plain file here.
    ASSERT_EQ(lstat(path.fn_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(lstat(second.fn_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(Mode(target), 0640u);
    EXPECT_EQ(Contents(target + ".bak"), "old");
    EXPECT_FALSE(wxFileName::Exists(path + ".bak"));
    EXPECT_FALSE(wxFileName::Exists(target + ".tmp"));

    // A link to a file not there yet makes it, with a private mode.
    const wxString dangling = m_home.Join("changes.dat");
    ASSERT_EQ(symlink("real/changes.dat", dangling.fn_str()), 0);
    ASSERT_TRUE(SySaveFileSafely(dangling, "changes", true));
    EXPECT_EQ(Contents(m_home.Join("real/changes.dat")), "changes");
    EXPECT_EQ(Mode(m_home.Join("real/changes.dat")), 0600u);
    EXPECT_FALSE(wxFileName::Exists(m_home.Join("real/changes.dat.bak")));

    // Links that go round in a loop are taken as they stand, never followed for ever.
    const wxString loop = m_home.Join("loop");
    ASSERT_EQ(symlink("loop", loop.fn_str()), 0);
    EXPECT_EQ(SyResolveDataFile(loop), loop);
}
