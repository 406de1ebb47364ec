// What a listener hears changing settings by keys: the settings menus and the dialogs they open,
// walked with real keys in the running application.
#include "core/menuitem.h"
#include "core/shortcutctrl.h"
#include "menuitems/shortcutinputdialog.h"
#include "tests/app/listening.h"

namespace
{
class ListeningToSettings : public Listening
{
protected:
    // From the home menu into Settings, then down to the row of the given label and into it.
    void OpenSettings(const wxString& selecting, int downs, const wxString& heard)
    {
        ASSERT_TRUE(PressAndHear(WXK_DOWN, "Selecting 2, Settings."));
        ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Settings;"));
        for (int i = 1; i < downs; ++i)
            m_keys.Char(WXK_DOWN);
        ASSERT_TRUE(PressAndHear(WXK_DOWN, selecting));
        ASSERT_TRUE(PressAndHear(WXK_RETURN, heard));
    }

    // From the home menu to the row of the Verbosity range that asks for a number.
    void OpenVerbosityNumberRow()
    {
        OpenSettings("Selecting 2, Speech Settings.", 1, "Menu Speech Settings;");
        ASSERT_TRUE(PressAndHear(WXK_END, "Selecting 6, Go Up."));
        ASSERT_TRUE(PressAndHear(WXK_UP, "Selecting 5,"));
        ASSERT_TRUE(PressAndHear(WXK_UP, "Selecting 4,"));
        ASSERT_TRUE(PressAndHear(WXK_UP, "Selecting 3, range, Verbosity: 3."));
        ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Range;"));
        ASSERT_TRUE(PressAndHear(WXK_END, "Selecting 4, Go Up."));
        ASSERT_TRUE(PressAndHear(WXK_UP, "Selecting 3, Enter number (3)."));
    }
};

wxShortcutCtrl* ShownShortcutCtrl()
{
    auto* dialog = static_cast<SyShortcutInputDialog*>(FindShownTopLevel(wxCLASSINFO(SyShortcutInputDialog)));
    return dialog ? dialog->GetShortcutCtrl() : nullptr;
}
} // namespace

TEST_F(ListeningToSettings, TheFocusComingBackFromADialogIsHeardUnlessTheProgramSpokeAfterTheDialog)
{
    StartFocused();
    ASSERT_NO_FATAL_FAILURE(OpenVerbosityNumberRow());

    // Cancelled, nothing follows the dialog: the focus back in the menu list says where it is.
    const wxString cancelled = AnswerNumberDialog("4", WXK_ESCAPE);
    EXPECT_TRUE(cancelled.Contains("list control. Menu.")) << cancelled;

    // A number out of range is answered with an alert: the returning focus does not speak over it.
    const wxString refused = AnswerNumberDialog("9", WXK_RETURN);
    EXPECT_TRUE(refused.Contains("Menu Incorrect range value;")) << refused;
    EXPECT_FALSE(refused.Contains("list control")) << refused;
    EXPECT_TRUE(RunLoopUntil([&] { return MainTexts().back().Contains("Back to menu Range;"); }, 3000));
}

TEST_F(ListeningToSettings, ANumberTypedForARangeIsHeardInItsRowOnceTheDialogCloses)
{
    StartFocused();
    ASSERT_NO_FATAL_FAILURE(OpenVerbosityNumberRow());

    // The row says the new value, and the returning focus does not say the list over it.
    const wxString said = AnswerNumberDialog("4", WXK_RETURN);
    EXPECT_TRUE(said.Contains("Activating 3, Enter number (4).")) << said;
    EXPECT_FALSE(said.Contains("list control")) << said;
    EXPECT_EQ(Speech().GetPolicy().verbosity, 4);
}

TEST_F(ListeningToSettings, NewKeysForAShortcutAreHeardInItsRowOnceTheDialogCloses)
{
    StartFocused();
    OpenSettings("Selecting 4, Shortcut Settings.", 3, "Menu Shortcut Settings;");
    ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu General Shortcuts;"));
    ASSERT_TRUE(PressAndHear(WXK_DOWN, "Selecting 2, text, Go home: Control + H."));

    // Control lets go of its modifier, J becomes the key.
    const wxString said = AnswerDialog([] { return static_cast<wxWindow*>(ShownShortcutCtrl()); },
                                       [&] {
                                           m_keys.Char(WXK_CONTROL);
                                           m_keys.Char('j');
                                           m_keys.Char(WXK_RETURN);
                                       });
    EXPECT_TRUE(said.Contains("Activating 2, text, Go home: J.")) << said;
    EXPECT_FALSE(said.Contains("list control")) << said;
}

TEST_F(ListeningToSettings, AnAnswerChosenInAChoiceMenuIsHeardOnlyInTheMenuListedAgain)
{
    StartFocused();
    OpenSettings("Selecting 3, Visual Settings.", 2, "Menu Visual Settings;");
    auto selected = [this] {
        const SyMenu* menu = App().GetViewManager().GetMenuController()->GetCurrentMenu();
        const SyMenuItem* item = menu ? menu->GetSelectedItem() : nullptr;
        return item ? item->GetLabel() : wxString();
    };
    // The choice menu runs a loop of its own: the keys are pressed from inside it.
    size_t from = 0;
    wxLongLong backAt;
    wxString said;
    DialogScript script({
        {"the choice menu", [&] { return ShowsMenu("Choice"); }, [&] { m_keys.Char(WXK_END); }},
        {"Cancel selected", [&] { return selected() == "Cancel"; }, [&] { m_keys.Char(WXK_UP); }},
        {"19 selected", [&] { return selected() == "19"; },
         [&] {
             from = MainTexts().size();
             m_keys.Char(WXK_RETURN);
         }},
        {"the menu listed again", [&] { return ShowsMenu("Visual Settings"); },
         [&] { backAt = wxGetLocalTimeMillis(); }},
        {"a while after", [&] { return wxGetLocalTimeMillis() - backAt > 300; }, [&] { said = SaidSince(from); }},
    });
    m_keys.Char(WXK_RETURN);
    RunLoopUntil([&] { return script.IsDone() || !script.GetFailure().empty(); }, 10000);
    ASSERT_TRUE(script.IsDone()) << "gave up waiting for " << script.GetFailure();

    // The answer's own announcement would start and be cut off by the menu a moment later.
    EXPECT_TRUE(said.Contains("Back to menu Visual Settings;\n The selection is 1, choice, Text size: 19.")) << said;
    EXPECT_FALSE(said.Contains("Activating")) << said;
    EXPECT_EQ(App().GetViewManager().GetVisualSettings().GetTextSize(), 19);
}
