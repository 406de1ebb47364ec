#include "selfvoicing/textinputdialog.h"

#include "selfvoicing/textctrl.h"
#include "tests/selfvoicing/speechfixture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>

#include <functional>

namespace
{
const char kPrompt[] = "Please enter a value between 0 and 100.";

class TextInputDialogTest : public SpeechFixture
{
protected:
    // Runs the action inside the dialog's modal loop.
    static void WhenShown(std::function<void(SyTextInputDialog*)> action)
    {
        wxTheApp->CallAfter([action] {
            for (wxWindow* window : wxTopLevelWindows)
                if (window->IsKindOf(wxCLASSINFO(SyTextInputDialog)))
                    action(static_cast<SyTextInputDialog*>(window));
        });
    }

    static void Click(wxWindow* dialog, int id)
    {
        wxWindow* button = dialog->FindWindow(id);
        ASSERT_TRUE(button);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
};
} // namespace

TEST_F(TextInputDialogTest, ThePromptAndValueAreQueuedWhenItOpens)
{
    SyTextInputDialog dialog(nullptr, kPrompt, "Value", "12");
    dialog.SetSpeech(&Speech());
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetEntry()->GetValue(), "12");
    EXPECT_EQ(Speech().GetQueueLength(SySpeechChannelMain), 2u);
    const std::vector<wxString> spoken = Flush();
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_TRUE(spoken[0].StartsWith(kPrompt)) << "[" << spoken[0] << "]";
    EXPECT_TRUE(spoken[0].EndsWith("12.\n")) << spoken[0];

    SyTextInputDialog silent(nullptr, kPrompt, "Value", "12");
    silent.InitDialog();
    EXPECT_EQ(Speech().GetQueueLength(SySpeechChannelMain), 0u) << "nothing of its own without speech";
}

TEST_F(TextInputDialogTest, ThePromptIsHeardDespiteTheEntryFocus)
{
    SyTextInputDialog dialog(nullptr, kPrompt, "Value", "12");
    dialog.SetSpeech(&Speech());
    std::vector<wxString> spoken;
    WhenShown([&](SyTextInputDialog* shown) {
        RunLoopUntil([&] { return wxWindow::FindFocus() == shown->GetEntry(); });
        RunLoopFor(50);
        spoken = Flush();
        Click(shown, wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    ASSERT_FALSE(spoken.empty());
    EXPECT_TRUE(spoken[0].StartsWith(kPrompt)) << "[" << spoken[0] << "]";
    EXPECT_TRUE(spoken[0].Contains("text.")) << "then the entry describes itself: " << spoken[0];
}

TEST_F(TextInputDialogTest, OkReturnsTheTypedTextAndCancelKeepsTheValue)
{
    for (int id : {wxID_OK, wxID_CANCEL})
    {
        SyTextInputDialog dialog(nullptr, kPrompt, "Value", "12");
        WhenShown([id](SyTextInputDialog* shown) {
            shown->GetEntry()->ChangeValue("typed");
            Click(shown, id);
        });
        EXPECT_EQ(dialog.ShowModal(), id);
        EXPECT_EQ(dialog.GetValue(), id == wxID_OK ? "typed" : "12");
    }
}

TEST_F(TextInputDialogTest, TheMultiLineBitMakesAMultiLineEntryAndStaysOffTheWindow)
{
    SyTextInputDialog dialog(nullptr, kPrompt, "Value", "",
                             wxDefaultPosition, wxDefaultSize,
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | SyTEXT_INPUT_MULTILINE);
    EXPECT_TRUE(dialog.GetEntry()->IsMultiLine());
    EXPECT_EQ(dialog.GetEntry()->GetMinSize(), wxSize(280, 180));
    EXPECT_FALSE(dialog.HasFlag(wxFRAME_NO_TASKBAR));

    wxString words;
    for (int i = 0; i < 60; ++i)
        words << "word ";
    SyTextInputDialog single(nullptr, words, "Value");
    EXPECT_FALSE(single.GetEntry()->IsMultiLine());
    EXPECT_LT(single.GetSize().GetWidth(), 400) << "a long prompt is wrapped";
}
