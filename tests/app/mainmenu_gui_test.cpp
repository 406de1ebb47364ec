/*
 * Checks the program's tree of menus against the running application: the home menu as spoken and
 * as built, the settings menu below it, and the library menu that is built anew on activation.
 * Each test starts the application, waits for its first speech, then reads the menus through the
 * controller and activates items directly instead of pressing keys. What was said is taken from
 * the recorded texts, and the tests end by closing the frame and expecting exit code 0.
 */
#include "app/mainmenu.h"

#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/menuitem.h"
#include "library/librarymenus.h"
#include "menuitems/kindof.h"
#include "menuitems/shortcutsmenu.h"
#include "menuitems/speechsettingsmenu.h"
#include "menuitems/visualsettingsmenu.h"
#include "tests/app/apptest.h"
#include "tests/support/eventloop.h"
#include "tests/support/recordingengine.h"
#include "tests/support/wxprint.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace
{
class MainMenuTest : public SampleAppTest
{
protected:
    SyMenuController* Controller() { return App().GetViewManager().GetMenuController(); }
    SyMenu* Home() { return Controller()->GetHomeMenu(); }
    // Activates the item as Enter does and lets the next idle pass act.
    void ActivateAndSpeak(SyMenuItem* item)
    {
        // Emptied before activating, so a test that then reads the last text gets words from this
        // activation and not from the start-up.
        RecordedSpeech::Clear();
        Controller()->ActivateItem(item);
        RunUntilSpoken();
    }
    // The program's own order: the frame goes, then the application exits.
    int CloseAndExit()
    {
        // The frame does not go within Close itself, so the loop must run until it has gone before
        // Exit. m_frame must not be used after this.
        m_frame->Close(false);
        EXPECT_TRUE(WaitUntilFrameGone());
        return Exit();
    }
};

// Copies the labels in menu order. The strings stay usable after the menu itself is deleted, and
// one comparison covers names, order and count.
std::vector<wxString> Labels(const SyMenu* menu)
{
    std::vector<wxString> labels;
    for (const SyMenuItem* item : menu->GetItems())
        labels.push_back(item->GetLabel());
    return labels;
}
} // namespace

TEST_F(MainMenuTest, TheHomeMenuIsAnnouncedAtStartWithItsFiveItemsEndingWithExit)
{
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    const std::vector<wxString> texts = MainTexts();
    ASSERT_EQ(texts.size(), 1u);
    // Drops the welcome spoken before the menu. Nothing is cut from the end, so extra words after
    // the last item fail the comparison. Were the phrase missing, Find would give -1 and Mid an
    // empty string, which fails too.
    const wxString menu = texts[0].Mid(texts[0].Find("Home menu is "));
    EXPECT_EQ(menu, "Home menu is Main Menu;\n There are 5 items: \n Item 1, Library - all items (selected).\n Item 2, "
                    "Settings.\n Item 3, Add resources by folder.\n Item 4, Add resources by file.\n Item 5, Exit.\n");

    ASSERT_EQ(Home()->GetCount(), 5u);
    EXPECT_EQ(Home()->GetDescription(), "This is the main menu.");
    SyMenuItem* allItems = Home()->GetItem(0);
    EXPECT_TRUE(allItems->IsDynamic());
    auto* library = KindOf<SyResourceLibraryActivator>(allItems->GetActivator());
    ASSERT_TRUE(library);
    EXPECT_EQ(library->GetMode(), SyResourceLibraryActivator::ModeAll);
    EXPECT_EQ(library->GetLibrary(), &App().GetResourceLibrary());
    EXPECT_TRUE(KindOf<SyResourceLibraryAddByFolderMenuItem>(Home()->GetItem(2)));
    EXPECT_TRUE(KindOf<SyResourceLibraryAddByFileMenuItem>(Home()->GetItem(3)));
    // Masked, so other style bits on the item do not matter.
    EXPECT_EQ(Home()->GetItem(4)->GetStyle() & SyMenuStyleBold, SyMenuStyleBold);
    EXPECT_EQ(CloseAndExit(), 0);
}

TEST_F(MainMenuTest, TheSettingsMenuHoldsEverySettingsItemAndGoesUpToTheMainMenu)
{
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    SyMenuItem* settingsItem = Home()->GetItem(1);
    // Read before any activation: this submenu already exists, unlike the library's, which is made
    // when its item is activated.
    SyMenu* settings = settingsItem->GetSubMenu();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settingsItem->IsDynamic());
    EXPECT_EQ(settings->GetTitle(), "Settings");
    EXPECT_EQ(settings->GetDescription(), "Change program settings");
    EXPECT_EQ(Labels(settings), (std::vector<wxString>{"Resource library settings", "Speech Settings",
                                                       "Visual Settings", "Shortcut Settings", "Go Up"}));
    EXPECT_TRUE(KindOf<SySpeechSettingsMenuItem>(settings->GetItem(1)));
    EXPECT_TRUE(KindOf<SyVisualSettingsMenuItem>(settings->GetItem(2)));
    auto* shortcuts = KindOf<SyShortcutsMenuItem>(settings->GetItem(3));
    ASSERT_TRUE(shortcuts);
    EXPECT_EQ(shortcuts->GetShortcutManager(), &App().GetShortcutManager());
    EXPECT_EQ(shortcuts->GetFrame(), m_frame);
    EXPECT_EQ(shortcuts->GetMenuBar(), m_frame->GetMenuBar());
    EXPECT_EQ(shortcuts->GetController(), Controller());

    ActivateAndSpeak(settingsItem);
    EXPECT_EQ(Controller()->GetCurrentMenu(), settings);
    // Index 4 is the fifth label checked above, Go Up.
    ActivateAndSpeak(settings->GetItem(4));
    EXPECT_EQ(Controller()->GetCurrentMenu(), Home());
    ASSERT_FALSE(MainTexts().empty());
    EXPECT_TRUE(MainTexts().back().StartsWith("\nUp to menu Main Menu")) << MainTexts().back();
    EXPECT_EQ(CloseAndExit(), 0);
}

TEST_F(MainMenuTest, EachActivationOfTheWholeLibraryBuildsANewMenu)
{
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    // One file the library takes, so the menu has something to list.
    const wxString folder = m_home.Join("Reading");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    // The temporary file object closes at the end of this statement, so the text is on disk before
    // the folder is added.
    ASSERT_TRUE(wxFFile(folder + "/Notes.txt", "w").Write("Some notes."));
    App().GetResourceLibrary().AddFolder(folder, false, true);

    SyMenuItem* allItems = Home()->GetItem(0);
    ActivateAndSpeak(allItems);
    SyMenu* first = allItems->GetSubMenu();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTitle(), "Library - all items");
    const std::vector<wxString> listed = Labels(first);
    EXPECT_EQ(listed, (std::vector<wxString>{"Notes.txt", "Go Up"}));
    Controller()->GoHome();
    ActivateAndSpeak(allItems);
    // From here the first menu may be deleted at idle, so its pointer is only compared or looked
    // up, and its labels come from the copy taken earlier.
    SyMenu* second = allItems->GetSubMenu();
    EXPECT_NE(second, first);
    EXPECT_EQ(Controller()->GetCurrentMenu(), second);
    EXPECT_EQ(Labels(second), listed);
    RunLoopFor(300);
    EXPECT_FALSE(IsMenuDeletionPending(first)) << "deleted at the next idle pass";
    EXPECT_EQ(CloseAndExit(), 0);
}
