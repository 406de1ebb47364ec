#include "core/safefile.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace
{
std::string Contents(const wxString& path)
{
    std::string bytes;
    EXPECT_TRUE(SyReadWholeFile(path, 1 << 20, bytes)) << path;
    return bytes;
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
    EXPECT_TRUE(SyReadWholeFile(path, 1000, bytes));
    EXPECT_EQ(bytes.size(), 1000u);
    EXPECT_FALSE(SyReadWholeFile(path, 999, bytes));
    EXPECT_FALSE(SyReadWholeFile(m_home.Join("missing"), 1000, bytes));
    EXPECT_FALSE(SyReadWholeFile(m_home.Path(), 1000, bytes));
}
