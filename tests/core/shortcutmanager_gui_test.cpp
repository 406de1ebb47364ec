/*
 * Takes a shortcut manager from registration, through storage, to accelerator tables and menus.
 * The fixture fills a fresh manager with three shortcuts before each test. Tests that need storage
 * open a file config on one path under the temporary home, so a later config can read what an
 * earlier one flushed. Registration comes before Load throughout, because stored values are
 * matched by name to shortcuts that already exist, and loading leaves the registered defaults as
 * they were.
 */
#include "core/shortcutmanager.h"
#include "tests/support/logcapture.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/menu.h>

#include <memory>

namespace
{
// The values run on from 7001, so IdOther is 7004. Register leaves IdOther out, which lets tests
// use it as an extra shortcut or as a menu item the manager knows nothing about.
enum
{
    IdGoUp = 7001,
    IdGoHome,
    IdStop,
    IdOther
};

class ShortcutTest : public TempHomeTest
{
protected:
    void SetUp() override { Register(m_manager); }

    // Static and given its manager, so a second manager can be filled with the same set. The order
    // of the calls matters: tests compare items by index, with Go Up at 0, Go Home at 1 and Stop
    // Speech at 2.
    static void Register(wxShortcutManager& manager)
    {
        manager.Add(wxShortcutItem(IdGoUp, "Go Up", "General Shortcuts", "Go up a menu",
                                   wxACCEL_CTRL, 'U'));
        manager.Add(wxShortcutItem(IdGoHome, "Go Home", "General Shortcuts", "Go home",
                                   wxACCEL_CTRL | wxACCEL_SHIFT, WXK_LEFT));
        manager.Add(wxShortcutItem(IdStop, "Stop Speech", "Speech Shortcuts", "Stop speaking",
                                   wxACCEL_CTRL, '-'));
    }

    // Each call builds a new config object on the same file. Writes stay in memory until a flush
    // or the object's destruction, so two objects share data only through the file.
    std::unique_ptr<wxFileConfig> OpenConfig()
    {
        return std::make_unique<wxFileConfig>("", "", m_home.Join("settings.ini"), "",
                                              wxCONFIG_USE_LOCAL_FILE);
    }

    wxShortcutManager m_manager;
};
} // namespace

TEST_F(ShortcutTest, LoadingAnEmptyStoreKeepsTheRegisteredSet)
{
    auto config = OpenConfig();
    m_manager.Load(*config);
    ASSERT_EQ(m_manager.GetCount(), 3);
    ASSERT_EQ(m_manager.GetDefaults().GetCount(), 3u);
    for (int i = 0; i < m_manager.GetCount(); ++i)
        EXPECT_TRUE(*m_manager.GetItem(i) == m_manager.GetDefaults()[i]) << i;
    EXPECT_EQ(m_manager.FindByName("Go Up")->GetKeyCode(), 'U');
    EXPECT_EQ(m_manager.FindById(IdStop)->GetName(), "Stop Speech");
    // Three items give indexes 0 to 2, so 3 is the first one past the end. Both out of range
    // indexes yield null.
    EXPECT_EQ(m_manager.GetItem(3), nullptr);
    EXPECT_EQ(m_manager.GetItem(-1), nullptr);
    // Lookup by name is case sensitive.
    EXPECT_EQ(m_manager.FindByName("go up"), nullptr);
}

TEST_F(ShortcutTest, SavedShortcutsLoadBackUnderTheirNames)
{
    // The pointer leads to the manager's own item, so the setters below change what Save writes.
    wxShortcutItem* up = m_manager.FindByName("Go Up");
    up->SetKeyCode(WXK_F5);
    up->SetFlags(wxACCEL_ALT);
    up->SetDescription("Up one level");
    m_manager.FindByName("Stop Speech")->Enable(false);
    {
        // The inner scope ends this config before the file is opened again for the second manager.
        auto config = OpenConfig();
        EXPECT_TRUE(m_manager.Save(*config));
        EXPECT_EQ(config->Read("Shortcuts/Go Up-KeyCode", 0L), WXK_F5);
        EXPECT_EQ(config->Read("Shortcuts/Go Up-Flags", 0L), wxACCEL_ALT);
        EXPECT_EQ(config->Read("Shortcuts/Go Up-Description", ""), "Up one level");
        // The fallback is true, so a missing entry would fail the check. The zero and empty
        // fallbacks above work in the same way.
        EXPECT_FALSE(config->ReadBool("Shortcuts/Stop Speech-Enabled", true));
        // A stored name that was never registered must not create a shortcut; the count below
        // stays at 3.
        config->Write("Shortcuts/Unknown-KeyCode", 65L);
        EXPECT_TRUE(config->Flush());
    }

    wxShortcutManager loaded;
    Register(loaded);
    auto config = OpenConfig();
    loaded.Load(*config);
    EXPECT_EQ(loaded.GetCount(), 3);
    for (int i = 0; i < loaded.GetCount(); ++i)
    {
        EXPECT_TRUE(*loaded.GetItem(i) == *m_manager.GetItem(i)) << i;
        EXPECT_EQ(loaded.GetItem(i)->GetId(), m_manager.GetItem(i)->GetId());
        EXPECT_EQ(loaded.GetItem(i)->GetCategory(), m_manager.GetItem(i)->GetCategory());
    }
    // Stored flags replace the registered ones. Go Up began with Ctrl and was saved with Alt, and
    // no Ctrl is left in the name.
    EXPECT_EQ(loaded.GetReadableShortcutName(*loaded.FindById(IdGoUp)), "Alt + F5");

    // The defaults are what was registered, not what was loaded.
    loaded.RestoreDefaults();
    EXPECT_EQ(loaded.FindByName("Go Up")->GetKeyCode(), 'U');
    EXPECT_TRUE(loaded.FindByName("Stop Speech")->IsEnabled());
}

TEST_F(ShortcutTest, BadStoredKeyCodesAreSkippedAndDefaultsStoredOnce)
{
    auto config = OpenConfig();
    // Three kinds of unusable code: zero, a number far beyond the key range, and a modifier key by
    // itself. Each leaves the registered key in place.
    config->Write("Shortcuts/Go Up-KeyCode", 0L);
    config->Write("Shortcuts/Go Home-KeyCode", 99999999L);
    config->Write("Shortcuts/Stop Speech-KeyCode", long(WXK_SHIFT));
    m_manager.Load(*config);
    EXPECT_EQ(m_manager.FindByName("Go Up")->GetKeyCode(), 'U');
    EXPECT_EQ(m_manager.FindByName("Go Home")->GetKeyCode(), WXK_LEFT);
    EXPECT_EQ(m_manager.FindByName("Stop Speech")->GetKeyCode(), '-');

    {
        ScopedLogCapture log;
        // Text where a number belongs is passed over too, and Go Up keeps 'U'.
        config->Write("Shortcuts/Go Up-KeyCode", "garbage");
        m_manager.Load(*config);
    }
    EXPECT_EQ(m_manager.FindByName("Go Up")->GetKeyCode(), 'U');

    // Load runs with 'J' and then again with 'K'. Restoring must still give 'U': if a later Load
    // took the current keys as defaults, 'J' would come back here.
    config->Write("Shortcuts/Go Up-KeyCode", long('J'));
    m_manager.Load(*config);
    EXPECT_EQ(m_manager.FindByName("Go Up")->GetKeyCode(), 'J');
    config->Write("Shortcuts/Go Up-KeyCode", long('K'));
    m_manager.Load(*config);
    m_manager.RestoreDefaults();
    EXPECT_EQ(m_manager.FindByName("Go Up")->GetKeyCode(), 'U');
    EXPECT_TRUE(m_manager.CreateAcceleratorTable().IsOk());
}

TEST_F(ShortcutTest, ClashesIncludeDisabledShortcutsUnlessExcluded)
{
    m_manager.Add(wxShortcutItem(IdOther, "Other", "General Shortcuts", "", wxACCEL_CTRL, 'U'));
    m_manager.FindById(IdOther)->Enable(false);
    // The probe has id 0 and no name, so a match can rest only on its flags and key.
    const wxShortcutItem probe(0, "", "", "", wxACCEL_CTRL, 'U');

    wxShortcutItemArray clashes;
    m_manager.FindClashes(clashes, probe);
    ASSERT_EQ(clashes.GetCount(), 2u);
    EXPECT_EQ(clashes[0].GetId(), IdGoUp);
    EXPECT_EQ(clashes[1].GetId(), IdOther);

    wxShortcutItemArray excluded;
    // The third argument leaves one id out of the search, so a shortcut need not clash with
    // itself.
    m_manager.FindClashes(excluded, probe, IdGoUp);
    ASSERT_EQ(excluded.GetCount(), 1u);
    EXPECT_EQ(excluded[0].GetId(), IdOther);

    wxShortcutItemArray none;
    // The key is the same but the modifier differs, so there is no clash: both have to match.
    m_manager.FindClashes(none, wxShortcutItem(0, "", "", "", wxACCEL_ALT, 'U'));
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(ShortcutTest, AcceleratorTableHoldsOnlyEnabledShortcuts)
{
    m_manager.FindById(IdGoUp)->Enable(false);
    const wxAcceleratorTable table = m_manager.CreateAcceleratorTable();
    ASSERT_TRUE(table.IsOk());

    // Fills in a key event by hand and asks the table for its command. GetCommand gives -1 when no
    // entry matches.
    const auto commandFor = [&table](int key, bool control, bool shift) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.m_controlDown = control;
        event.m_shiftDown = shift;
        return table.GetCommand(event);
    };
    EXPECT_EQ(commandFor('U', true, false), -1);
    EXPECT_EQ(commandFor(WXK_LEFT, true, true), IdGoHome);
    EXPECT_EQ(commandFor('-', true, false), IdStop);

    // A manager with no shortcuts gives a table that is not valid, so IsOk tells the two cases
    // apart.
    wxShortcutManager empty;
    EXPECT_FALSE(empty.CreateAcceleratorTable().IsOk());
}

TEST_F(ShortcutTest, MenusShowTheCurrentShortcuts)
{
    // Disabling takes a shortcut out of the accelerator table but not out of the menu text: Stop
    // still gets Ctrl+- below.
    m_manager.FindById(IdStop)->Enable(false);
    wxMenuBar bar;
    auto* menu = new wxMenu;
    // The labels cover three cases. Go Up has an old accelerator that is replaced while its &
    // mnemonic stays, Other is unknown to the manager and keeps Ctrl+O, and the submenu items have
    // none and gain one.
    menu->Append(IdGoUp, "Go &up\tCtrl+Q");
    menu->Append(IdOther, "Other\tCtrl+O");
    auto* submenu = new wxMenu;
    submenu->Append(IdGoHome, "Go home");
    submenu->Append(IdStop, "Stop");
    menu->AppendSubMenu(submenu, "More");
    // The bar owns the menu and the menu owns its submenu, so neither is deleted here.
    bar.Append(menu, "File");

    EXPECT_TRUE(m_manager.UpdateMenuBar(&bar));
    EXPECT_EQ(menu->FindItem(IdGoUp)->GetItemLabel(), "Go &up\tCtrl+U");
    EXPECT_EQ(menu->FindItem(IdOther)->GetItemLabel(), "Other\tCtrl+O");
    EXPECT_EQ(submenu->FindItem(IdGoHome)->GetItemLabel(), "Go home\tCtrl+Shift+LEFT");
    EXPECT_EQ(submenu->FindItem(IdStop)->GetItemLabel(), "Stop\tCtrl+-");

    EXPECT_EQ(m_manager.GetReadableShortcutName(*m_manager.FindById(IdGoHome)),
              "Control + Shift + LEFT");
    EXPECT_EQ(m_manager.GetMenuShortcutString(*m_manager.FindById(IdStop)), "Ctrl+-");
}
