/*
 * Drives the library's menus through the panel and checks what is listed, described and spoken.
 * Resources go into the fixture's library, a home or settings menu is shown, a row is activated,
 * and the panel is read after an idle pass. Some tests call an activator directly and hold the
 * menu it returns. Others clear or reload the library while its menus still exist, so they depend
 * on which pointers are valid at each step. Work inside a modal dialog or a folder browser is
 * queued in m_steps before the call that opens it.
 */
#include "library/librarymenus.h"

#include "library/bookview.h"
#include "library/module_book.h"
#include "menuitems/folderitem.h"
#include "menuitems/kindof.h"
#include "tests/library/librarypanel.h"
#include "tests/menuitems/foldertree.h"

#include <wx/dialog.h>
#include <wx/tokenzr.h>

namespace
{
// A subclass built the naive way, through the constructor that asks the modules, and the
// module that offers it.
class NaiveActivator : public SyResourceActivator
{
public:
    // Building this inside NaiveModule::CreateActivator enters the module search a second time,
    // unless the base constructor guards against it.
    NaiveActivator(SyResourceLibrary* library, SyResource* resource) : SyResourceActivator(library, resource) {}
};

class NaiveModule : public SyModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override {}
    SyActivator* CreateActivator(SyResourceLibrary* library, SyResource* resource) override
    {
        // Counted before the construction below, so a nested request would show as 2 or more.
        ++m_asked;
        return new NaiveActivator(library, resource);
    }
    int m_asked = 0;
};
} // namespace

TEST_F(LibraryMenuTest, TheAllItemsMenuListsTheLiveResourcesByTitle)
{
    Add(new SyBookResource, "Moby Dick", "A whale of a tale.");
    Add(new SyFileResource, "Anna Karenina");
    Add(new SyFileResource, "Deleted");
    m_library.GetRecords().back()->m_deleted = true;
    Add(new SyFileResource, "");
    ShowLibraryItem();

    Activate(0);
    Idle();
    ASSERT_TRUE(ShowsMenu("Library - all items"));
    EXPECT_EQ(Current()->GetDescription(), "Everything in the library");
    // Four resources give three rows, as the one marked deleted is left out. The last one added
    // gets a placeholder label that sorts first, since '<' comes before the letters.
    EXPECT_EQ(Labels(), (std::vector<wxString>{"<unknown>", "Anna Karenina", "Moby Dick", "Go Up"}));
    EXPECT_TRUE(Spoken().back().StartsWith("Menu Library - all items")) << Spoken().back();
    // Stops before the last row, Go Up, which is not a resource: with 4 rows, i runs from 0 to 2.
    // Writing i + 1 also avoids the wraparound that an unsigned count minus 1 would give on an
    // empty menu.
    for (size_t i = 0; i + 1 < Current()->GetCount(); ++i)
    {
        EXPECT_TRUE(Current()->GetItem(i)->IsDynamic());
        EXPECT_TRUE(KindOf<SyMenuItemResourceData>(Current()->GetItem(i)->GetData()));
    }

    // Selected, each row describes its resource: the description, else the title.
    const struct
    {
        long row;
        const char* description;
    } rows[] = {{1, "Anna Karenina"}, {2, "A whale of a tale."}, {0, "<unknown>"}};
    for (const auto& row : rows)
    {
        List()->SetItemState(row.row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        Idle();
        EXPECT_EQ(Description(), row.description) << row.row;
    }
}

TEST_F(LibraryMenuTest, EachActivationBuildsAFreshMenuAndCopiesListAll)
{
    Add(new SyFileResource, "Only");
    SyMenuItem* item = ShowLibraryItem();
    SyActivator* activator = item->GetActivator();
    // Called directly, Activate hands back a menu that is not attached to the item, so the test
    // has to delete it.
    std::unique_ptr<SyMenu> first(activator->Activate(m_controller, item));
    std::unique_ptr<SyMenu> second(activator->Activate(m_controller, item));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    std::unique_ptr<SyActivator> clone(activator->Clone());
    std::unique_ptr<SyMenu> cloned(clone->Activate(m_controller, item));
    ASSERT_TRUE(cloned);
    EXPECT_EQ(cloned->GetCount(), 2u);

    // Through the panel the second menu replaces the first.
    Activate(0);
    Idle();
    SyMenu* shown = item->GetSubMenu();
    // Back home first, because row 0 of the library menu is the resource and not the library item.
    m_controller->GoHome();
    Activate(0);
    Idle();
    EXPECT_NE(item->GetSubMenu(), shown);
    EXPECT_EQ(Current(), item->GetSubMenu());
}

TEST_F(LibraryMenuTest, AnEmptyLibraryOrFilterShowsNothing)
{
    SyMenuItem* item = ShowLibraryItem();
    Activate(0);
    Idle();
    EXPECT_TRUE(ShowsMenu("Home"));

    Add(new SyFileResource, "Moby Dick", "Whales");
    Add(new SyFileResource, "Moby Grape", "Music");
    SyResourceLibraryActivator filter(item, &m_library, SyResourceLibraryActivator::ModeFilter);
    EXPECT_EQ(filter.Activate(m_controller, item), nullptr) << "no filter, nothing listed";
    // Names and values pair up by index, and a resource must match both pairs. Both titles contain
    // Moby, but only the description Whales contains Whale, so one resource and Go Up remain,
    // which makes 2.
    filter.GetPropertyNames().Add("Title");
    filter.GetPropertyValues().Add("Moby");
    filter.GetPropertyNames().Add("Description");
    filter.GetPropertyValues().Add("Whale");
    std::unique_ptr<SyMenu> menu(filter.Activate(m_controller, item));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->GetCount(), 2u);
    EXPECT_EQ(menu->GetItem(0)->GetLabel(), "Moby Dick");
    // Index 1 is the Description pair. The stored text is Whales with a capital, so whale finds
    // nothing, and the result is null instead of a menu with only Go Up.
    filter.GetPropertyValues()[1] = "whale";
    EXPECT_EQ(filter.Activate(m_controller, item), nullptr) << "the match is case-sensitive";
}

TEST_F(LibraryMenuTest, ASubclassThatAsksTheModulesDoesNotRecurse)
{
    auto* naive = new NaiveModule;
    naive->SetPriority(1000);
    // Registered before the activator is built, because its constructor is what asks the modules.
    SyModule::AddModule(naive);
    SyResource* resource = Add(new SyFileResource, "Anything");
    SyResourceActivator activator(&m_library, resource);
    // Counts from the registration on, so it also shows that adding the resource asked the module
    // nothing.
    EXPECT_EQ(naive->m_asked, 1);
    ASSERT_TRUE(activator.GetDelegate());
    EXPECT_TRUE(activator.GetDelegate()->IsKindOf(wxCLASSINFO(SyResourceActivator)));
    EXPECT_EQ(static_cast<SyResourceActivator*>(activator.GetDelegate())->GetDelegate(), nullptr);
    std::unique_ptr<SyActivator> clone(activator.Clone());
    EXPECT_NE(static_cast<SyResourceActivator*>(clone.get())->GetDelegate(), activator.GetDelegate());
    EXPECT_EQ(naive->m_asked, 1) << "a clone clones its delegate instead of asking again";
}

TEST_F(LibraryMenuTest, AfterTheLibraryIsClearedNothingPointsIntoIt)
{
    SyResource* book = Add(new SyBookResource, "Moby Dick");
    book->SetFilename("/nowhere/moby.txt");
    Add(new SyFileResource, "Anna Karenina");
    ShowLibraryItem();
    Activate(0);
    Idle();
    Activate(1); // the book: its menu, which holds only Go Up, and the book view
    Idle();
    ASSERT_TRUE(ShowsMenu("Moby Dick"));
    SyView* view = m_viewManager->GetCurrentView();
    ASSERT_TRUE(view && view->IsKindOf(wxCLASSINFO(SyBookView)));
    EXPECT_EQ(view->GetResource(), book);

    // Reset Library runs in the preferences dialog: while it is open nothing moves.
    bool stayed = false;
    wxDialog preferences(m_frame, wxID_ANY, "Preferences");
    // Queued first because ShowModal does not return until the dialog ends. The step runs inside
    // the dialog's own event loop and must end it, or the test would hang there.
    m_steps.Then([&] { return preferences.IsModal(); },
                 [&] {
                     // The book is freed here, so the checks further down no longer use its
                     // pointer and look only at the view, which outlives it.
                     m_library.Clear();
                     Idle();
                     stayed = ShowsMenu("Moby Dick");
                     preferences.EndModal(wxID_OK);
                 });
    preferences.ShowModal();
    EXPECT_TRUE(m_steps.Done());
    EXPECT_TRUE(stayed);
    RecordedSpeech::Clear();
    Idle();
    EXPECT_TRUE(ShowsMenu("Home"));
    EXPECT_EQ(m_libraryItem->GetSubMenu(), nullptr) << "the library's menus are dropped";
    EXPECT_EQ(view->GetResource(), nullptr);
    EXPECT_EQ(static_cast<SyBookView*>(view)->GetBook(), nullptr);
    EXPECT_FALSE(view->IsActive());
    ASSERT_FALSE(Spoken().empty());
    EXPECT_TRUE(Spoken().back().StartsWith("Menu Home;")) << Spoken().back();
}

TEST_F(LibraryMenuTest, AStaleItemActivatedBeforeAnyIdlePassOnlyGoesHome)
{
    Add(new SyFileResource, "Anna Karenina");
    ShowLibraryItem();
    Activate(0);
    Idle();
    ASSERT_TRUE(ShowsMenu("Library - all items"));
    // The item stays valid through the reload, because the library's menu is dropped by an idle
    // pass and none runs before the activation below.
    SyMenuItem* stale = Current()->GetItem(0);
    // A reload frees the records as a clear does, and makes new ones.
    ASSERT_TRUE(m_library.LoadBytes(m_library.SaveBytes(false), 0));
    EXPECT_EQ(stale->GetActivator()->Activate(m_controller, stale), nullptr);
    // Checked before Idle: the activation itself goes home, and the idle pass that follows removes
    // the menu.
    EXPECT_TRUE(ShowsMenu("Home"));
    Idle();
    EXPECT_EQ(m_libraryItem->GetSubMenu(), nullptr);

    // Rebuilt, the menu lists what the library holds now.
    Add(new SyFileResource, "War and Peace");
    Activate(0);
    Idle();
    EXPECT_EQ(Labels(), (std::vector<wxString>{"Anna Karenina", "War and Peace", "Go Up"}));
}

TEST_F(LibraryMenuTest, AMenuLeftBehindAtHomeIsDroppedToo)
{
    Add(new SyFileResource, "Anna Karenina");
    SyMenuItem* item = ShowLibraryItem();
    Activate(0);
    Idle();
    // Going home only takes the menu off the screen. It stays attached to the item with rows that
    // refer to the records, so clearing the library must drop it although it is not on show.
    m_controller->GoHome();
    Idle();
    ASSERT_TRUE(item->GetSubMenu());
    m_library.Clear();
    Idle();
    EXPECT_EQ(item->GetSubMenu(), nullptr);
    EXPECT_TRUE(ShowsMenu("Home"));
}

TEST_F(LibraryMenuTest, TheSettingsMenuIsBuiltOnceAndSetsTheMainFolder)
{
    FolderTree tree;
    m_library.GetSettings().m_mainLibraryFolder = tree.Path("Docs");
    auto* settings = new SyResourceLibrarySettingsMenuItem(&m_library);
    EXPECT_EQ(settings->GetLabel(), "Resource library settings");
    EXPECT_EQ(settings->GetDescription(), "Change resource library settings here.");
    ShowInSettings({settings});
    Activate(0);
    Idle();
    ASSERT_TRUE(ShowsMenu("Library settings"));
    SyMenu* built = settings->GetSubMenu();
    EXPECT_EQ(Labels(), (std::vector<wxString>{"Main library path: Docs", "Go Up"}));
    EXPECT_EQ(Current()->GetDescription(), "Change resource library settings here.");
    // Unlike the all-items menu, this returns the menu the item already has, so it must not be
    // deleted here.
    EXPECT_EQ(settings->GetActivator()->Activate(m_controller, settings), built) << "built once";

    // The browser opens where the folder is listed.
    m_steps.Then([&] { return ShowsMenu("tree"); }, [&] { ActivateId("Music"); });
    m_steps.Then([&] { return ShowsMenu("Music"); }, [&] { ActivateId(""); });
    Activate(0);
    Idle();
    EXPECT_TRUE(m_steps.Done());
    EXPECT_EQ(m_library.GetSettings().m_mainLibraryFolder, tree.Path("Music"));
    EXPECT_EQ(List()->GetItemText(0), "Main library path: Music");
}

TEST_F(LibraryMenuTest, AddingByFolderScansTheChosenFolderAndCancelChangesNothing)
{
    FolderTree tree;
    m_library.GetSettings().m_libraryFile = tree.Path("library.dat");
    auto* byFolder = new SyResourceLibraryAddByFolderMenuItem(&m_library);
    auto* byFile = new SyResourceLibraryAddByFileMenuItem(&m_library);
    EXPECT_EQ(byFolder->GetLabel(), "Add resources by folder");
    EXPECT_EQ(byFile->GetDescription(), "Add a resource from a file.");
    ShowInSettings({byFolder, byFile});

    Activate(1);
    Idle();
    EXPECT_TRUE(ShowsMenu("Settings")) << "adding by file does nothing";

    m_steps.Then([&] { return ShowsMenu("Choose the folder to search"); }, [&] { ActivateId("CANCEL"); });
    Activate(0);
    Idle();
    EXPECT_TRUE(m_steps.Done());
    EXPECT_TRUE(m_library.GetRecords().empty());
    EXPECT_TRUE(ShowsMenu("Settings"));

    // Down from the root to the tree's Docs folder, which holds notes.txt.
    wxString at = "Choose the folder to search";
    // The STRTOK mode drops empty tokens, so the leading slash gives no empty first name:
    // /tmp/tree/Docs becomes tmp, tree, Docs.
    wxStringTokenizer parts(tree.Path("Docs"), "/", wxTOKEN_STRTOK);
    m_steps.Then([&] { return ShowsMenu(at); }, [&] { ActivateId("/"); });
    wxString folder = "/";
    std::vector<wxString> names;
    while (parts.HasMoreTokens())
        names.push_back(parts.GetNextToken());
    for (const wxString& name : names)
    {
        // Captured by value, since folder changes on each round and the steps run only after the
        // loop. For /tmp/tree/Docs they open tmp from /, tree from tmp and Docs from tree; the
        // step after the loop then accepts Docs.
        m_steps.Then([this, folder] { return ShowsMenu(folder); }, [this, name] { ActivateId(name); });
        folder = name;
    }
    m_steps.Then([this] { return ShowsMenu("Docs"); }, [this] { ActivateId(""); });
    Activate(0);
    Idle();
    EXPECT_TRUE(m_steps.Done());
    ASSERT_EQ(m_library.GetRecords().size(), 1u);
    EXPECT_EQ(m_library.GetRecords()[0]->m_resource->GetFilename(), tree.Path("Docs/notes.txt"));
    EXPECT_TRUE(wxFileExists(tree.Path("library.dat"))) << "saved at once";
}
