/*
 * Exercises the speaking message box from its opening words to the answer it returns. Where only
 * words matter, the dialog is built and initialised without being shown, and the queue is flushed
 * by hand. Where the answer matters, a modal loop runs and blocks the test, so whatever is to
 * answer the box has to be arranged before the call. Answers come from synthetic clicks, closing
 * the window, wxWidgets' modal hook or a real Escape key.
 */
#include "selfvoicing/messagedialog.h"

#include "tests/selfvoicing/speechfixture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/modalhook.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{
const char kQuit[] = "Sorry, cannot quit because a menu choice needs to be made.";

class MessageDialogTest : public SpeechFixture
{
protected:
    // Labels are returned raw, mnemonics included, in the order in which the buttons were created;
    // other children such as the text and the check box are passed over.
    static std::vector<wxString> ButtonLabels(wxWindow* dialog)
    {
        std::vector<wxString> labels;
        for (wxWindow* child : dialog->GetChildren())
            if (child->IsKindOf(wxCLASSINFO(wxButton)))
                labels.push_back(child->GetLabel());
        return labels;
    }

    // Runs the action inside the modal loop of the dialog that is about to be shown.
    static void WhenShown(std::function<void(SyMessageDialog*)> action)
    {
        // CallAfter only queues the action, and the next event loop to run is the modal one, so
        // this must be called before ShowModal or SyMessageBox. The lambda keeps its own copy of
        // the action, but what the action captures by reference has to live until the box closes.
        wxTheApp->CallAfter([action] {
            for (wxWindow* window : wxTopLevelWindows)
                if (window->IsKindOf(wxCLASSINFO(SyMessageDialog)))
                    action(static_cast<SyMessageDialog*>(window));
        });
    }

    // The command event starts at the button and propagates up to the dialog, as a real click
    // would, without needing the pointer or the focus.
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

TEST_F(MessageDialogTest, TheSummaryNamesTheKindTheMessageAndTheAnswers)
{
    // The rows fix how a style becomes words. No icon gives Information, both the exclamation and
    // the hand give Error, and a question icon wins over a hand. One button reads "Press OK to
    // continue.", several read "Press one of", and style 0 leaves that phrase without names. The
    // spoken order differs from the button order: "Yes to all" is the second button but the third
    // name.
    const struct
    {
        int style;
        const char* summary;
        std::vector<wxString> buttons;
    } cases[] = {
        {wxOK, "Information. M\nPress OK to continue.", {"OK"}},
        {wxYES | wxNO | wxICON_QUESTION, "Question. M\nPress one of Yes, No", {"&Yes", "&No"}},
        {wxYES | wxNO | wxCANCEL | SyYES_TO_ALL | SyNO_TO_ALL,
         "Information. M\nPress one of Yes, No, Yes to all, No to all, Cancel",
         {"&Yes", "Yes to &All", "&No", "No &to All", "Cancel"}},
        {wxOK | wxICON_EXCLAMATION, "Error. M\nPress OK to continue.", {"OK"}},
        {wxCANCEL | wxICON_HAND, "Error. M\nPress Cancel to continue.", {"Cancel"}},
        {wxOK | wxICON_QUESTION | wxICON_HAND, "Question. M\nPress OK to continue.", {"OK"}},
        {0, "Information. M\nPress one of", {}},
    };
    for (const auto& c : cases)
    {
        SyMessageDialog dialog(nullptr, "M", "Message", c.style);
        EXPECT_EQ(ButtonLabels(&dialog), c.buttons) << c.summary;
        EXPECT_EQ(Flush(), std::vector<wxString>{}) << "nothing before the dialog opens";
        // Calling InitDialog directly queues the opening as showing the dialog would, with no
        // window on the screen and no focus to add its own words.
        dialog.InitDialog();
        EXPECT_EQ(Flush(), std::vector<wxString>{wxString("showing dialog Message.\n") + c.summary});
    }
}

// The focus event arrives while the summary still waits in the queue. A single utterance holding
// both shows that the button's description is added behind the summary and does not replace it.
TEST_F(MessageDialogTest, TheSummarySurvivesTheFocusAnnouncement)
{
    SyMessageDialog dialog(nullptr, kQuit, "Message", wxOK);
    dialog.InitDialog();
    // The event is made by hand because a dialog that is not shown cannot receive the real focus.
    wxFocusEvent focus(wxEVT_SET_FOCUS, wxID_OK);
    focus.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(focus);
    EXPECT_EQ(Flush(), std::vector<wxString>{wxString("showing dialog Message.\nInformation. ") + kQuit +
                                             "\nPress OK to continue.\nbutton. OK.\n"});
}

TEST_F(MessageDialogTest, AnswersMapAsWxMessageBoxDoes)
{
    const struct
    {
        int id;
        int answer;
    } cases[] = {{wxID_OK, wxOK},           {wxID_YES, wxYES},
                 {wxID_NO, wxNO},           {wxID_YESTOALL, SyYES_TO_ALL},
                 {wxID_NOTOALL, SyNO_TO_ALL}, {wxID_CANCEL, wxCANCEL},
                 {wxID_CLOSE, wxCANCEL}};
    for (const auto& c : cases)
    {
        int answer = 0;
        // The modal hook answers with the given id instead of showing the box. That is why one
        // style serves for every row: wxID_NO is answered although the box has only an OK button,
        // and what is tested is the mapping from id to answer alone.
        wxTEST_DIALOG(answer = SyMessageBox("M", "Message", wxOK),
                      wxExpectDismissableModal<SyMessageDialog>(c.id));
        EXPECT_EQ(answer, c.answer) << c.id;
    }
}

// Closing the window counts as cancelling even where the box offers only OK. The last part also
// checks that Yes holds the focus when a question opens.
TEST_F(MessageDialogTest, ReturnOnOkAndClosingTheWindowAnswerAsTheyShould)
{
    WhenShown([](SyMessageDialog* dialog) { Click(dialog, wxID_OK); });
    EXPECT_EQ(SyMessageBox(kQuit, "Message", wxOK), wxOK);

    // wxWidgets would answer OK here.
    WhenShown([](SyMessageDialog* dialog) { dialog->Close(); });
    EXPECT_EQ(SyMessageBox(kQuit, "Message", wxOK), wxCANCEL);

    bool yesFocused = false;
    WhenShown([&yesFocused](SyMessageDialog* dialog) {
        wxWindow* yes = dialog->FindWindow(wxID_YES);
        // This runs a nested loop inside the modal one, since the focus arrives some time after
        // the dialog shows. Writing to yesFocused by reference is sound because SyMessageBox does
        // not return before the action has closed the box.
        yesFocused = RunLoopUntil([yes] { return wxWindow::FindFocus() == yes; }, 2000);
        dialog->Close();
    });
    EXPECT_EQ(SyMessageBox("M", "Message", wxYES | wxNO | wxICON_QUESTION), wxCANCEL);
    EXPECT_TRUE(yesFocused);
}

// The check box is cleared in both rounds, but only Yes stores that: GetDisplayNextTime() is false
// after wxID_YES and still true after wxID_CANCEL.
TEST_F(MessageDialogTest, DisplayNextTimeIsStoredOnlyByAnAnswer)
{
    for (int id : {wxID_YES, wxID_CANCEL})
    {
        // The dialog is built here rather than through SyMessageBox because the stored choice is
        // read from the object after the modal loop has ended.
        SyMessageDialog dialog(nullptr, "M", "Message", wxYES | wxCANCEL | SyDISPLAY_NEXT_TIME);
        auto* check = wxDynamicCast(dialog.FindWindow("check"), wxCheckBox);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->GetLabel(), "&Display next time");
        WhenShown([id](SyMessageDialog* shown) {
            wxStaticCast(shown->FindWindow("check"), wxCheckBox)->SetValue(false);
            Click(shown, id);
        });
        EXPECT_EQ(dialog.ShowModal(), id);
        EXPECT_EQ(dialog.GetDisplayNextTime(), id == wxID_CANCEL) << id;
    }
}

// An unknown name yields an invalid bitmap, so callers must test IsOk() before using the result.
TEST_F(MessageDialogTest, ImagesAreFoundByName)
{
    for (const char* name : {"info.xpm", "question.xpm", "exclamation.xpm"})
    {
        const wxBitmap bitmap = SyMessageDialog::GetBitmapResource(name);
        ASSERT_TRUE(bitmap.IsOk()) << name;
        EXPECT_EQ(bitmap.GetSize(), wxSize(32, 32));
    }
    EXPECT_FALSE(SyMessageDialog::GetBitmapResource("other.xpm").IsOk());
}

TEST_F(MessageDialogTest, RealEscapeAnswersCancelElseNoElseOk)
{
    // Each row leaves Escape a choice of buttons: Cancel is taken if present, then No, then OK.
    // The last row shows that "No to all" does not displace No.
    const struct
    {
        int style;
        int answer;
    } cases[] = {
        {wxOK, wxOK},
        {wxYES | wxNO | wxICON_QUESTION, wxNO},
        {wxYES | wxNO | wxCANCEL, wxCANCEL},
        {wxOK | wxCANCEL, wxCANCEL},
        {wxYES | SyYES_TO_ALL | wxNO | SyNO_TO_ALL, wxNO},
    };
    for (const auto& c : cases)
    {
        WhenShown([](SyMessageDialog* dialog) {
            dialog->Raise();
            // The key goes to the window with the focus, so it is sent only once the focus lies
            // somewhere inside the dialog.
            RunLoopUntil([dialog] { return wxGetTopLevelParent(wxWindow::FindFocus()) == dialog; });
            wxUIActionSimulator().Char(WXK_ESCAPE);
        });
        // A box that ignores the key is closed after a while, so that the test goes on.
        bool ignored = false;
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&ignored](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows)
            {
                auto* dialog = wxDynamicCast(window, SyMessageDialog);
                if (dialog && dialog->IsModal())
                {
                    ignored = true;
                    // Ending with wxID_CLOSE makes the box answer wxCANCEL, which is the right
                    // answer in two of the rows. The answer alone would therefore not reveal an
                    // ignored key there, and the flag is needed.
                    dialog->EndModal(wxID_CLOSE);
                }
            }
        });
        guard.StartOnce(3000);
        EXPECT_EQ(SyMessageBox("M", "Message", c.style), c.answer) << c.style;
        guard.Stop();
        EXPECT_FALSE(ignored) << c.style;
    }
}
