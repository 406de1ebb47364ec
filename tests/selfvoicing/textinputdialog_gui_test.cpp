/*
 * Tests the text input dialog: what it says on opening and tabbing, which value it returns and how
 * its entry is built. Some tests only construct or initialise the dialog and do not show it. The
 * modal ones first queue an action with WhenShown, then call ShowModal; the action runs inside the
 * modal loop, works the entry and must close the dialog, because ShowModal does not return before
 * that.
 */
#include "selfvoicing/textinputdialog.h"

#include "selfvoicing/textctrl.h"
#include "tests/selfvoicing/speechfixture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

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
        // CallAfter only queues the action, so this has to be called before ShowModal, which
        // blocks. The function is copied because it runs after this call has returned; whatever it
        // captures by reference has to live until the dialog closes.
        wxTheApp->CallAfter([action] {
            for (wxWindow* window : wxTopLevelWindows)
                if (window->IsKindOf(wxCLASSINFO(SyTextInputDialog)))
                    action(static_cast<SyTextInputDialog*>(window));
        });
    }

    static void Click(wxWindow* dialog, int id)
    {
        wxWindow* button = dialog->FindWindow(id);
        // A missing button ends only this helper; the failure is recorded and the caller goes on.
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
    // Speech has to be set before InitDialog, which queues the prompt and value; they come out
    // behind the dialog's title as one utterance.
    dialog.SetSpeech(&Speech());
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetEntry()->GetValue(), "12");
    EXPECT_EQ(Flush(), std::vector<wxString>{wxString("showing dialog Value.\n") + kPrompt + "\n12.\n"});

    // A full stop only where the sentence lacks one; an empty value is said to be empty.
    const struct
    {
        const char* prompt;
        const char* value;
        const char* spoken;
    } cases[] = {
        {"Folder name", "notes.", "Folder name.\nnotes.\n"},
        {"Name:", "", "Name.\nempty.\n"},
        {"Really?", "Yes!", "Really?\nYes!\n"},
    };
    for (const auto& c : cases)
    {
        SyTextInputDialog other(nullptr, c.prompt, "", c.value);
        other.SetSpeech(&Speech());
        other.InitDialog();
        // The empty title shortens the announcement to "showing dialog." The colon of "Name:"
        // becomes a full stop, whereas a question mark, an exclamation mark or an existing full
        // stop stays.
        EXPECT_EQ(Flush(), std::vector<wxString>{wxString("showing dialog.\n") + c.spoken})
            << c.prompt;
    }

    SyTextInputDialog silent(nullptr, kPrompt, "Value", "12");
    silent.InitDialog();
    EXPECT_EQ(Flush(), std::vector<wxString>{"showing dialog Value."})
        << "nothing of its own without speech";
}

TEST_F(TextInputDialogTest, OpeningSpeaksThePromptOnceThenTheValueAndTabReachesTheButtons)
{
    SyTextInputDialog dialog(nullptr, kPrompt, "Value", "12");
    dialog.SetSpeech(&Speech());
    ASSERT_TRUE(dialog.FindWindow(wxID_STATIC)->GetLabel().Contains("\n"))
        << "the prompt is wrapped, as the fault needs";
    std::vector<wxString> opening;
    std::vector<wxString> tabs;
    wxString entryState;
    // Results are collected here and checked after ShowModal: an assertion that returned early
    // from this action would skip the click on Cancel and leave the modal loop running.
    WhenShown([&](SyTextInputDialog* shown) {
        RunLoopUntil([&] { return wxWindow::FindFocus() == shown->GetEntry(); });
        RunLoopFor(50);
        opening = Flush();
        wxUIActionSimulator simulator;
        // GTK puts Cancel before OK.
        for (int id : {wxID_CANCEL, wxID_OK})
        {
            simulator.Char(WXK_TAB);
            RunLoopUntil([&] { return wxWindow::FindFocus() == shown->FindWindow(id); });
            RunLoopFor(50);
            for (const wxString& text : Flush())
                tabs.push_back(text);
        }
        entryState = shown->GetEntry()->GetAdapter()->GetStateText(true);
        Click(shown, wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(opening,
              std::vector<wxString>{wxString("showing dialog Value.\n") + kPrompt + "\n12.\n"});
    EXPECT_EQ(tabs, (std::vector<wxString>{"button. Cancel.\n", "button. OK.\n"}));
    // Tabbed to later, the entry names itself by its wrapped prompt, as one sentence.
    EXPECT_EQ(entryState, wxString(kPrompt) + " 12.\n");
}

TEST_F(TextInputDialogTest, ItsEventsStayInTheDialog)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Parent");
    int reachedParent = 0;
    frame->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++reachedParent; });
    SyTextInputDialog dialog(frame, kPrompt, "Value", "12");
    EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    // SetValue sends wxEVT_TEXT, a command event that climbs to the parents unless a window on the
    // way blocks it; ChangeValue would send none and prove nothing.
    dialog.GetEntry()->SetValue("13");
    EXPECT_EQ(reachedParent, 0);
}

TEST_F(TextInputDialogTest, OkReturnsTheTypedTextAndCancelKeepsTheValue)
{
    // With either button the entry holds "typed" at closing; only OK carries it over to GetValue.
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

TEST_F(TextInputDialogTest, TypedKeysReplaceTheValueShown)
{
    // As in wxGetTextFromUser: typing 70 over 50 answers 70, not 7050.
    SyTextInputDialog dialog(nullptr, kPrompt, "Numeric Input", "50");
    WhenShown([](SyTextInputDialog* shown) {
        // The focus the dialog gave its entry when it was made.
        RunLoopUntil([&] { return wxWindow::FindFocus() == shown->GetEntry(); });
        wxUIActionSimulator keys;
        keys.Text("70");
        // Once the first digit shows, the pause gives the second time to arrive before Return
        // closes the dialog with OK.
        RunLoopUntil([&] { return shown->GetEntry()->GetValue().Contains("7"); });
        RunLoopFor(50);
        keys.Char(WXK_RETURN);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.GetValue(), "70");
}

TEST_F(TextInputDialogTest, TheMultiLineBitMakesAMultiLineEntryAndStaysOffTheWindow)
{
    SyTextInputDialog dialog(nullptr, kPrompt, "Value", "",
                             wxDefaultPosition, wxDefaultSize,
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | SyTEXT_INPUT_MULTILINE);
    EXPECT_TRUE(dialog.GetEntry()->IsMultiLine());
    EXPECT_EQ(dialog.GetEntry()->GetMinSize(), wxSize(280, 180));
    // The multi-line bit arrives among the window styles and has to be taken out, since on the
    // window it would be read as wxFRAME_NO_TASKBAR.
    EXPECT_FALSE(dialog.HasFlag(wxFRAME_NO_TASKBAR));

    wxString words;
    // Sixty times five characters give a prompt of 300, far too long for one line in a dialog
    // under 400 pixels wide.
    for (int i = 0; i < 60; ++i)
        words << "word ";
    SyTextInputDialog single(nullptr, words, "Value");
    EXPECT_FALSE(single.GetEntry()->IsMultiLine());
    EXPECT_LT(single.GetSize().GetWidth(), 400) << "a long prompt is wrapped";
}
