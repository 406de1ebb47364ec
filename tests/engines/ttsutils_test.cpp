/*
 * Runs the path helpers and the XML detection over tables of inputs with the results they must
 * give. The path cases call the functions directly. The XML cases write each byte string to the
 * same file in the fixture's home and ask about that file, then try a missing file and two texts
 * in memory.
 */
#include "engines/ttsutils.h"

#include "tests/engines/files.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>

// The separator goes in only if the path does not end with it and the name does not start with it.
// When both have it, both stay: "/usr/lib/" and "/voices" give a double slash.
TEST(TTSUtils, AppendPath)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* separator;
        const char* expected;
    } cases[] = {
        {"C:\\data\\", "voices", "\\", "C:\\data\\voices"},
        {"C:\\data", "voices", "/", "C:\\data/voices"},
        {"C:\\data", "/voices", "/", "C:\\data/voices"},
        {"/usr/lib/", "/voices", "/", "/usr/lib//voices"},
        {"", "voices", "/", "/voices"},
        {"/usr", "", "/", "/usr/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxTTSAppendPath(c.path, c.name, c.separator), c.expected) << c.path << " + " << c.name;
}

TEST(TTSUtils, StripExtension)
{
    struct Case
    {
        const char* path;
        // Empty accepts whatever follows the last dot of the file name. Otherwise this is a
        // semicolon-separated list that must hold the extension in the same case.
        const char* extension;
        bool stripped;
        const char* expected;
    } cases[] = {
        {"C:\\a\\book.txt", "", true, "C:\\a\\book"},
        {"/a/book.txt", "", true, "/a/book"},
        {"/a/book.txt", "wav", false, "/a/book.txt"},
        {"/a/book.txt", "txt;html", true, "/a/book"},
        {"/a/book.TXT", "txt", false, "/a/book.TXT"},
        {"/a/book", "", false, "/a/book"},
        {"/a.d/book", "", false, "/a.d/book"},
        {"/a/archive.tar.gz", "gz", true, "/a/archive.tar"},
    };
    for (const Case& c : cases)
    {
        // Stripping edits its argument in place, so the check runs on a copy, which a refusal must
        // leave unchanged.
        wxString path = c.path;
        EXPECT_EQ(wxTTSStripExtension(path, c.extension), c.stripped) << c.path;
        EXPECT_EQ(path, c.expected) << c.path;
    }
}

TEST_F(TempHomeTest, FileContainsXml)
{
    struct Case
    {
        // A std::string with an explicit length can carry a zero byte, which ends the search: the
        // marker after "ab\0" is not found. After 395 spaces the five-byte marker ends at byte 400
        // and counts; after 400 spaces it is too late.
        std::string bytes;
        bool xml;
    } cases[] = {
        {"<?xml version=\"1.0\"?><speak/>", true},
        {"   \n<?xml", true},
        {"<?XML version", false},
        {std::string(400, ' ') + "<?xml", false},
        {std::string(395, ' ') + "<?xml", true},
        {std::string("ab\0<?xml", 8), false},
        {"", false},
    };
    const wxString path = m_home.Join("input.txt");
    for (const Case& c : cases)
    {
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        EXPECT_EQ(wxTTSFileContainsXml(path), c.xml) << c.bytes.size();
    }
    EXPECT_FALSE(wxTTSFileContainsXml(m_home.Join("missing.txt")));
    EXPECT_TRUE(wxTTSTextContainsXml(wxT("x <?xml")));
    EXPECT_FALSE(wxTTSTextContainsXml(wxT("<xml")));
}
