/*
 * Checks the rows that SyModalFolderMenu builds for the root, a folder and a file, without a
 * panel: menus are built directly, and activators are called with a null controller.
 * FolderMenuTest lays out a FolderTree on disk, and TreeMenu builds the menu of its top folder
 * with the flags and patterns under test. Ids turns a menu into a list, so that one comparison
 * covers content, order and repeats. The tree holds both Music and music, so the expected rows
 * need a file system that tells case apart.
 */
#include "menuitems/foldermenu.h"

#include "core/menu.h"
#include "core/menuitem.h"
#include "tests/menuitems/foldertree.h"
#include "tests/menuitems/menupanel.h"
#include "tests/support/logcapture.h"

namespace
{
std::vector<wxString> Ids(const SyMenu* menu)
{
    std::vector<wxString> ids;
    for (const SyMenuItem* item : menu->GetItems())
        ids.push_back(item->GetId());
    return ids;
}

class FolderMenuTest : public ::testing::Test
{
protected:
    // The menu of the tree's own folder in a browser with these flags.
    SyMenu* TreeMenu(int flags, const wxString& wildcards = "*")
    {
        m_browser = std::make_unique<SyModalFolderMenu>(nullptr, nullptr, "Choose", "Choose one", m_tree.Path(),
                                                        flags, wildcards);
        // Each call replaces the browser and menu of the call before, so pointers to the earlier
        // menu or its rows must not be used afterwards.
        m_menu.reset(m_browser->BuildMenu(m_tree.Path(), "tree", "tree", m_tree.Path()));
        return m_menu.get();
    }

    FolderTree m_tree;
    std::unique_ptr<SyModalFolderMenu> m_browser;
    // Declared after the browser that built it, so that it is destroyed first.
    std::unique_ptr<SyMenu> m_menu;
};
} // namespace

TEST_F(FolderMenuTest, TheRootMenuListsTheOneRoot)
{
    SyModalFolderMenu browser(nullptr, nullptr, "Folder Selection", "Pick a folder", "", 0, "*");
    const SyMenu* root = browser.GetMenu();
    EXPECT_EQ(root->GetTitle(), "Folder Selection");
    EXPECT_EQ(root->GetDescription(), "Pick a folder");
    EXPECT_EQ(Ids(root), (std::vector<wxString>{"CANCEL", "/"}));
    EXPECT_EQ(root->GetItem(1)->GetLabel(), "/");
    EXPECT_EQ(root->GetItem(1)->GetDescription(), "Browse /");
}

TEST_F(FolderMenuTest, AFolderMenuListsSubfoldersByCharacterCodeAndNoFiles)
{
    const SyMenu* menu = TreeMenu(0);
    // Capitals have the lower codes: "M" is 77 and "m" is 109, so Music comes before music. The
    // row with the empty id selects the folder itself.
    EXPECT_EQ(Ids(menu), (std::vector<wxString>{"", "GO UP", "NEW FOLDER", "CANCEL", "Docs", "Music", "music"}));
    EXPECT_EQ(menu->GetItem(0)->GetLabel(), "Select tree");
    EXPECT_EQ(menu->GetItem(0)->GetDescription(), "Select the folder " + m_tree.Path());
    EXPECT_EQ(menu->GetItem(4)->GetDescription(), "Browse " + m_tree.Path("Docs"));
    EXPECT_EQ(menu->GetItem(4)->GetStyle(), 0);
    EXPECT_EQ(menu->GetItem(3)->GetStyle() & SyMenuStyleBold, SyMenuStyleBold);

    // "." is 46, below "D" at 68, which puts the hidden folder at index 4, straight after the four
    // fixed rows.
    EXPECT_EQ(Ids(TreeMenu(SyFolderMenuHidden))[4], ".hidden");
}

TEST_F(FolderMenuTest, AFileMenuListsEachPatternsMatches)
{
    const SyMenu* menu = TreeMenu(SyFolderMenuFiles, "*.txt;a*;;*.mp3");
    // No row selects the folder; a file matching two patterns comes twice; patterns match
    // case-sensitively, and hidden files stay out.
    EXPECT_EQ(Ids(menu), (std::vector<wxString>{"GO UP", "NEW FOLDER", "CANCEL", "Docs", "Music", "music", "a.txt",
                                                "a.txt", "song.mp3"}));
    // Three fixed rows, three folders and a.txt twice fill 0 to 7, so song.mp3 is at 8.
    SyMenuItem* file = menu->GetItem(8);
    EXPECT_EQ(file->GetDescription(), "Examine " + m_tree.Path("song.mp3"));
    EXPECT_EQ(file->GetStyle(), 0);
    EXPECT_EQ(menu->GetItem(3)->GetStyle() & SyMenuStyleBold, SyMenuStyleBold) << "folders are bold here";
    EXPECT_EQ(file->GetSubMenu(), nullptr) << "a file's menu is built when it is examined";

    SyMenu* examined = file->GetActivator()->Activate(nullptr, file);
    ASSERT_TRUE(examined);
    EXPECT_EQ(file->GetSubMenu(), examined);
    EXPECT_EQ(examined->GetTitle(), "Select song.mp3");
    EXPECT_EQ(examined->GetDescription(), "Select the file " + m_tree.Path("song.mp3"));
    EXPECT_EQ(Ids(examined), (std::vector<wxString>{"song.mp3", "GO UP", "CANCEL"}));
    EXPECT_EQ(examined->GetItem(0)->GetLabel(), "Select song.mp3");
    EXPECT_EQ(file->GetActivator()->Activate(nullptr, file), examined) << "built once";

    // Three fixed rows and three folders make 6. This call frees the menu examined above, so it
    // comes last.
    EXPECT_EQ(TreeMenu(SyFolderMenuFiles, "")->GetCount(), 6u) << "no patterns, no files";
}

TEST_F(FolderMenuTest, AFolderThatCannotBeReadListsNothingAndSaysNothing)
{
    SyModalFolderMenu browser(nullptr, nullptr, "Choose", "", "", 0, "*");
    // In place before BuildMenu, so that a message logged while reading the missing folder would
    // be caught.
    ScopedLogCapture log;
    std::unique_ptr<SyMenu> menu(browser.BuildMenu(m_tree.Path("gone"), "gone", "gone", m_tree.Path("gone")));
    EXPECT_EQ(Ids(menu.get()), (std::vector<wxString>{"", "GO UP", "NEW FOLDER", "CANCEL"}));
    EXPECT_TRUE(log->GetEntries().empty());
}

TEST_F(FolderMenuTest, ANewFolderInAFileMenuIsAddedInItalicsAtTheEnd)
{
    // Has to exist before the row is activated, since it answers the dialog that would otherwise
    // wait for a user.
    TextInputAnswers answers;
    answers.Answer("New one");
    SyMenu* menu = TreeMenu(SyFolderMenuFiles, "*.mp3");
    SyMenuItem* newFolder = menu->FindItemById("NEW FOLDER");
    EXPECT_EQ(newFolder->GetActivator()->Activate(nullptr, newFolder), nullptr);
    EXPECT_TRUE(wxDirExists(m_tree.Path("New one")));
    const SyMenuItem* added = menu->GetItem(menu->GetCount() - 1);
    EXPECT_EQ(added->GetLabel(), "New one");
    EXPECT_EQ(added->GetStyle(), SyMenuStyleItalic);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].caption, "New Folder");
}
