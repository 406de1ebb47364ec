/*
 * Checks how wxScrollingDialog treats a dialog that is too tall for the work area: its content
 * moves into a wxScrolledWindow, while the standard buttons stay in the dialog itself. The tests
 * build a dialog, show it and then inspect parents, sizers and sizes. Adaptation takes place at
 * the showing, so content, sizer and size have to be in place before Show or ShowModal. The
 * dialogs live on the heap, and the fixture's TearDown destroys those that remain, so that each
 * test starts without windows from the one before.
 */
#include "commands/scrollingdialog.h"

#include "core/windowutils.h"
#include "tests/support/eventloop.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
// The work area of the display the tests run on; the rules below are stated against it, so
// they hold at any screen size.
wxSize WorkArea()
{
    return wxDisplay(0u).GetClientArea().GetSize();
}

// Null passes through the cast unchanged, so a null result serves the tests as the sign that a
// dialog was not adapted.
wxScrolledWindow* ScrolledChild(wxWindow* window)
{
    return static_cast<wxScrolledWindow*>(FindChildOfClass(window, wxCLASSINFO(wxScrolledWindow)));
}

// A block of content of an exact size.
wxWindow* Block(wxWindow* parent, const wxSize& size)
{
    // An empty panel has no content to measure, so the sizer goes by the minimum size alone.
    auto* block = new wxPanel(parent);
    block->SetMinSize(size);
    return block;
}

class ScrollingDialogTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Destroy only queues a top-level window for deletion, so the list keeps its entries while
        // it is walked. The event loop must then run until the list is empty, or these windows
        // would still be there in the next test.
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        RunLoopUntil([] { return wxTopLevelWindows.empty(); });
    }

    // A dialog holding one block of content and nothing else.
    template <class Dialog = wxScrollingDialog>
    Dialog* BlockDialog(const wxSize& size)
    {
        auto* dialog = new Dialog(nullptr, wxID_ANY, wxT("Block"));
        auto* top = new wxBoxSizer(wxVERTICAL);
        top->Add(Block(dialog, size));
        dialog->SetSizerAndFit(top);
        return dialog;
    }
};
} // namespace

TEST_F(ScrollingDialogTest, ADialogAsTallAsTheWorkAreaScrollsAndOnePixelLessDoesNot)
{
    const wxSize area = WorkArea();
    // The limit is the work area height itself: with a height of 1000, a block of 1000 already
    // scrolls and one of 999 does not.
    const struct
    {
        int height;
        bool scrolls;
    } cases[] = {{area.y, true}, {area.y - 1, false}, {area.y + 200, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.height);
        wxScrollingDialog* dialog = BlockDialog(wxSize(300, c.height));
        EXPECT_EQ(dialog->CanDoLayoutAdaptation(), c.scrolls);
        // ShowModal does not return until EndModal is called, so the call is queued first and runs
        // inside the modal loop.
        dialog->CallAfter([dialog] { dialog->EndModal(wxID_OK); });
        dialog->ShowModal();
        EXPECT_EQ(ScrolledChild(dialog) != nullptr, c.scrolls);
        if (c.scrolls)
            EXPECT_EQ(dialog->GetSize().y, area.y) << "the dialog fits the work area";
        else
            EXPECT_EQ(dialog->GetSize().y, c.height) << "a dialog that fits is left alone";
        dialog->Destroy();
    }
}

TEST_F(ScrollingDialogTest, OnlyScrollingDialogsAdaptNotEveryDialog)
{
    const wxSize area = WorkArea();
    // The plain dialog has the same oversized content as the scrolling one, so a difference
    // between them comes from the class and not from the size.
    wxDialog* plain = BlockDialog<wxDialog>(wxSize(300, area.y + 100));
    wxScrollingDialog* scrolling = BlockDialog(wxSize(300, area.y + 100));
    plain->Show();
    scrolling->Show();
    EXPECT_FALSE(wxDialog::IsLayoutAdaptationEnabled()) << "the global switch stays off";
    EXPECT_EQ(ScrolledChild(plain), nullptr);
    EXPECT_NE(ScrolledChild(scrolling), nullptr);
}

TEST_F(ScrollingDialogTest, ATallDialogGetsRoomForTheScrollbarWhenTheWorkAreaHasIt)
{
    const wxSize area = WorkArea();
    // The 20 extra pixels are added only if the widened dialog stays narrower than the work area.
    // With a width of 1920, 1899 grows to 1919, but 1900 would reach 1920 and so stays as it is.
    const struct
    {
        int width;
        int extra;
    } cases[] = {{400, 20}, {area.x - 21, 20}, {area.x - 20, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        wxScrollingDialog* dialog = BlockDialog(wxSize(c.width, area.y + 50));
        dialog->Show();
        EXPECT_EQ(dialog->GetSize(), wxSize(c.width + c.extra, area.y));
        wxScrolledWindow* scrolled = ScrolledChild(dialog);
        ASSERT_TRUE(scrolled);
        // Starting at -1 shows that the 0 expected for x was really reported and is not left over.
        int xUnit = -1, yUnit = -1;
        scrolled->GetScrollPixelsPerUnit(&xUnit, &yUnit);
        EXPECT_EQ(xUnit, 0) << "it scrolls only the way it is too large";
        EXPECT_EQ(yUnit, 10);
        dialog->Destroy();
    }
}

TEST_F(ScrollingDialogTest, TheButtonRowStaysBelowTheScrolledContentWithItsBorders)
{
    const wxSize area = WorkArea();
    auto* dialog = new wxScrollingDialog(nullptr, wxID_ANY, wxT("Nested"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxWindow* content = Block(dialog, wxSize(300, area.y));
    top->Add(content);
    // The button row sits two sizers deep, with a border of 5 on the outer one and 10 on the inner
    // one. Adaptation takes the row out of both, so its new item carries 5 + 10 = 15 to keep the
    // distance.
    auto* outer = new wxBoxSizer(wxVERTICAL);
    top->Add(outer, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 0, wxEXPAND | wxTOP, 10);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(dialog, wxID_OK);
    auto* cancel = new wxButton(dialog, wxID_CANCEL);
    buttons->AddButton(ok);
    buttons->AddButton(cancel);
    buttons->Realize();
    inner->Add(buttons, 0, wxEXPAND);
    dialog->SetSizerAndFit(top);

    dialog->Show();
    wxScrolledWindow* scrolled = ScrolledChild(dialog);
    ASSERT_TRUE(scrolled);
    EXPECT_EQ(content->GetParent(), scrolled);
    EXPECT_EQ(ok->GetParent(), dialog) << "the buttons never scroll away";
    EXPECT_EQ(cancel->GetParent(), dialog);
    wxSizer* newTop = dialog->GetSizer();
    ASSERT_EQ(newTop->GetItemCount(), 2u);
    // A plain 0 would be ambiguous between the index and the pointer overloads of GetItem, hence
    // the size_t.
    EXPECT_EQ(newTop->GetItem(size_t(0))->GetWindow(), scrolled);
    EXPECT_EQ(newTop->GetItem(size_t(1))->GetSizer(), buttons);
    EXPECT_EQ(newTop->GetItem(size_t(1))->GetBorder(), 15) << "the borders it sat in, added up";
    EXPECT_EQ(scrolled->GetSizer(), top) << "the old layout lives on inside the scrolled window";
    EXPECT_LE(ok->GetScreenRect().GetBottom(), area.y) << "and the buttons are on the screen";
}

TEST_F(ScrollingDialogTest, LooseStandardButtonsAreGatheredIntoARow)
{
    const wxSize area = WorkArea();
    auto* dialog = new wxScrollingDialog(nullptr, wxID_ANY, wxT("Loose"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(Block(dialog, wxSize(300, area.y)));
    auto* ok = new wxButton(dialog, wxID_OK);
    auto* cancel = new wxButton(dialog, wxID_CANCEL);
    // Placed between OK and Cancel, this button shows that the row is gathered by button id and
    // not by position.
    auto* other = new wxButton(dialog, wxID_ANY, wxT("Other"));
    top->Add(ok);
    top->Add(other);
    top->Add(cancel);
    dialog->SetSizerAndFit(top);

    dialog->Show();
    wxSizer* newTop = dialog->GetSizer();
    ASSERT_EQ(newTop->GetItemCount(), 2u);
    auto* row = dynamic_cast<wxStdDialogButtonSizer*>(newTop->GetItem(size_t(1))->GetSizer());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetAffirmativeButton(), ok);
    EXPECT_EQ(row->GetCancelButton(), cancel);
    EXPECT_EQ(newTop->GetItem(size_t(1))->GetBorder(), 5);
    EXPECT_EQ(ok->GetParent(), dialog);
    EXPECT_EQ(other->GetParent(), ScrolledChild(dialog)) << "other buttons scroll with the content";
}

TEST_F(ScrollingDialogTest, ADialogIsAdaptedAtMostOnceAndOnlyWhenItIsTooLarge)
{
    const wxSize area = WorkArea();
    auto* dialog = new wxScrollingDialog(nullptr, wxID_ANY, wxT("Growing"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxWindow* block = Block(dialog, wxSize(300, 200));
    top->Add(block);
    dialog->SetSizerAndFit(top);

    dialog->Show();
    EXPECT_EQ(ScrolledChild(dialog), nullptr) << "it fits";
    dialog->Hide();

    block->SetMinSize(wxSize(300, area.y + 100));
    // A new minimum size does not resize the dialog by itself; Fit makes it too tall before the
    // next showing.
    dialog->Fit();
    dialog->Show();
    wxScrolledWindow* scrolled = ScrolledChild(dialog);
    ASSERT_TRUE(scrolled) << "grown too large, it is adapted at the next showing";
    dialog->Hide();

    // The content grows again after the adaptation. The same scrolled window must remain, with the
    // block as its only child, since wrapping it a second time would nest one scrolled window in
    // another.
    block->SetMinSize(wxSize(300, area.y + 300));
    dialog->Show();
    EXPECT_EQ(ScrolledChild(dialog), scrolled);
    EXPECT_EQ(scrolled->GetChildren().GetCount(), 1u);
    EXPECT_EQ(FindChildOfClass(scrolled, wxCLASSINFO(wxScrolledWindow)), nullptr)
        << "a second showing adapts nothing again";
    EXPECT_FALSE(dialog->CanDoLayoutAdaptation());
}

TEST_F(ScrollingDialogTest, ADialogWithoutASizerIsShownAsItIs)
{
    // The height exceeds the work area by 100, so size alone would call for adaptation; the
    // missing sizer is what rules it out.
    auto* dialog = new wxScrollingDialog(nullptr, wxID_ANY, wxT("Bare"), wxDefaultPosition,
                                         WorkArea() + wxSize(0, 100));
    new wxTextCtrl(dialog, wxID_ANY);
    EXPECT_FALSE(dialog->CanDoLayoutAdaptation());
    dialog->Show();
    EXPECT_EQ(ScrolledChild(dialog), nullptr);
}
