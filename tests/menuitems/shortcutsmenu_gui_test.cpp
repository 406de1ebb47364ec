/*
 * Checks the menu that lists shortcuts by category, edits them through the input dialog and resets
 * them to their defaults. SetUp() ties one manager to the menu item and to a menu bar and opens
 * the category list, so a change can be followed from the dialog to the row, the manager and the
 * menu bar label. EditGoUp() starts from the category list and ends in a category, so tests go up
 * before they call it again. For translated names, a message catalog is built in memory and
 * installed for the length of one test.
 */
#include "menuitems/shortcutsmenu.h"

#include "menuitems/textitem.h"
#include "tests/menuitems/menupanel.h"
#include "tests/menuitems/shortcutfixture.h"
#include "tests/support/controlevents.h"

#include <wx/menu.h>
#include <wx/translation.h>

#include <cstdint>
#include <map>
#include <string>

namespace
{
// Makes the program speak a language of the test's own for its lifetime: a message catalog
// built in memory from the pairs given.
class ScopedTranslation
{
public:
    // Set() hands the translations object to wxWidgets, which owns it from then on, as the object
    // owns its loader. The loader must be in place before AddCatalog(), which loads through it.
    // The pairs are taken by value because a header entry stating the charset is added to them.
    explicit ScopedTranslation(std::map<std::string, std::string> pairs)
    {
        pairs[""] = "Content-Type: text/plain; charset=UTF-8\n";
        auto* translations = new wxTranslations;
        translations->SetLoader(new Loader(Catalog(pairs)));
        translations->SetLanguage("xx");
        wxTranslations::Set(translations);
        translations->AddCatalog("test");
    }
    // Makes wxWidgets delete the installed translations together with their loader. Translations
    // that were set earlier are not put back.
    ~ScopedTranslation() { wxTranslations::Set(nullptr); }

private:
    class Loader : public wxTranslationsLoader
    {
    public:
        explicit Loader(std::string data) : m_data(std::move(data)) {}
        wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
        {
            // The buffer only points into m_data, so the loader has to keep that string alive. The
            // language asked for is ignored.
            return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(m_data.data(), m_data.size()),
                                                domain);
        }
        wxArrayString GetAvailableTranslations(const wxString&) const override { return wxArrayString(1, "xx"); }

    private:
        std::string m_data;
    };

    // The GNU .mo layout: a header, the tables of original and translated strings, the strings.
    static std::string Catalog(const std::map<std::string, std::string>& pairs)
    {
        const uint32_t count = uint32_t(pairs.size());
        // The header is seven 4-byte words, 28 bytes, and each table entry is a length and an
        // offset, 8 bytes. With three entries the originals start at 28, the translations at 28 +
        // 24 = 52 and the strings at 76.
        const uint32_t originals = 28, translated = originals + 8 * count;
        std::vector<uint32_t> words = {0x950412de, 0, count, originals, translated, 0, translated + 8 * count};
        std::string strings;
        uint32_t at = translated + 8 * count;
        std::vector<uint32_t> table;
        // All originals come first, then all translations. Both passes walk the same map, so entry
        // n of one table belongs to entry n of the other, and the map's sorting gives the ordered
        // originals that lookup in this format relies on.
        for (const bool original : {true, false})
            for (const auto& pair : pairs)
            {
                const std::string& text = original ? pair.first : pair.second;
                // The length leaves out the closing zero byte, but the offset below moves past it:
                // "Go up" is stored as length 5 and takes 6 bytes.
                table.push_back(uint32_t(text.size()));
                table.push_back(at);
                strings += text + '\0';
                at += uint32_t(text.size() + 1);
            }
        words.insert(words.end(), table.begin(), table.end());
        // Strings follow the words directly, which is where the offsets expect them: with three
        // entries, 7 + 12 words of 4 bytes make 76. The words are in the machine's own byte order.
        return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4) + strings;
    }
};

class ShortcutsMenuTest : public MenuPanelTest
{
protected:
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        AddTestShortcuts(m_manager);
        auto* file = new wxMenu;
        // Uses the same id as the "Go up" shortcut; that is how the manager matches the menu entry
        // to it.
        file->Append(SyStringToId("GO UP"), "Go &Up");
        m_menuBar = new wxMenuBar;
        m_menuBar->Append(file, "&File");
        m_frame->SetMenuBar(m_menuBar);
        // Writes the keys into the label after a tab, giving "Go &Up\tCtrl+U".
        m_manager.UpdateMenuBar(m_menuBar);

        m_item = new SyShortcutsMenuItem(m_controller, &m_viewManager->GetSpeech(), &m_manager, m_frame, m_menuBar);
        ShowInSettings({m_item});
        Activate(0);
        Idle();
    }

    std::vector<wxString> RowTexts() const
    {
        std::vector<wxString> rows;
        for (int i = 0; i < List()->GetItemCount(); ++i)
            rows.push_back(List()->GetItemText(i));
        return rows;
    }
    // The full label, with the mnemonic mark and the part after the tab, so tests see the
    // accelerator too.
    wxString MenuBarLabel() const { return m_menuBar->GetMenu(0)->FindItem(SyStringToId("GO UP"))->GetItemLabel(); }

    // Activates the "Go up" row and, in the dialog, presses the keys and then the button.
    void EditGoUp(std::vector<int> keys, int button)
    {
        // The category list must be the current menu here, since the row is looked up in it. The
        // method leaves the category open; call GoUp() before the next edit.
        ActivateId("General Shortcuts");
        Idle();
        // Queued before the row is activated, because the dialog blocks the activation until a
        // button is clicked. With no keys, only the button is clicked.
        m_steps.Then([] { return OpenShortcutDialog() != nullptr; },
                     [keys, button] {
                         SyShortcutInputDialog* dialog = OpenShortcutDialog();
                         for (int key : keys)
                             PressShortcutKey(dialog->GetShortcutCtrl(), key);
                         ClickButton(dialog, button);
                     });
        ActivateId("Go up");
        Idle();
        EXPECT_TRUE(m_steps.Done());
        Idle();
    }

    wxShortcutManager m_manager;
    wxMenuBar* m_menuBar = nullptr;
    SyShortcutsMenuItem* m_item = nullptr;
};
} // namespace

TEST_F(ShortcutsMenuTest, CategoriesAreSortedAndEachShortcutShowsItsKeys)
{
    ASSERT_TRUE(ShowsMenu("Shortcut Settings"));
    // Categories are sorted although the text category was registered first. Within a category the
    // order of registration stays: "Go up" comes before "Go home".
    EXPECT_EQ(RowTexts(),
              (std::vector<wxString>{"General Shortcuts", "Text Shortcuts", "Reset shortcuts", "Go Up"}));
    EXPECT_EQ(Current()->GetItem(2)->GetDescription(), "Resets the shortcuts to factory settings.");

    ActivateId("General Shortcuts");
    Idle();
    EXPECT_TRUE(ShowsMenu("General Shortcuts"));
    EXPECT_EQ(RowTexts(), (std::vector<wxString>{"Go up: Control + U", "Go home: Control + H", "Go Up"}));
    auto* row = wxDynamicCast(Current()->FindItemById("Go up"), SyTextMenuItem);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetDescription(), "Activate to edit this shortcut.");
    EXPECT_EQ(row->GetCaption(), "Enter Shortcut");
    EXPECT_TRUE(row->GetPrompt().EndsWith("Then press Return to confirm or Escape to cancel. Shortcut for Go up:"));
    EXPECT_EQ(MenuBarLabel(), "Go &Up\tCtrl+U");

    m_controller->GoUp();
    ActivateId("Text Shortcuts");
    Idle();
    EXPECT_EQ(RowTexts(), (std::vector<wxString>{"Read all: Alt + Control + HOME", "Go Up"}));
}

TEST_F(ShortcutsMenuTest, OkWithoutAChangeTouchesNothing)
{
    EditGoUp({}, wxID_OK);
    EXPECT_EQ(m_manager.FindByName("Go up")->GetKeyCode(), 'U');
    EXPECT_EQ(MenuBarLabel(), "Go &Up\tCtrl+U");
    m_controller->GoUp();
    // Y reaches the dialog, but Cancel must keep it from the manager and the row.
    EditGoUp({'Y'}, wxID_CANCEL);
    EXPECT_EQ(m_manager.FindByName("Go up")->GetKeyCode(), 'U');
    EXPECT_EQ(RowTexts()[0], "Go up: Control + U");
}

TEST_F(ShortcutsMenuTest, AChangedShortcutReachesTheRowTheManagerAndTheMenuBar)
{
    // Only the key is pressed, so Control stays on and the result is Control + Y.
    EditGoUp({'Y'}, wxID_OK);
    const wxShortcutItem* goUp = m_manager.FindByName("Go up");
    EXPECT_EQ(goUp->GetKeyCode(), 'Y');
    EXPECT_EQ(goUp->GetFlags(), wxACCEL_CTRL);
    EXPECT_EQ(goUp->GetId(), SyStringToId("GO UP"));
    EXPECT_EQ(RowTexts()[0], "Go up: Control + Y");
    EXPECT_EQ(MenuBarLabel(), "Go &Up\tCtrl+Y");

    // A clash is only reported: OK still applies it.
    m_controller->GoUp();
    EditGoUp({'H'}, wxID_OK);
    EXPECT_EQ(m_manager.FindByName("Go up")->GetKeyCode(), 'H');
    EXPECT_EQ(MenuBarLabel(), "Go &Up\tCtrl+H");
}

TEST_F(ShortcutsMenuTest, ResetRestoresTheDefaultsRefreshesTheRowsAndSaysDone)
{
    // Adds Shift and changes the key, so the reset has both the flags and the key to restore.
    EditGoUp({WXK_SHIFT, 'Y'}, wxID_OK);
    ASSERT_EQ(m_manager.FindByName("Go up")->GetKeyCode(), 'Y');
    m_controller->GoUp();
    Idle();

    // Cancel first: nothing changes.
    m_steps.Then([&] { return ShowsMenu("Reset shortcuts"); }, [&] { ActivateId("CANCEL"); });
    // Index 2 is the reset row, after the two categories.
    Activate(2);
    Idle();
    EXPECT_EQ(m_manager.FindByName("Go up")->GetKeyCode(), 'Y');

    wxString question, done;
    m_steps.Then([&] { return ShowsMenu("Reset shortcuts"); },
                 [&] {
                     question = Current()->GetDescription() + "|" + Current()->GetItem(0)->GetLabel();
                     ActivateId("RESET");
                 });
    // The second message opens after the first is answered, within the same activation, so both
    // steps are queued in advance.
    m_steps.Then([&] { return ShowsMenu("Done!"); },
                 [&] {
                     done = Current()->GetItem(0)->GetLabel();
                     EXPECT_EQ(Current()->GetCount(), 1u);
                     ActivateId("MAINITEM");
                 });
    Activate(2);
    Idle();
    EXPECT_TRUE(m_steps.Done());
    EXPECT_EQ(question, "Please choose whether you wish to reset the shortcuts.|Choose this to reset the shortcuts");
    EXPECT_EQ(done, "Shortcuts have been reset.");
    EXPECT_TRUE(ShowsMenu("Shortcut Settings"));

    const wxShortcutItem* goUp = m_manager.FindByName("Go up");
    EXPECT_EQ(goUp->GetKeyCode(), 'U');
    EXPECT_EQ(goUp->GetFlags(), wxACCEL_CTRL);
    EXPECT_EQ(MenuBarLabel(), "Go &Up\tCtrl+U");
    ActivateId("General Shortcuts");
    Idle();
    Idle();
    EXPECT_EQ(RowTexts()[0], "Go up: Control + U");

    // The rows edit the manager's shortcuts as they are after the reset.
    m_controller->GoUp();
    EditGoUp({'J'}, wxID_OK);
    EXPECT_EQ(m_manager.FindByName("Go up")->GetKeyCode(), 'J');
    EXPECT_EQ(RowTexts()[0], "Go up: Control + J");
}

TEST_F(ShortcutsMenuTest, TranslatedNamesAreShownAndTheUntranslatedNameFindsTheShortcut)
{
    // The menu opened by SetUp() was built before this catalog existed; going up and activating
    // the item again builds it with the translated names.
    ScopedTranslation french({{"Go up", "Monter"}, {"Shortcut Settings", "Raccourcis"}});
    m_controller->GoUp();
    Activate(0);
    Idle();
    ASSERT_TRUE(ShowsMenu("Raccourcis"));
    ActivateId("General Shortcuts");
    Idle();
    EXPECT_EQ(RowTexts()[0], "Monter: Control + U");
    // The id stays the untranslated name, so the row can be tied to its shortcut in any language.
    EXPECT_TRUE(Current()->FindItemById("Go up"));
    EXPECT_TRUE(wxDynamicCast(Current()->GetItem(0), SyTextMenuItem)->GetPrompt().EndsWith("Shortcut for Monter:"));

    // A reset finds each row's shortcut again by the row's id.
    m_manager.FindByName("Go up")->SetKeyCode('Y');
    // The key was changed in the manager directly, not through the dialog, so the row shows Y only
    // if the refresh looks the shortcut up again.
    m_item->RefreshShortcutItems();
    Idle();
    EXPECT_EQ(RowTexts()[0], "Monter: Control + Y");
}
