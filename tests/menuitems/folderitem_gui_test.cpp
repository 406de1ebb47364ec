/*
 * Tests choosing a folder or file through a chain of modal menus, from the stored path to the path
 * written back. ShowFolder lists an item bound to m_variable; a test then queues steps, activates
 * row 0 and calls Idle, inside which the browser runs while the timer carries out the steps. The
 * steps therefore have to be queued before Idle, in the order the menus appear. OpensAt takes a
 * shorter way and asks SyFolderActivator for the starting menu without showing it.
 */
#include "menuitems/folderitem.h"

#include "menuitems/foldermenu.h"
#include "tests/menuitems/foldertree.h"
#include "tests/menuitems/menupanel.h"
#include "tests/support/logcapture.h"

namespace
{
class FolderItemTest : public MenuPanelTest
{
protected:
    SyFolderMenuItem* ShowFolder(const wxString& path)
    {
        auto* item = new SyFolderMenuItem("Folder: %FOLDERNAME%", "Where: %FOLDER%", "FOLDER", path);
        // The validator works on m_variable itself, a fixture member, which lives until after
        // TearDown has destroyed the frame. The variable gets the same path as the item, so
        // showing the item changes nothing.
        item->SetValidator(new SyFolderValidator(&m_variable));
        m_variable = path;
        ShowInSettings({item});
        return item;
    }

    // Where the browser opens for the path: the title of the menu and its selected row.
    wxString OpensAt(const wxString& path, int flags)
    {
        SyModalFolderMenu browser(m_controller, nullptr, "Root", "", path, flags, "*.txt");
        SyFolderActivator activator;
        // A null result means there is no menu to open below the root, as for an empty or relative
        // path. Otherwise it is the menu to show first: for tree/Docs/Sub that is Docs with the
        // row Sub selected, giving "Docs|Sub".
        SyMenu* start = activator.ExpandToPath(m_controller, path, browser.GetMenu());
        if (!start)
            return "(root)";
        return start->GetTitle() + "|" + start->GetSelectedItem()->GetLabel();
    }

    // Answers each menu the browser shows, by title, with the row of that id.
    void Then(const wxString& title, const wxString& id)
    {
        // Title and id are copied into the lambdas because these run from the timer, after this
        // call has returned.
        m_steps.Then([this, title] { return ShowsMenu(title); }, [this, id] { ActivateId(id); });
    }

    FolderTree m_tree;
    wxString m_variable;
    TextInputAnswers m_answers;
};
} // namespace

TEST_F(FolderItemTest, TheBrowserOpensWhereThePathPoints)
{
    const wxString t = m_tree.Path();
    const struct
    {
        wxString path;
        int flags;
        wxString expected;
    } cases[] = {
        {t + "/Docs/Sub", 0, "Docs|Sub"},
        {t + "/Docs/Sub/", 0, "Docs|Sub"},
        {t + "/music", 0, "tree|music"},
        {t + "/Music", 0, "tree|Music"},
        {t + "/Docs/Missing", 0, "Docs|Select Docs"}, // the deepest folder that exists
        {t + "/Missing/Deeper", 0, "tree|Select tree"},
        {t + "/.hidden/inner", 0, ".hidden|inner"}, // hidden, yet on the stored path
        {t + "/Docs/notes.txt", SyFolderMenuFiles, "Docs|notes.txt"},
        {"/", 0, "Root|/"},
        {"", 0, "(root)"},
        {"relative/path", 0, "(root)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpensAt(c.path, c.flags), c.expected) << c.path;
}

TEST_F(FolderItemTest, ChoosingAFolderSetsThePathAndComesBack)
{
    SyFolderMenuItem* item = ShowFolder(m_tree.Path("Docs"));
    EXPECT_EQ(List()->GetItemText(0), "Folder: Docs");
    EXPECT_EQ(item->GetKind(), "folder selector");
    wxString opened;
    // The stored path is tree/Docs, so the browser starts in the parent folder, with Docs
    // selected.
    m_steps.Then([&] { return ShowsMenu("tree"); },
                 [&] {
                     opened = Current()->GetSelectedItem()->GetId();
                     EXPECT_FALSE(m_controller->CanGoHome());
                     ActivateId("Music");
                 });
    // The empty id belongs to the row "Select Music", which takes the folder itself and ends the
    // browsing.
    Then("Music", "");
    Activate(0);
    Idle();

    EXPECT_TRUE(m_steps.Done());
    EXPECT_EQ(opened, "Docs");
    EXPECT_EQ(item->GetPath(), m_tree.Path("Music"));
    EXPECT_EQ(m_variable, m_tree.Path("Music"));
    EXPECT_EQ(List()->GetItemText(0), "Folder: Music");
    EXPECT_EQ(SpokenAfterIdle(), "Back to menu Settings;\n The selection is 1, folder selector, Folder: Music.\n");
}

TEST_F(FolderItemTest, EscapeOnTheRootMenuCancels)
{
    SyFolderMenuItem* item = ShowFolder("");
    EXPECT_EQ(List()->GetItemText(0), "Folder: none");
    EXPECT_EQ(m_panel->GetDescriptionCtrl()->GetValue(), "Where: none");
    wxString description;
    m_steps.Then([&] { return ShowsMenu("Folder Selection"); },
                 [&] {
                     description = Current()->GetDescription();
                     Escape();
                 });
    Activate(0);
    Idle();
    EXPECT_EQ(description, "Where: none") << "the item's description tells what to choose";
    EXPECT_EQ(item->GetPath(), "");
    EXPECT_TRUE(ShowsMenu("Settings"));
}

TEST_F(FolderItemTest, AFileIsChosenThroughItsOwnMenu)
{
    auto* item = new SyFileMenuItem("File: %FILENAME%", "%FILE%", "FILE", m_tree.Path("a.txt"), "*.txt");
    ShowInSettings({item});
    EXPECT_EQ(item->GetKind(), "file selector");
    EXPECT_EQ(item->GetCaption(), "File Selection");
    // The browser starts in the folder of a.txt, goes down to Docs and opens the menu of
    // notes.txt, where the row that selects the file has the file's name as its id again.
    Then("tree", "Docs");
    Then("Docs", "notes.txt");
    Then("Select notes.txt", "notes.txt");
    Activate(0);
    Idle();
    EXPECT_TRUE(m_steps.Done());
    EXPECT_EQ(item->GetPath(), m_tree.Path("Docs/notes.txt"));
    EXPECT_EQ(List()->GetItemText(0), "File: notes.txt");
}

TEST(FolderItem, TemplatesNameThePathAndItsLastPart)
{
    const struct
    {
        const char* path;
        const char* expected;
    } cases[] = {{"/home/ada/Music", "/home/ada/Music|Music|/home/ada/Music|Music"},
                 {"", "none|none|none|none"},
                 {"/", "/|none|/|none"}};
    for (const auto& c : cases)
    {
        // A folder item expands both pairs of placeholders. "/" has no last part, so its name
        // reads "none" while the path stays "/".
        SyFolderMenuItem item("%FOLDER%|%FOLDERNAME%|%FILE%|%FILENAME%", "", "F", c.path);
        EXPECT_EQ(item.ExpandTemplate(item.GetLabel(), true), c.expected) << c.path;
    }
    // The flags passed are 0, so the files bit found below was added by the item itself.
    SyFileMenuItem file("", "", "F", "", "*", 0);
    EXPECT_EQ(file.GetFlags() & SyFolderMenuFiles, SyFolderMenuFiles);
    std::unique_ptr<SyMenuItem> clone(file.Clone());
    EXPECT_TRUE(wxDynamicCast(clone.get(), SyFileMenuItem));
}

// Names typed for a new folder: unsafe characters go, "." and ".." and names that exist make
// nothing; the row keeps the name as typed and comes last.
TEST_F(FolderItemTest, NewFoldersAreMadeInsideTheFolderShown)
{
    ShowFolder(m_tree.Path("Docs"));
    const struct
    {
        const char* typed;
        int button;
        const char* made; // the folder expected inside the tree, or empty
    } cases[] = {{"a:b", wxID_OK, "ab"},  {"Music", wxID_OK, ""},         {"..", wxID_OK, ""},
                 {".", wxID_OK, ""},      {"../escape", wxID_OK, "..escape"}, {"later", wxID_CANCEL, ""},
                 {":::", wxID_OK, ""}};
    std::vector<std::vector<wxString>> added;
    size_t rows = 0;
    size_t listedRows = 0;
    m_steps.Then([&] { return ShowsMenu("tree"); }, [&] { rows = Current()->GetCount(); });
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        m_answers.Answer(cases[i].typed, cases[i].button);
        // Each name takes two steps: the first waits until i dialogs have been answered and asks
        // for the next; the second waits for that dialog and notes the rows past the starting
        // count. i is captured by value because the loop is over before the steps run.
        m_steps.Then([&, i] { return m_answers.asked.size() == i; }, [&] { ActivateId("NEW FOLDER"); });
        m_steps.Then([&, i] { return m_answers.asked.size() == i + 1; },
                     [&] {
                         std::vector<wxString> labels;
                         for (size_t row = rows; row < Current()->GetCount(); ++row)
                             labels.push_back(Current()->GetItem(row)->GetLabel());
                         added.push_back(labels);
                         listedRows = static_cast<size_t>(List()->GetItemCount());
                     });
    }
    // Steps run in queue order, so a condition that holds at once still waits for the steps before
    // it. Without this step the modal menu would stay open.
    m_steps.Then([] { return true; }, [&] { ActivateId("CANCEL"); });
    Activate(0);
    Idle();

    ASSERT_TRUE(m_steps.Done());
    ASSERT_EQ(added.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const wxString made = cases[i].made;
        SCOPED_TRACE(cases[i].typed);
        if (!made.empty())
            EXPECT_TRUE(wxDirExists(m_tree.Path(made)));
    }
    const std::vector<wxString> both = {"a:b", "../escape"};
    EXPECT_EQ(added.back(), both) << "one row for each folder made, labelled as typed";
    // This path lies beside the tree, not in it, so the check shows that the typed name did not
    // climb out of the folder.
    EXPECT_FALSE(wxDirExists(m_tree.Path("../escape")));
    EXPECT_FALSE(wxDirExists(m_tree.Path("later")));
    EXPECT_EQ(listedRows, rows + 2) << "the list shows the rows added";
}

TEST_F(FolderItemTest, AFolderThatVanishedRefusesANewFolderWithTheSystemsMessage)
{
    wxFileName::Mkdir(m_tree.Path("Music/Sub"));
    ShowFolder(m_tree.Path("Music/Sub"));
    size_t rows = 0;
    ScopedLogCapture log;
    m_answers.Answer("x");
    m_steps.Then([&] { return ShowsMenu("Music"); },
                 [&] {
                     // Sub goes first, since Rmdir without flags removes only an empty folder.
                     // Both vanish while the Music menu is open, so the menu still offers "NEW
                     // FOLDER" for a path that is gone.
                     wxFileName::Rmdir(m_tree.Path("Music/Sub"));
                     wxFileName::Rmdir(m_tree.Path("Music"));
                     rows = Current()->GetCount();
                     ActivateId("NEW FOLDER");
                 });
    m_steps.Then([&] { return m_answers.asked.size() == 1; },
                 [&] {
                     EXPECT_EQ(Current()->GetCount(), rows);
                     ActivateId("CANCEL");
                 });
    Activate(0);
    Idle();
    EXPECT_TRUE(m_steps.Done());
    EXPECT_FALSE(log->Messages(wxLOG_Error).empty());
}
