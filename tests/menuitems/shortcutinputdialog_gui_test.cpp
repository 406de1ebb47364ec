/*
 * Runs the shortcut input dialog modally and checks the keys it edits, its clash report, what it
 * says and the shortcut it gives back. Run() shows the dialog for "Go up" and hands it to a lambda
 * inside the modal loop; that lambda queues further steps, and the last of them must close the
 * dialog or ShowModal() would not return. Keys come either as events sent straight to the control
 * or as simulated real input, which needs the control to have the focus. The answer is returned
 * and the shortcut is left in m_result. Speech is read from the recorded log, which tests clear
 * when they wait for the next utterance.
 */
#include "menuitems/shortcutinputdialog.h"

#include "tests/menuitems/menupanel.h"
#include "tests/menuitems/shortcutfixture.h"
#include "tests/support/controlevents.h"

#include <wx/time.h>
#include <wx/uiaction.h>

namespace
{
const char* const kPrompt = "Press alt, shift, control and alphabetic keys one at a time to change the shortcut. "
                            "Then press Return to confirm or Escape to cancel. Shortcut for Go up:";

class ShortcutDialogTest : public MenuPanelTest
{
protected:
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        // Gives "Go up" Control + U and "Go home" Control + H, so pressing H in the dialog clashes
        // while J and Y are free.
        AddTestShortcuts(m_manager);
    }

    // Shows the dialog for "Go up" modally, runs the steps inside it and returns its answer.
    int Run(std::function<void(SyShortcutInputDialog*)> inside)
    {
        // Works on a copy of the manager's shortcut. The lookup is dereferenced at once, so the
        // shortcuts must have been added before.
        SyShortcutInputDialog dialog(nullptr, kPrompt, "Enter Shortcut", *m_manager.FindByName("Go up"));
        dialog.SetShortcutManager(&m_manager);
        dialog.SetSpeech(&m_viewManager->GetSpeech());
        // Queued before ShowModal(), which blocks. The references stay valid because the step runs
        // while this call is still waiting.
        m_steps.Then([] { return OpenShortcutDialog() != nullptr; }, [&] { inside(&dialog); });
        const int answer = dialog.ShowModal();
        EXPECT_TRUE(m_steps.Done());
        // Copied before the dialog goes out of scope, and after a cancel as well as an OK.
        m_result = dialog.GetShortcut();
        return answer;
    }

    // The Main channel's speech, all utterances in one text.
    wxString Heard() const
    {
        wxString all;
        for (const wxString& text : Spoken())
            all << text;
        return all;
    }

    wxShortcutManager m_manager;
    wxShortcutItem m_result;
};
} // namespace

TEST_F(ShortcutDialogTest, ItOpensWithThePromptAndTheKeysAndSaysThemOnce)
{
    wxString opening;
    const int answer = Run([&](SyShortcutInputDialog* dialog) {
        EXPECT_EQ(dialog->GetShortcutCtrl()->GetValue(), "Control + U");
        EXPECT_EQ(dialog->GetClashReport()->GetValue(), "");
        EXPECT_EQ(dialog->GetName(), "dialog");
        // The dialog pointer is captured by value: it is a parameter of the enclosing lambda,
        // which has returned by the time this step runs.
        m_steps.Then([&, dialog] { return wxWindow::FindFocus() == dialog->GetShortcutCtrl() && !Spoken().empty(); },
                     [&, dialog] {
                         // Lets the loop run on, so that a second announcement would land in the
                         // text and break the comparison below.
                         RunLoopFor(300);
                         opening = Heard();
                         EXPECT_NE(dialog->GetLastSpoken(), 0);
                         ClickButton(dialog, wxID_CANCEL);
                     });
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    wxString prompt = kPrompt;
    EXPECT_EQ(opening, "showing dialog Enter Shortcut.\n" + prompt + "\nControl + U.\n");
}

TEST_F(ShortcutDialogTest, AClashIsReportedAndSaidAndOkStillTakesTheKeys)
{
    wxString report, heard;
    const int answer = Run([&](SyShortcutInputDialog* dialog) {
        m_steps.Then([&] { return !Spoken().empty(); },
                     [&, dialog] {
                         // Removes the opening announcement, so the next step waits for the speech
                         // about the clash.
                         RecordedSpeech::Clear();
                         // Only the key is replaced; Control stays on from the original shortcut,
                         // which makes Control + H.
                         PressShortcutKey(dialog->GetShortcutCtrl(), 'H');
                         report = dialog->GetClashReport()->GetValue();
                     });
        m_steps.Then([&] { return !Spoken().empty(); },
                     [&, dialog] {
                         heard = Heard();
                         // Back to keys nobody else uses: the report empties.
                         PressShortcutKey(dialog->GetShortcutCtrl(), 'J');
                         EXPECT_EQ(dialog->GetClashReport()->GetValue(), "");
                         // Brings the clash back, so that OK is pressed with clashing keys.
                         PressShortcutKey(dialog->GetShortcutCtrl(), 'H');
                         ClickButton(dialog, wxID_OK);
                     });
    });
    EXPECT_EQ(report, "The following shortcuts clash:\n\nGo home.\n\nPlease choose another shortcut.\n");
    EXPECT_EQ(heard, "Control + H.\n\nThe following shortcuts clash:\n\nGo home.\n\nPlease choose another shortcut.\n");
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(m_result.GetKeyCode(), 'H');
    EXPECT_EQ(m_result.GetFlags(), wxACCEL_CTRL);
    EXPECT_EQ(m_result.GetId(), SyStringToId("GO UP"));
    EXPECT_EQ(m_manager.FindByName("Go up")->GetKeyCode(), 'U') << "the dialog edits a copy";
}

TEST_F(ShortcutDialogTest, RealKeysMakeTheShortcutAndReturnConfirms)
{
    wxUIActionSimulator keys;
    const int answer = Run([&](SyShortcutInputDialog* dialog) {
        // Simulated keys go to whatever has the focus, so nothing is sent before the control has
        // it.
        m_steps.Then([&, dialog] { return wxWindow::FindFocus() == dialog->GetShortcutCtrl(); },
                     [&] {
                         // Control off again, then Shift on, then the key.
                         keys.KeyDown(WXK_CONTROL);
                         keys.KeyUp(WXK_CONTROL);
                         keys.KeyDown(WXK_SHIFT);
                         keys.KeyUp(WXK_SHIFT);
                         keys.Char('y');
                     });
        // Simulated input arrives through the event loop, so Return waits until the control shows
        // the whole shortcut. From Control + U, the Control key switches Control off, Shift
        // switches Shift on, and Y replaces U.
        m_steps.Then([&, dialog] { return dialog->GetShortcutCtrl()->GetValue() == "Shift + Y"; },
                     [&] { keys.Char(WXK_RETURN); });
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(m_result.GetFlags(), wxACCEL_SHIFT);
    EXPECT_EQ(m_result.GetKeyCode(), 'Y');
}

TEST_F(ShortcutDialogTest, RealEscapeCancelsInsteadOfBecomingTheKey)
{
    wxUIActionSimulator keys;
    wxShortcutItem inControl;
    const int answer = Run([&](SyShortcutInputDialog* dialog) {
        m_steps.Then([&, dialog] { return wxWindow::FindFocus() == dialog->GetShortcutCtrl(); },
                     [&] { keys.Char('y'); });
        m_steps.Then([&, dialog] { return dialog->GetShortcutCtrl()->GetShortcut().GetKeyCode() == 'Y'; },
                     [&, dialog] {
                         // Saved before Escape, to show that the control held Y while the result
                         // below goes back to U.
                         inControl = dialog->GetShortcutCtrl()->GetShortcut();
                         keys.Char(WXK_ESCAPE);
                     });
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_EQ(inControl.GetKeyCode(), 'Y');
    EXPECT_EQ(m_result.GetKeyCode(), 'U') << "the result is the shortcut as it was";
}

TEST_F(ShortcutDialogTest, AfterSevenSecondsOfSilenceTheKeysAreSaidAgain)
{
    const int answer = Run([&](SyShortcutInputDialog* dialog) {
        m_steps.Then([&] { return !Spoken().empty(); },
                     [&, dialog] {
                         RecordedSpeech::Clear();
                         // Moves the last utterance eight seconds back, past the limit of seven,
                         // so the test need not wait for it.
                         dialog->SetLastSpoken(wxGetLocalTime() - 8);
                     });
        m_steps.Then([&] { return !Spoken().empty(); },
                     [&, dialog] {
                         EXPECT_EQ(Spoken().back(), "Control + U.\n");
                         // Repeating the keys starts the silence anew; one second is allowed for
                         // the clock moving on.
                         EXPECT_GE(dialog->GetLastSpoken(), wxGetLocalTime() - 1);
                         // While the Main channel speaks, the silence has not begun.
                         RecordedSpeech::Clear();
                         RecordedSpeech::HandlerOf(m_viewManager->GetSpeech().GetChannel(0, false))->SetSpeaking(true);
                         // Old enough to be due again, so only the speaking channel can hold the
                         // repeat back.
                         dialog->SetLastSpoken(wxGetLocalTime() - 8);
                     });
        // While the channel speaks, the time is still moved up to now. Waiting for that proves the
        // dialog has looked at the silence before the check that nothing was said.
        m_steps.Then([&, dialog] { return dialog->GetLastSpoken() >= wxGetLocalTime() - 1; },
                     [&, dialog] {
                         RunLoopFor(50);
                         EXPECT_TRUE(Spoken().empty());
                         ClickButton(dialog, wxID_CANCEL);
                     });
    });
    EXPECT_EQ(answer, wxID_CANCEL);
}

TEST_F(ShortcutDialogTest, WithSpeechOffNothingIsSaidOrCountedAsSaid)
{
    // Switched off before the dialog opens, so the opening announcement is suppressed as well.
    m_viewManager->GetSpeech().GetPolicy().enabled = false;
    const int answer = Run([&](SyShortcutInputDialog* dialog) {
        EXPECT_EQ(dialog->GetLastSpoken(), 0);
        PressShortcutKey(dialog->GetShortcutCtrl(), 'H');
        EXPECT_NE(dialog->GetClashReport()->GetValue(), "") << "the report is still shown";
        m_steps.Then([] { return true; },
                     [&, dialog] {
                         // There is no event to wait for when nothing should happen, so the loop
                         // runs for a fixed second and a half and the time must still be 0.
                         RunLoopFor(1500);
                         EXPECT_EQ(dialog->GetLastSpoken(), 0);
                         ClickButton(dialog, wxID_CANCEL);
                     });
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_TRUE(RecordedSpeech::Log().empty());
}

TEST_F(ShortcutDialogTest, ATimerTickBeforeTheControlsExistDoesNothing)
{
    SyShortcutInputDialog dialog;
    dialog.SetSpeech(&m_viewManager->GetSpeech());
    // A time far in the past, so the silence is long over and only the missing controls keep the
    // tick from speaking.
    dialog.SetLastSpoken(1);
    wxTimer timer;
    wxTimerEvent tick(timer);
    // Delivers the tick directly, without showing the dialog or waiting for a timer.
    dialog.ProcessWindowEvent(tick);
    EXPECT_EQ(dialog.GetLastSpoken(), 1);
    Idle();
    EXPECT_TRUE(RecordedSpeech::Log().empty());
}
