/*
 * Drives the folder and file dialogs through real modal loops in a temporary home folder and
 * checks what they return, ask and create. The fixture replaces the dialogs' question service with
 * one that stores the message in asked and replies from answer, so no message box holds up a run.
 * A test that shows a dialog prepares a DialogScript before ShowModal; its steps pair a condition
 * with an action that works on the open dialog. What the user would see is then checked through
 * the return value, the path and the recorded questions.
 */
#include "core/filedialogs.h"
#include "tests/support/controlevents.h"
#include "tests/support/dialogscript.h"
#include "tests/support/eventloop.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/dirctrl.h>
#include <wx/ffile.h>
#include <wx/filectrl.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/generic/filectrlg.h>
#include <wx/treectrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <vector>

namespace
{
// A parent frame, and the dialogs' questions answered in place of the spoken message box.
class FileDialogs : public TempHomeTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the temporary home outlasts the
        // frame and the service hook.
        TempHomeTest::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Dialogs");
        m_frame->Show();
        SyDialogServices services;
        services.ask = [this](const wxString& message, const wxString&, int style, wxWindow*) {
            asked.push_back(message);
            // A question with Yes and No buttons gets the test's answer. Anything else is treated
            // as a notice and gets wxOK, whatever answer holds.
            return (style & wxYES_NO) ? answer : wxOK;
        };
        SySetDialogServices(std::move(services));
    }

    void TearDown() override
    {
        // The installed lambda holds this, so it has to be replaced before the fixture goes away.
        SySetDialogServices(SyDialogServices());
        m_frame->Destroy();
        // Destroy() on a frame only schedules its deletion. The loop must turn until the top-level
        // list is empty, or the frame would live on into the next test.
        RunLoopUntil([] { return wxTopLevelWindows.empty(); });
        TempHomeTest::TearDown();
    }

    wxString MakeFile(const wxString& folder, const wxString& name)
    {
        const wxString path = folder + wxFILE_SEP_PATH + name;
        // The temporary wxFFile closes at the end of the statement, so the byte is on disk before
        // the path is returned.
        wxFFile(path, "w").Write("x");
        return path;
    }

    wxFrame* m_frame = nullptr;
    std::vector<wxString> asked;
    // No by default, so a question the test did not prepare for is declined.
    int answer = wxNO;
};
} // namespace

TEST_F(FileDialogs, TheFolderDialogKeepsItsMessageStyleAndNameAndStartsAtItsPath)
{
    const wxString books = m_home.Join("Books");
    ASSERT_TRUE(wxFileName::Mkdir(books, 0700));
    // The dialogs are locals held by unique_ptr, so they are deleted before TearDown waits for the
    // top-level list to empty.
    std::unique_ptr<SyDirDialog> dialog = SyCreateDirDialog(m_frame, "Choose a folder", books,
                                                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "wxDirCtrl");
    EXPECT_EQ(dialog->GetTitle(), "Choose a folder");
    EXPECT_EQ(dialog->GetMessage(), "Choose a folder");
    EXPECT_EQ(dialog->GetName(), "wxDirCtrl");
    EXPECT_EQ(dialog->GetParent(), m_frame);
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dialog->GetPath(), books);
    EXPECT_EQ(dialog->GetDirCtrl()->GetPath(), books);

    // Without a default the tree starts at home, and the answer stays empty until one is chosen.
    std::unique_ptr<SyDirDialog> unset = SyCreateDirDialog(m_frame, "Choose");
    EXPECT_EQ(unset->GetDirCtrl()->GetPath(), wxGetHomeDir());
    EXPECT_TRUE(unset->GetPath().empty());
}

TEST_F(FileDialogs, AFolderThatIsNotThereIsMadeOnlyWhenTheUserSaysSo)
{
    const wxString missing = m_home.Join("Later");
    // The rows share one missing folder, so the row that creates it has to come last. The first
    // row answers yes on purpose: with wxDD_DIR_MUST_EXIST the folder must still be refused.
    const struct
    {
        long style;
        int answer;
        int result;
        bool made;
    } cases[] = {
        {wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST, wxYES, wxID_CANCEL, false},
        {wxDD_DEFAULT_STYLE, wxNO, wxID_CANCEL, false},
        {wxDD_DEFAULT_STYLE, wxYES, wxID_OK, true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.style);
        asked.clear();
        answer = test.answer;
        std::unique_ptr<SyDirDialog> dialog = SyCreateDirDialog(m_frame, "Choose", wxString(), test.style);
        // A refused OK leaves the dialog open: Cancel ends it then.
        DialogScript script({
            {"the dialog", [&] { return dialog->IsShown(); },
             [&] {
                 // The path goes into the text field among the dialog's direct children.
                 // ChangeValue sends no text event, so the dialog gets no notice of the new path
                 // before OK is pressed.
                 for (wxWindow* child : dialog->GetChildren())
                     if (child->IsKindOf(wxCLASSINFO(wxTextCtrl)))
                         static_cast<wxTextCtrl*>(child)->ChangeValue(missing);
                 ClickButton(dialog.get(), wxID_OK);
                 // After an accepted OK the dialog is no longer modal, and its wxID_OK must not be
                 // replaced by a second EndModal.
                 if (dialog->IsModal())
                     dialog->EndModal(wxID_CANCEL);
             }},
        });
        EXPECT_EQ(dialog->ShowModal(), test.result);
        EXPECT_TRUE(script.IsDone()) << script.GetFailure();
        // One message is expected in each row, also where the folder may not be made. ASSERT stops
        // here because asked[0] is read next.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].Contains(missing)) << asked[0];
        EXPECT_EQ(wxFileName::DirExists(missing), test.made);
        if (test.made)
            EXPECT_EQ(dialog->GetPath(), missing);
    }
}

TEST_F(FileDialogs, AFileChosenByKeysIsTheAnswer)
{
    const wxString shelf = m_home.Join("Shelf");
    ASSERT_TRUE(wxFileName::Mkdir(shelf, 0700));
    MakeFile(shelf, "a.txt");
    const wxString last = MakeFile(shelf, "b.txt");
    // This name sorts after b.txt, so the End key reaches b.txt only if the wildcard has hidden
    // it.
    MakeFile(shelf, "c.pdf");
    std::unique_ptr<SyFileDialog> dialog = SyCreateFileDialog(m_frame, "Open a book", shelf, wxString(),
                                                              "Text files (*.txt)|*.txt", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(dialog->GetTitle(), "Open a book");
    EXPECT_EQ(dialog->GetWildcard(), "Text files (*.txt)|*.txt");
    // The simulator types into whatever window has the focus, which is why the script waits for
    // the list's focus before sending keys.
    wxUIActionSimulator keys;
    DialogScript script({
        // Without a window manager nothing gives a new window the focus: do what one does.
        {"the dialog", [&] { return dialog->IsShown(); },
         [&] {
             dialog->Raise();
             dialog->GetFileCtrl()->GetFileList()->SetFocus();
         }},
        {"the file list's focus",
         [&] {
             wxWindow* focus = wxWindow::FindFocus();
             wxWindow* list = dialog->GetFileCtrl()->GetFileList();
             // The generic list control draws its rows in a child window that can take the focus
             // in its place, so either one counts.
             return focus && (focus == list || focus->GetParent() == list);
         },
         [&] {
             // The last of the listed files is the last of the text files.
             keys.Char(WXK_END);
             keys.Char(WXK_RETURN);
         }},
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(script.IsDone()) << script.GetFailure();
    EXPECT_EQ(dialog->GetPath(), last);
    EXPECT_EQ(dialog->GetFilename(), "b.txt");
    EXPECT_EQ(dialog->GetDirectory(), shelf);
    // Opening a file that exists must raise no question.
    EXPECT_TRUE(asked.empty());
}

TEST_F(FileDialogs, SavingOverAFileAsksFirst)
{
    const wxString shelf = m_home.Join("Shelf");
    ASSERT_TRUE(wxFileName::Mkdir(shelf, 0700));
    const wxString existing = MakeFile(shelf, "notes.txt");
    // Both rounds use the same existing file. After No the dialog stays open and the script
    // cancels it, so ShowModal returns wxID_CANCEL; after Yes the press on OK ends it with
    // wxID_OK.
    for (int reply : {wxNO, wxYES})
    {
        SCOPED_TRACE(reply == wxYES ? "yes" : "no");
        asked.clear();
        answer = reply;
        std::unique_ptr<SyFileDialog> dialog = SyCreateFileDialog(m_frame, "Save notes", shelf, "notes.txt",
                                                                  "Text files (*.txt)|*.txt",
                                                                  wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        DialogScript script({
            {"the dialog", [&] { return dialog->IsShown(); },
             [&] {
                 ClickButton(dialog.get(), wxID_OK);
                 if (dialog->IsModal())
                     dialog->EndModal(wxID_CANCEL);
             }},
        });
        EXPECT_EQ(dialog->ShowModal(), reply == wxYES ? wxID_OK : wxID_CANCEL);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].Contains("already exists")) << asked[0];
        if (reply == wxYES)
            EXPECT_EQ(dialog->GetPath(), existing);
    }
}
