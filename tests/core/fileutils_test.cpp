/*
 * Checks the path, name and key-name helpers with tables of input and expected output, then the
 * folder and launch functions against a temporary home. The folder tests write a user-dirs file or
 * change the application name and look at the result on disk. The launch tests put a fake xdg-open
 * in place, wait for its runs and read back the arguments it was given. Settings that belong to
 * the whole process, such as the environment, the working directory and the application name, are
 * put back within the test that changes them.
 */
#include "core/fileutils.h"
#include "core/keynames.h"
#include "tests/support/fakeprogram.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <sys/stat.h>

TEST(FileUtils, AppendPathPutsOneSeparatorBetween)
{
    struct Case
    {
        const char* directory;
        const char* name;
        const char* separator;
        const char* expected;
    };
    // A separator at the end of the directory or at the start of the name serves as the one
    // between: "/home/u/" with "a.epub" and "/home/u" with "/a.epub" both give "/home/u/a.epub".
    // Separators inside the name stay.
    const Case cases[] = {
        {"C:\\Books", "a.epub", "\\", "C:\\Books\\a.epub"},
        {"C:\\Books\\", "a.epub", "\\", "C:\\Books\\a.epub"},
        {"/home/u", "a.epub", "/", "/home/u/a.epub"},
        {"/home/u/", "a.epub", "/", "/home/u/a.epub"},
        {"/home/u", "/a.epub", "/", "/home/u/a.epub"},
        {"/home/u", "sub/a.epub", "/", "/home/u/sub/a.epub"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendPath(c.directory, c.name, c.separator), c.expected) << c.directory;
    // Without a third argument the platform's own separator is used.
    EXPECT_EQ(AppendPath("/home/u", "x"), wxString("/home/u") + wxFILE_SEP_PATH + "x");
}

TEST(FileUtils, SplitFilePathDropsExtensionsThatAreNotOnes)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* extension;
    };
    // The text after the last dot is cut from the name in any case, but is reported only if it
    // looks like an extension. "Mr. Smith" gives the name "Mr" and no extension because of the
    // space, so name and extension together do not always rebuild the file name.
    const Case cases[] = {
        {"/books/Emma.epub", "Emma", "epub"},
        {"/books/archive.tar-gz", "archive", ""},
        {"/books/Mr. Smith", "Mr", ""},
        {"/books/say.\"hi\"", "say", ""},
        {"/books/noext", "noext", ""},
    };
    for (const Case& c : cases)
    {
        wxString folder, name, extension;
        EXPECT_TRUE(SplitFilePath(c.path, &folder, &name, &extension));
        EXPECT_EQ(folder, "/books") << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(extension, c.extension) << c.path;
    }
    EXPECT_EQ(GetFileExtension("/a/b.Txt"), "Txt");
    EXPECT_EQ(GetFileExtension("/a/b"), "");
}

TEST(FileUtils, GetFileExtensionSplitsAsFileNamesDo)
{
    for (const char* path : {"/a/b.Txt", "/a/b", "b.epub", "/a.d/b", "/a.d/.b", "/a/.b.c", ".b", ".",
                             "/a/b.", "/a/b..c", "/a/..", "/a/b.tar.gz", "/a/b/", "", "a.b/", "/",
                             "/a/Mr. Smith", "/a/b.c d"})
    {
        // The expected value comes from wxFileName itself, so the two must agree on odd paths too:
        // a dot that starts a name, as in "/a.d/.b", begins no extension. Unlike SplitFilePath,
        // this keeps " Smith" as the extension of "Mr. Smith".
        wxString expected;
        wxFileName::SplitPath(path, nullptr, nullptr, &expected);
        EXPECT_EQ(GetFileExtension(path), expected) << path;
    }
}

TEST(FileUtils, MakeSafeFileNameRemovesWhatFileNamesTripOver)
{
    struct Case
    {
        const wchar_t* text;
        bool keepSpaces;
        const wchar_t* expected;
    };
    // The names "." and ".." become empty, and that is judged after the removals: ". ." loses its
    // space and "/../" its slashes, so both end as ".." and then as nothing. Three dots are an
    // ordinary name and stay. Control characters go even when spaces are kept, while accented
    // letters remain.
    const Case cases[] = {
        {L"My Books: new/old\\mixed", false, L"MyBooksnewoldmixed"},
        {L"My Books: new/old\\mixed", true, L"My Books newoldmixed"},
        {L"a\"b'c,d(e)f*g?h%i$j!k{l}m[n]o+p~q#r;s<t>u|v&w^x`y@z", false, L"abcdefghijklmnopqrstuvwxyz"},
        {L"tab\there\nline\x7f\x85", true, L"tabhereline"},
        {L"caf\u00e9 \u00fcber", true, L"caf\u00e9 \u00fcber"},
        {L".", false, L""},
        {L"..", false, L""},
        {L". .", false, L""},
        {L"/../", false, L""},
        {L"...", false, L"..."},
        {L"v1.2", false, L"v1.2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeSafeFileName(c.text, c.keepSpaces), wxString(c.expected)) << wxString(c.text);
}

TEST(FileUtils, KeyCodeToNameSpeaksKeys)
{
    struct Case
    {
        int code;
        const wchar_t* name;
    };
    // Different codes may share a name, as 366 and 380 do. The function keys run without a gap, so
    // 354 is 340 + 14 and gives "function 15". Zero, negative codes and 0xD800, half of a
    // surrogate pair and no character by itself, give an empty name.
    const Case cases[] = {
        {163, L"pound"}, {65, L"A"}, {376, L"left"}, {366, L"page up"}, {380, L"page up"},
        {340, L"function 1"}, {354, L"function 15"}, {396, L"command"}, {47, L"forward slash"},
        {46, L"stop"}, {32, L"space"}, {0xE9, L"\u00e9"}, {0, L""}, {-5, L""}, {0xD800, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeToName(c.code), wxString(c.name)) << c.code;
}

using Folders = TempHomeTest;

TEST_F(Folders, DocumentsFolderFollowsTheDesktop)
{
    // No user-dirs file: ~/Documents, made when missing.
    const wxString documents = m_home.Join("Documents");
    EXPECT_EQ(GetDocumentsDir(), documents);
    EXPECT_TRUE(wxFileName::DirExists(documents));

    // The desktop's documents folder wins when it exists and is not the home itself.
    const wxString books = m_home.Join("Books");
    ASSERT_TRUE(wxFileName::Mkdir(books));
    ASSERT_TRUE(wxFileName::Mkdir(m_home.Join(".config")));
    wxFFile dirs(m_home.Join(".config/user-dirs.dirs"), "w");
    // Closing the file inside the check flushes it; text still in the buffer would not be seen by
    // GetDocumentsDir.
    ASSERT_TRUE(dirs.Write("XDG_DOCUMENTS_DIR=\"$HOME/Books\"\n") && dirs.Close());
    EXPECT_EQ(GetDocumentsDir(), books);

    // Mode "w" empties the earlier file. "$HOME/" is the home folder despite its trailing slash,
    // so the answer falls back to Documents.
    wxFFile home(m_home.Join(".config/user-dirs.dirs"), "w");
    ASSERT_TRUE(home.Write("XDG_DOCUMENTS_DIR=\"$HOME/\"\n") && home.Close());
    EXPECT_EQ(GetDocumentsDir(), documents);
}

TEST_F(Folders, UserDataFolderIsPrivateAndNamedForTheApplication)
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    const wxString savedName = app->GetAppName();
    app->SetAppName("Sylo Resource Sample");
    const wxString folder = GetUserDataDir();
    // The application object is shared by the whole test program, so its name is restored before
    // any check can end the test.
    app->SetAppName(savedName);

    EXPECT_EQ(folder, m_home.Join(".local/share/Sylo Resource Sample"));
    struct stat info;
    ASSERT_EQ(stat(folder.fn_str(), &info), 0);
    // The mask leaves the permission bits: the owner may do everything, group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

using Launch = TempHomeTest;

TEST_F(Launch, DocumentsAndPagesGoToTheDesktopAsOneArgument)
{
    FakeProgram opener(m_home.Path(), "xdg-open");
    const wxString page = m_home.Join("it's a page.html");
    const wxString document = m_home.Join("Report \"final\" -v.txt");
    wxFFile(page, "w").Write("<p>x</p>");
    wxFFile(document, "w").Write("x");

    EXPECT_TRUE(LaunchFile(page));
    // The opener runs in a process of its own. Waiting for the first run before starting the
    // second keeps the record in launch order.
    ASSERT_TRUE(opener.WaitForRuns(1));
    EXPECT_TRUE(LaunchFile(document));
    ASSERT_TRUE(opener.WaitForRuns(2));

    const wxArrayString recorded = opener.Recorded();
    // One run leaves two entries, so the arguments of the first, second and third run are at 0, 2
    // and 4.
    ASSERT_EQ(recorded.size(), 4u);
    // The page is matched by its ending alone, while the document must arrive as exactly its path,
    // quotes and spaces included.
    EXPECT_TRUE(recorded[0].EndsWith("it's a page.html")) << recorded[0];
    EXPECT_EQ(recorded[2], document);

    // A relative name that looks like an option reaches the opener as an absolute path.
    const wxString cwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(m_home.Path()));
    wxFFile("-v.txt", "w").Write("x");
    EXPECT_TRUE(LaunchFile("-v.txt"));
    // The working directory is put back before the wait, which can end the test early.
    wxSetWorkingDirectory(cwd);
    ASSERT_TRUE(opener.WaitForRuns(3));
    EXPECT_EQ(opener.Recorded()[4], m_home.Join("-v.txt"));
}

TEST_F(Launch, PageFailsWhenNoBrowserCanBeFound)
{
    const wxString page = m_home.Join("page.html");
    wxFFile(page, "w").Write("<p>x</p>");
    wxString path, browser;
    const bool hadPath = wxGetEnv("PATH", &path);
    const bool hadBrowser = wxGetEnv("BROWSER", &browser);
    // The temporary home holds no programs, so a search of PATH finds no browser, and without
    // BROWSER none is named either.
    wxSetEnv("PATH", m_home.Path());
    wxUnsetEnv("BROWSER");
    const bool launched = LaunchFile(page);
    // A variable that was not set is unset again rather than left empty. Both are restored before
    // the result is checked.
    hadPath ? wxSetEnv("PATH", path) : wxUnsetEnv("PATH");
    if (hadBrowser)
        wxSetEnv("BROWSER", browser);
    EXPECT_FALSE(launched);
}

TEST_F(Launch, OnlyAnExecutableWithoutExtensionRunsAndOnlyThroughLaunchFile)
{
    FakeProgram opener(m_home.Path(), "xdg-open");
    // A program of our own, run directly: it records its own run as a marker file.
    const wxString program = m_home.Join("run me");
    const wxString marker = m_home.Join("ran");
    wxFFile script(program, "w");
    // The script must be closed before it is run: its text has to reach the disk, and Linux
    // refuses to execute a file that is open for writing.
    ASSERT_TRUE(script.Write("#!/bin/sh\ntouch '" + marker + "'\n") && script.Close());
    chmod(program.fn_str(), 0700);

    // Opened as a document, the same file goes to the desktop's opener and is never run.
    EXPECT_TRUE(OpenDocument(program));
    ASSERT_TRUE(opener.WaitForRuns(1));
    EXPECT_EQ(opener.Recorded()[0], program);
    // A wrongly started script would need a moment to leave its marker, so the check for its
    // absence waits first.
    wxMilliSleep(200);
    EXPECT_FALSE(wxFileName::FileExists(marker));

    EXPECT_TRUE(LaunchFile(program));
    // Polls for up to 250 times 20 ms, five seconds, and stops as soon as the marker appears.
    for (int i = 0; i < 250 && !wxFileName::FileExists(marker); ++i)
        wxMilliSleep(20);
    EXPECT_TRUE(wxFileName::FileExists(marker));

    // Not executable: opened as a document, never run.
    const wxString plain = m_home.Join("README");
    // The marker has another name here because the first one already exists from the direct run.
    wxFFile(plain, "w").Write("#!/bin/sh\ntouch '" + marker + "2'\n");
    EXPECT_TRUE(LaunchFile(plain));
    // Running the program directly did not pass through the opener, so this is only its second run
    // and its argument is entry 2.
    ASSERT_TRUE(opener.WaitForRuns(2));
    EXPECT_EQ(opener.Recorded()[2], plain);
    EXPECT_FALSE(wxFileName::FileExists(marker + "2"));
}
