/*
 * Drives a book control that shows one page at a time, checking its selection, events, sizes, help
 * and keyboard focus. The fixture starts its tests with Summary, Media and Other at indices 0 to 2
 * and page 0 selected, and two handlers note page events in one shared list. The navigation tests
 * build their own frames with text fields to move the focus between, and wait on the event loop
 * because focus changes can arrive late.
 */
#include "core/pagerctrl.h"
#include "tests/support/eventloop.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
// A frame holding a pager with three pages; records page events as (type, selection, old).
class PagerTest : public ::testing::Test
{
protected:
    struct Change
    {
        // True for the event sent before the switch, which can be vetoed; false for the one sent
        // after it.
        bool changing;
        int selection;
        int old;
    };

    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Pager", wxDefaultPosition, wxSize(400, 300));
        m_pager = new SyPagerCtrl(m_frame, wxID_ANY);
        const char* const names[] = {"Summary", "Media", "Other"};
        for (const char* name : names)
        {
            wxPanel* page = MakePage();
            m_pager->AddPage(page, name, m_pager->GetPageCount() == 0);
        }
        m_frame->Show();
        // The handlers are bound after the pages are added, so selecting the first page leaves no
        // entry and m_changes starts empty.
        m_pager->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
            m_changes.push_back({true, event.GetSelection(), event.GetOldSelection()});
            if (m_veto)
                event.Veto();
        });
        m_pager->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
            m_changes.push_back({false, event.GetSelection(), event.GetOldSelection()});
        });
    }

    void TearDown() override
    {
        m_frame->Destroy();
        RunLoopUntil([] { return wxTopLevelWindows.empty(); });
    }

    // Makes a child window of the pager that becomes one of its pages only when added or inserted.
    // A size given here is the page's minimum and feeds the pager's best size.
    wxPanel* MakePage(const wxSize& best = wxDefaultSize)
    {
        auto* page = new wxPanel(m_pager);
        if (best != wxDefaultSize)
            page->SetMinSize(best);
        return page;
    }

    // The only page shown is the selected one.
    void ExpectShown(int selection)
    {
        EXPECT_EQ(m_pager->GetSelection(), selection);
        for (size_t i = 0; i < m_pager->GetPageCount(); ++i)
            EXPECT_EQ(m_pager->GetPage(i)->IsShown(), int(i) == selection) << i;
    }

    wxFrame* m_frame = nullptr;
    SyPagerCtrl* m_pager = nullptr;
    std::vector<Change> m_changes;
    bool m_veto = false;
};
} // namespace

TEST_F(PagerTest, SetSelectionSendsEventsAndChangeSelectionDoesNot)
{
    ExpectShown(0);
    EXPECT_EQ(m_pager->SetSelection(1), 0);
    ExpectShown(1);
    ASSERT_EQ(m_changes.size(), 2u);
    EXPECT_TRUE(m_changes[0].changing);
    EXPECT_EQ(m_changes[0].selection, 1);
    EXPECT_EQ(m_changes[0].old, 0);
    EXPECT_FALSE(m_changes[1].changing);
    EXPECT_EQ(m_changes[1].selection, 1);

    m_changes.clear();
    // Selecting the page already shown returns its index without events. Index 3 is one past the
    // last page and is refused, so the selection is still 1 when ChangeSelection returns it.
    EXPECT_EQ(m_pager->SetSelection(1), 1);
    EXPECT_EQ(m_pager->SetSelection(3), wxNOT_FOUND);
    EXPECT_EQ(m_pager->ChangeSelection(2), 1);
    ExpectShown(2);
    EXPECT_TRUE(m_changes.empty());
}

TEST_F(PagerTest, VetoKeepsTheOldPage)
{
    m_veto = true;
    // A vetoed switch returns 0, the selection that stays, and ends after the first event.
    EXPECT_EQ(m_pager->SetSelection(2), 0);
    ExpectShown(0);
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_TRUE(m_changes[0].changing);
}

TEST_F(PagerTest, SelectionFollowsItsPageThroughRemovalsAndInserts)
{
    // The window is kept because its index changes: Media goes from 1 to 2 with the insert and
    // back to 1 with the delete, while GetCurrentPage goes on returning it.
    wxWindow* media = m_pager->GetPage(1);
    m_pager->ChangeSelection(1);

    // A page inserted before the selected one moves the selection with its page.
    EXPECT_TRUE(m_pager->InsertPage(0, MakePage(), "First"));
    EXPECT_EQ(m_pager->GetCurrentPage(), media);
    ExpectShown(2);

    // Removing a page before it, likewise.
    EXPECT_TRUE(m_pager->DeletePage(0));
    EXPECT_EQ(m_pager->GetCurrentPage(), media);
    ExpectShown(1);

    // Removing the selected page selects its neighbour before it.
    m_changes.clear();
    // RemovePage takes the page out without deleting its window, so the pointer can still be
    // looked up and the test destroys the window itself.
    wxWindow* removed = m_pager->GetPage(1);
    EXPECT_TRUE(m_pager->RemovePage(1));
    EXPECT_EQ(m_pager->FindPage(removed), wxNOT_FOUND);
    removed->Destroy();
    EXPECT_EQ(m_pager->GetPageText(0), "Summary");
    ExpectShown(0);
    EXPECT_EQ(m_changes.size(), 2u);

    // With no page before it, the selection stays at index 0 and falls to Other, which moves down
    // into that place. Deleting this last page leaves nothing selected, and a delete on the empty
    // pager returns false.
    EXPECT_TRUE(m_pager->DeletePage(0));
    ExpectShown(0);
    EXPECT_EQ(m_pager->GetPageText(0), "Other");
    EXPECT_TRUE(m_pager->DeletePage(0));
    EXPECT_EQ(m_pager->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(m_pager->DeletePage(0));
}

TEST_F(PagerTest, DeleteAllPagesForgetsPagesTextsAndSelection)
{
    m_pager->ChangeSelection(2);
    EXPECT_TRUE(m_pager->DeleteAllPages());
    EXPECT_EQ(m_pager->GetPageCount(), 0u);
    EXPECT_EQ(m_pager->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(m_pager->FindPageByText("Other"), wxNOT_FOUND);
    EXPECT_EQ(m_pager->GetPageByText("Summary"), nullptr);

    EXPECT_TRUE(m_pager->AddPage(MakePage(), "Summary"));
    // A page added without the select argument is not selected, even as the only one, so the
    // previous selection returned here is wxNOT_FOUND.
    EXPECT_EQ(m_pager->SetSelection(0), wxNOT_FOUND);
    ExpectShown(0);
    EXPECT_EQ(m_pager->GetPageText(0), "Summary");
}

TEST_F(PagerTest, PagesAreFoundByExactText)
{
    m_pager->AddPage(MakePage(), "Media");
    // Media now stands at 1 and at 3; the search returns the first.
    EXPECT_EQ(m_pager->FindPageByText("Media"), 1);
    EXPECT_EQ(m_pager->FindPageByText("media"), wxNOT_FOUND);
    EXPECT_EQ(m_pager->GetPageByText("Other"), m_pager->GetPage(2));
    EXPECT_TRUE(m_pager->SetPageText(2, "Renamed"));
    EXPECT_EQ(m_pager->FindPageByText("Renamed"), 2);

    EXPECT_FALSE(m_pager->InsertPage(0, nullptr, "Null"));
    wxPanel* spare = MakePage();
    // Index 9 lies past the end of the four pages. The refused window is still a child of the
    // pager but not a page, so the test destroys it.
    EXPECT_FALSE(m_pager->InsertPage(9, spare, "Far"));
    spare->Destroy();
    EXPECT_EQ(m_pager->GetPageCount(), 4u);
    EXPECT_EQ(m_pager->HitTest(wxPoint(5, 5)), wxNOT_FOUND);
}

TEST_F(PagerTest, SeparatorMovesPagesDownAndGrowsTheBestSize)
{
    m_pager->DeleteAllPages();
    m_pager->AddPage(MakePage(wxSize(120, 80)), "Small", true);
    m_pager->AddPage(MakePage(wxSize(200, 50)), "Wide");
    // Each dimension comes from the page that is largest in it: 200 from Wide and 80 from Small.
    // The separator then adds 2 to the height alone.
    EXPECT_EQ(m_pager->GetBestSize(), wxSize(200, 80));

    m_pager->ShowSeparator(true);
    EXPECT_EQ(m_pager->GetBestSize(), wxSize(200, 82));
    // A pager given a smaller size when it was made still leaves room for the largest page.
    m_pager->SetMinSize(wxSize(100, -1));
    EXPECT_EQ(m_pager->GetEffectiveMinSize(), wxSize(200, 82));
    m_pager->SetSize(300, 200);
    // Pages start below the separator's 2 pixels and lose the same 2 in height, so they end at the
    // lower edge of the client area.
    EXPECT_EQ(m_pager->GetPage(0)->GetPosition(), wxPoint(0, 2));
    const wxSize client = m_pager->GetClientSize();
    EXPECT_EQ(m_pager->GetPage(0)->GetSize(), wxSize(client.x, client.y - 2));

    m_pager->SetFitToCurrentPage(true);
    // wxWidgets caches the best size, so the old one is dropped before asking again. Just the
    // selected page counts now: 120 by 80, plus 2 for the separator.
    m_pager->InvalidateBestSize();
    EXPECT_EQ(m_pager->GetBestSize(), wxSize(120, 82));
}

TEST_F(PagerTest, HelpOnThePagerGoesToTheSelectedPage)
{
    m_pager->ChangeSelection(1);
    wxWindow* asked = nullptr;
    m_pager->GetPage(1)->Bind(wxEVT_HELP, [&asked](wxHelpEvent& event) {
        asked = wxDynamicCast(event.GetEventObject(), wxWindow);
    });

    // The event names the pager as its object, but the page's handler has to see the page there.
    // That handler does not skip the event, so ProcessEvent returns true.
    wxHelpEvent help(wxEVT_HELP, m_pager->GetId(), wxDefaultPosition, wxHelpEvent::Origin_Keyboard);
    help.SetEventObject(m_pager);
    EXPECT_TRUE(m_pager->GetEventHandler()->ProcessEvent(help));
    EXPECT_EQ(asked, m_pager->GetPage(1));

    // Help asked for a window outside the pager is not the pages' business.
    asked = nullptr;
    wxHelpEvent outside(wxEVT_HELP, m_frame->GetId(), wxDefaultPosition,
                        wxHelpEvent::Origin_Keyboard);
    outside.SetEventObject(m_frame);
    // This tries the pager's own handling without passing the event up to its parents, so what is
    // checked is whether the pager itself sends it on to the page.
    m_pager->GetEventHandler()->ProcessEventLocally(outside);
    EXPECT_EQ(asked, nullptr);
}

TEST(PagerNavigation, TabMovesThroughTheShownPage)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tab", wxDefaultPosition, wxSize(400, 300));
    auto* panel = new wxPanel(frame);
    auto* before = new wxTextCtrl(panel, wxID_ANY, "before");
    auto* pager = new SyPagerCtrl(panel, wxID_ANY);
    auto* page = new wxPanel(pager);
    auto* first = new wxTextCtrl(page, wxID_ANY, "first");
    auto* second = new wxTextCtrl(page, wxID_ANY, "second", wxPoint(0, 40));
    pager->AddPage(page, "Summary", true);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(before);
    sizer->Add(pager, 1, wxEXPAND);
    panel->SetSizer(sizer);
    frame->Show();
    frame->Raise();
    before->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == before; }));

    // The pager must not hold the focus itself: one step forward leads from the field before it to
    // the first field in its page.
    before->Navigate();
    EXPECT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == first; }));
    first->Navigate();
    EXPECT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == second; }));
    second->Navigate(wxNavigationKeyEvent::IsBackward);
    EXPECT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == first; }));

    frame->Destroy();
    RunLoopUntil([] { return wxTopLevelWindows.empty(); });
}

TEST(PagerNavigation, ANewPageTakesTheFocusOnlyFromTheOldPage)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Focus", wxDefaultPosition, wxSize(400, 300));
    auto* panel = new wxPanel(frame);
    auto* outside = new wxTextCtrl(panel, wxID_ANY, "outside");
    auto* pager = new SyPagerCtrl(panel, wxID_ANY);
    wxTextCtrl* fields[3] = {};
    for (wxTextCtrl*& field : fields)
    {
        auto* page = new wxPanel(pager);
        field = new wxTextCtrl(page, wxID_ANY, "field");
        pager->AddPage(page, "Page", pager->GetPageCount() == 0);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(outside);
    sizer->Add(pager, 1, wxEXPAND);
    panel->SetSizer(sizer);
    frame->Show();
    frame->Raise();
    outside->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == outside; }));

    // A page shown for a control outside the pager leaves that control alone: a focus that
    // went to the page and came back would be announced twice over.
    std::vector<wxWindow*> focused;
    for (wxTextCtrl* field : fields)
        field->Bind(wxEVT_SET_FOCUS, [&focused, field](wxFocusEvent& event) {
            focused.push_back(field);
            event.Skip();
        });
    pager->SetSelection(1);
    // Nothing should happen here, so there is no condition to wait for; the loop runs for a set
    // time to let a late focus event arrive before the check.
    RunLoopFor(200);
    EXPECT_EQ(wxWindow::FindFocus(), outside);
    EXPECT_TRUE(focused.empty());

    // From inside the shown page, the focus goes along to the new one.
    fields[1]->SetFocus();
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == fields[1]; }));
    // This switch hides the page that holds the focused field, so the focus has to move or it
    // would be left on a hidden control.
    pager->SetSelection(2);
    EXPECT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == fields[2]; }));

    frame->Destroy();
    RunLoopUntil([] { return wxTopLevelWindows.empty(); });
}
