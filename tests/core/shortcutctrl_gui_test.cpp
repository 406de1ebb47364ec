/*
 * Sends key presses to a shortcut entry field and checks the shortcut it stores, the text it shows
 * and whether it lets the key go on. Press hands a key event straight to the control's handlers,
 * so it needs no focus, and each text event lands in m_texts, which serves to count refreshes. One
 * test uses the real focus and simulated keys instead.
 */
#include "core/shortcutctrl.h"

#include "tests/support/eventloop.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <memory>
#include <vector>

namespace
{
class ShortcutCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Shortcut");
        m_ctrl = new wxShortcutCtrl(m_frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(280, -1));
        m_ctrl->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            m_texts.push_back(event.GetString());
            event.Skip();
        });
        m_frame->Show();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        RunLoopUntil([] { return wxTopLevelWindows.empty(); });
    }

    // A key pressed as GTK delivers it to the control; whether the control let it go on.
    bool Press(int keyCode)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        event.SetEventObject(m_ctrl);
        m_ctrl->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }

    wxFrame* m_frame = nullptr;
    wxShortcutCtrl* m_ctrl = nullptr;
    std::vector<wxString> m_texts;
};
} // namespace

TEST_F(ShortcutCtrlTest, ANewControlHoldsTheLetterA)
{
    const wxShortcutItem& shortcut = m_ctrl->GetShortcut();
    EXPECT_EQ(shortcut.GetKeyCode(), 'A');
    EXPECT_EQ(shortcut.GetFlags(), 0);
    EXPECT_EQ(shortcut.GetId(), 0);
    EXPECT_TRUE(shortcut.IsEnabled());
    EXPECT_EQ(m_ctrl->GetValue(), "");
    // The shortcut is A from the start, but the text stays empty until it is refreshed.
    m_ctrl->UpdateText();
    EXPECT_EQ(m_ctrl->GetValue(), "A");
    EXPECT_EQ(m_ctrl->GetName(), "text");
    std::unique_ptr<wxObject> byName(wxCreateDynamicObject("wxShortcutCtrl"));
    EXPECT_TRUE(wxDynamicCast(byName.get(), wxShortcutCtrl));
}

TEST_F(ShortcutCtrlTest, ModifiersToggleAndValidKeysBecomeTheKey)
{
    // Modifiers act as switches, not as held keys: pressing Control twice brings the flags back to
    // 0. The text lists them in a fixed order, so Shift, Alt, Control is shown as Alt + Control +
    // Shift. A later valid key replaces the earlier one, as KP_3 does 7.
    const struct
    {
        std::vector<int> keys;
        const char* shown;
        int flags;
        int keyCode;
    } cases[] = {
        {{WXK_CONTROL, 'U'}, "Control + U", wxACCEL_CTRL, 'U'},
        {{WXK_CONTROL, 'U', WXK_CONTROL}, "U", 0, 'U'},
        {{WXK_SHIFT, WXK_ALT, WXK_CONTROL, WXK_LEFT}, "Alt + Control + Shift + LEFT",
         wxACCEL_ALT | wxACCEL_CTRL | wxACCEL_SHIFT, WXK_LEFT},
        {{WXK_F5}, "F5", 0, WXK_F5},
        {{'7', WXK_NUMPAD3}, "KP_3", 0, WXK_NUMPAD3},
        // Punctuation is no shortcut key: the text is shown again, the key stays.
        {{'U', '.'}, "U", 0, 'U'},
        {{WXK_ALT, ';'}, "Alt + A", wxACCEL_ALT, 'A'},
    };
    for (const auto& c : cases)
    {
        // All cases share one control, so flags left by the case before have to be cleared. The
        // key goes back to A, which the last case expects to find.
        m_ctrl->GetShortcut() = wxShortcutItem();
        m_ctrl->GetShortcut().SetKeyCode('A');
        m_texts.clear();
        for (int key : c.keys)
            EXPECT_FALSE(Press(key)) << key;
        EXPECT_EQ(m_ctrl->GetValue(), c.shown);
        EXPECT_EQ(m_ctrl->GetShortcut().GetFlags(), c.flags) << c.shown;
        EXPECT_EQ(m_ctrl->GetShortcut().GetKeyCode(), c.keyCode) << c.shown;
        EXPECT_EQ(m_texts.size(), c.keys.size()) << "every key refreshes the text";
    }
}

TEST_F(ShortcutCtrlTest, TabAndReturnGoOnAndChangeNothing)
{
    Press(WXK_CONTROL);
    m_texts.clear();
    for (int key : {WXK_TAB, WXK_RETURN})
    {
        EXPECT_TRUE(Press(key));
        EXPECT_EQ(m_ctrl->GetShortcut().GetKeyCode(), 'A');
        EXPECT_EQ(m_ctrl->GetValue(), "Control + A");
    }
    EXPECT_TRUE(m_texts.empty());
}

TEST_F(ShortcutCtrlTest, RealControlThenUShowControlPlusU)
{
    m_frame->Raise();
    m_ctrl->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == m_ctrl; }));

    wxUIActionSimulator keys;
    keys.KeyDown(WXK_CONTROL);
    keys.KeyUp(WXK_CONTROL);
    // Control is let go before u is typed, so it counts only because its press switched it on. The
    // small u is stored as a capital.
    keys.Char('u');
    EXPECT_TRUE(RunLoopUntil([&] { return m_ctrl->GetShortcut().GetKeyCode() == 'U'; }));
    // The shortcut is already set here, but a character typed into the field could still arrive,
    // so the loop runs on before the text is read.
    RunLoopFor(100);
    EXPECT_EQ(m_ctrl->GetValue(), "Control + U") << "nothing is typed into the control";
    EXPECT_EQ(m_ctrl->GetShortcut().GetFlags(), wxACCEL_CTRL);
    EXPECT_EQ(wxWindow::FindFocus(), m_ctrl);
}
