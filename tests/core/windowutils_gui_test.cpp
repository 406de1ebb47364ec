/*
 * Tests the search for windows by screen position and by class, and the folder chooser that fills
 * a text control. The windows are real and shown, while the folder dialog is answered by a modal
 * hook and does not appear. Each test ends by destroying its frame and running the loop until no
 * top-level window is left.
 */
#include "core/filedialogs.h"
#include "core/windowutils.h"
#include "tests/support/eventloop.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

TEST(WindowUtils, FindsTheDeepestWindowUnderAPointAndChildrenByClass)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Find", wxPoint(50, 50), wxSize(400, 300));
    auto* panel = new wxPanel(frame);
    auto* text = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(10, 10), wxSize(150, 30));
    auto* button = new wxButton(panel, wxID_ANY, "Press", wxPoint(10, 100), wxSize(120, 40));
    frame->Show();
    RunLoopFor(200);

    // Five pixels inside the corner, so that the point does not fall on the edge.
    const wxPoint onButton = button->GetScreenRect().GetTopLeft() + wxPoint(5, 5);
    EXPECT_EQ(FindWindowAtPoint(onButton), button);
    EXPECT_EQ(FindWindowAtPoint(text->GetScreenRect().GetTopLeft() + wxPoint(5, 5)), text);
    // The text control ends at x = 160, so x = 300 in the same row hits only the panel.
    EXPECT_EQ(FindWindowAtPoint(panel->GetScreenRect().GetTopLeft() + wxPoint(300, 5)), panel);
    // With a depth of 0 the search stops at the top-level window and does not look at its
    // children.
    EXPECT_EQ(FindWindowAtPoint(onButton, false, 0), frame);
    EXPECT_EQ(FindWindowAtPoint(wxPoint(5000, 5000)), nullptr);

    button->Hide();
    EXPECT_EQ(FindWindowAtPoint(onButton), panel);
    // The second argument lets hidden windows count; without it the point falls through to the
    // panel.
    EXPECT_EQ(FindWindowAtPoint(onButton, true), button);

    EXPECT_EQ(FindChildOfClass(panel, wxCLASSINFO(wxButton)), button);
    // Both children are wxControls; the text control was made first and is found first. Derived
    // classes match here.
    EXPECT_EQ(FindChildOfClass(panel, wxCLASSINFO(wxControl)), text);
    // The button is a grandchild of the frame, and only direct children are searched.
    EXPECT_EQ(FindChildOfClass(frame, wxCLASSINFO(wxButton)), nullptr);
    EXPECT_EQ(FindChildOfClass(nullptr, wxCLASSINFO(wxButton)), nullptr);

    frame->Destroy();
    RunLoopUntil([] { return wxTopLevelWindows.empty(); });
}

namespace
{
// Answers the folder dialog at once and notes how it was made.
class FolderDialogAnswer : public wxModalDialogHook
{
public:
    // Answers with the folder chosen, when one is given.
    explicit FolderDialogAnswer(int answer, const wxString& choose = wxString()) : m_answer(answer), m_choose(choose)
    {
        // From here until the destructor runs, the hook sees the modal dialogs being opened, so a
        // test keeps it in a narrow scope.
        Register();
    }
    ~FolderDialogAnswer() override { Unregister(); }

    wxString message, path, name;
    wxWindow* parent = nullptr;
    long style = 0;

protected:
    // Called before the dialog appears. Any result other than wxID_NONE becomes the result of
    // ShowModal(), and the dialog is not shown. Its properties are copied because the dialog may
    // be gone when the test looks at them.
    int Enter(wxDialog* dialog) override
    {
        if (dialog->IsKindOf(wxCLASSINFO(SyDirDialog)))
        {
            auto* folders = static_cast<SyDirDialog*>(dialog);
            message = folders->GetMessage();
            path = folders->GetPath();
            parent = folders->GetParent();
            style = folders->GetWindowStyleFlag();
            name = folders->GetName();
            if (!m_choose.empty())
                folders->SetPath(m_choose);
        }
        return m_answer;
    }
    void Exit(wxDialog*) override {}

private:
    int m_answer;
    wxString m_choose;
};
} // namespace

TEST(WindowUtils, ChooseFolderPutsTheChoiceIntoTheText)
{
    TempHome home;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Folders");
    auto* panel = new wxPanel(frame);
    auto* text = new wxTextCtrl(panel, wxID_ANY, home.Path());
    frame->Show();

    {
        FolderDialogAnswer answer(wxID_CANCEL);
        text->SetValue(home.Path());
        ChooseFolder(text, panel);
        EXPECT_EQ(answer.message, "Choose a folder");
        // The panel was passed in, but the dialog belongs to the top-level window around it.
        EXPECT_EQ(answer.parent, frame);
        EXPECT_EQ(answer.path, home.Path()) << "the dialog starts at the text's folder";
        EXPECT_EQ(answer.name, "wxDirCtrl");
        // The mask leaves other style bits free; only these have to be set.
        EXPECT_EQ(answer.style & (wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        // Cancelling leaves the text as it was.
        EXPECT_EQ(text->GetValue(), home.Path());
    }
    const wxString books = home.Join("Books");
    ASSERT_TRUE(wxFileName::Mkdir(books, 0700));
    {
        FolderDialogAnswer answer(wxID_OK, books);
        ChooseFolder(text, panel);
        EXPECT_EQ(text->GetValue(), books);
    }

    frame->Destroy();
    RunLoopUntil([] { return wxTopLevelWindows.empty(); });
}
