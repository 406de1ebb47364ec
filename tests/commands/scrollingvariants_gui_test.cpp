/*
 * Checks the same adaptation for property sheets and wizards, where the pages scroll and the
 * dialog's own buttons stay put. A sheet is filled with pages, laid out and shown; a wizard is run
 * while CancelDialogs answers for it, so RunWizard returns without waiting for a user. The tests
 * then look for a scrolled window inside each page. Further tests cover the default page area, the
 * placement of the wizard bitmap and creation by class name.
 */
#include "commands/scrollingpropertysheet.h"
#include "commands/scrollingwizard.h"

#include "core/windowutils.h"
#include "tests/support/eventloop.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>

namespace
{
wxSize WorkArea()
{
    return wxDisplay(0u).GetClientArea().GetSize();
}

wxScrolledWindow* ScrolledChild(wxWindow* window)
{
    return static_cast<wxScrolledWindow*>(FindChildOfClass(window, wxCLASSINFO(wxScrolledWindow)));
}

// Returns the pixels per scroll unit of both axes as one size; 0 means that the axis does not
// scroll, and the -1 start values would show up if nothing were reported.
wxSize ScrollRate(wxScrolledWindow* window)
{
    int x = -1, y = -1;
    window->GetScrollPixelsPerUnit(&x, &y);
    return wxSize(x, y);
}

// Content of an exact size, laid out by the window's own sizer.
wxWindow* AddBlock(wxWindow* parent, const wxSize& size)
{
    auto* block = new wxPanel(parent);
    block->SetMinSize(size);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(block);
    parent->SetSizer(sizer);
    return block;
}

// Ends every modal dialog at once with Cancel, without showing it.
class CancelDialogs : public wxModalDialogHook
{
public:
    // The hook works from construction to the end of the enclosing scope, so it must be created
    // before the dialog is run.
    CancelDialogs() { Register(); }
    ~CancelDialogs() override { Unregister(); }

protected:
    // A result other than wxID_NONE becomes the return value of ShowModal, and the dialog is not
    // opened.
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

class ScrollingVariantsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        RunLoopUntil([] { return wxTopLevelWindows.empty(); });
    }
};
} // namespace

TEST_F(ScrollingVariantsTest, APropertySheetTooTallGivesEachPageWithASizerAScrolledWindow)
{
    const wxSize area = WorkArea();
    auto* sheet = new wxScrollingPropertySheetDialog(nullptr, wxID_ANY, wxT("Sheet"));
    sheet->CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = sheet->GetBookCtrl();

    // The three pages cover the three cases: a panel with a sizer gets a new scrolled window
    // around its content, a page that is itself scrolled keeps its content and only gets a scroll
    // rate, and a page without a sizer is not touched.
    auto* tallPage = new wxPanel(book);
    wxWindow* tallBlock = AddBlock(tallPage, wxSize(300, area.y));
    auto* scrolledPage = new wxScrolledWindow(book);
    wxWindow* scrolledBlock = AddBlock(scrolledPage, wxSize(300, 100));
    auto* bare = new wxPanel(book);
    auto* bareLabel = new wxStaticText(bare, wxID_ANY, wxT("No sizer"));
    book->AddPage(tallPage, wxT("Tall"));
    book->AddPage(scrolledPage, wxT("Scrolled"));
    book->AddPage(bare, wxT("Bare"));
    // Called after the pages are added, so that the sheet's size takes in the tall page.
    sheet->LayoutDialog();

    sheet->Show();
    wxScrolledWindow* made = ScrolledChild(tallPage);
    ASSERT_TRUE(made);
    EXPECT_EQ(tallBlock->GetParent(), made);
    EXPECT_EQ(ScrollRate(made), wxSize(0, 10));
    EXPECT_EQ(scrolledBlock->GetParent(), scrolledPage) << "a scrolled page is only given its rate";
    EXPECT_EQ(ScrollRate(scrolledPage), wxSize(0, 10));
    EXPECT_EQ(bareLabel->GetParent(), bare) << "a page without a sizer is left alone";
    EXPECT_EQ(ScrolledChild(bare), nullptr);
    EXPECT_EQ(sheet->GetSize().y, area.y);
    EXPECT_EQ(sheet->FindWindow(wxID_OK)->GetParent(), sheet);
}

TEST_F(ScrollingVariantsTest, APropertySheetThatFitsIsLeftAlone)
{
    auto* sheet = new wxScrollingPropertySheetDialog(nullptr, wxID_ANY, wxT("Sheet"));
    sheet->CreateButtons(wxOK | wxCANCEL);
    auto* page = new wxPanel(sheet->GetBookCtrl());
    AddBlock(page, wxSize(300, 200));
    sheet->GetBookCtrl()->AddPage(page, wxT("Small"));
    sheet->LayoutDialog();
    sheet->Show();
    EXPECT_EQ(ScrolledChild(page), nullptr);
}

TEST_F(ScrollingVariantsTest, AWizardTooTallScrollsEveryPageAlongTheChain)
{
    const wxSize area = WorkArea();
    auto* wizard = new wxScrollingWizard(nullptr, wxID_ANY, wxT("Wizard"));
    auto* first = new wxWizardPageSimple(wizard);
    wxWindow* firstBlock = AddBlock(first, wxSize(300, 100));
    auto* second = new wxWizardPageSimple(wizard);
    wxWindow* secondBlock = AddBlock(second, wxSize(300, area.y));
    // Only the first page goes into the page area sizer; the second is reached through this link.
    // The first page is 100 high and would fit, yet it is scrolled as well, because the second is
    // as tall as the work area.
    wxWizardPageSimple::Chain(first, second);
    wizard->GetPageAreaSizer()->Add(first);

    CancelDialogs cancel;
    // Cancel makes RunWizard return false. The pages must have been adapted by then, although the
    // dialog was never opened.
    EXPECT_FALSE(wizard->RunWizard(first));
    wxScrolledWindow* firstScrolled = ScrolledChild(first);
    wxScrolledWindow* secondScrolled = ScrolledChild(second);
    ASSERT_TRUE(firstScrolled);
    ASSERT_TRUE(secondScrolled) << "the page after the first is adapted too";
    EXPECT_EQ(firstBlock->GetParent(), firstScrolled);
    EXPECT_EQ(secondBlock->GetParent(), secondScrolled);
    EXPECT_EQ(wizard->GetSize().y, area.y);
    EXPECT_EQ(wizard->FindWindow(wxID_FORWARD)->GetParent(), wizard);
}

TEST_F(ScrollingVariantsTest, AWizardOfSmallPagesHasTheDefaultPageArea)
{
    auto* wizard = new wxScrollingWizard(nullptr, wxID_ANY, wxT("Wizard"));
    auto* page = new wxWizardPageSimple(wizard);
    // Smaller than the default in both directions: a page of 100 by 80 does not shrink the area
    // below 270 by 270.
    AddBlock(page, wxSize(100, 80));
    wizard->GetPageAreaSizer()->Add(page);
    CancelDialogs cancel;
    wizard->RunWizard(page);
    EXPECT_EQ(wizard->GetPageSize(), wxSize(270, 270));
    EXPECT_EQ(ScrolledChild(page), nullptr);
}

TEST_F(ScrollingVariantsTest, ThePlacedBitmapFillsThePageAreaHeight)
{
    wxBitmap source(100, 50);
    {
        // The device context must be gone before the bitmap is used elsewhere, because a bitmap
        // selected into it is still in use; the inner scope sees to that.
        wxMemoryDC dc(source);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
    }
    auto* wizard = new wxScrollingWizard(nullptr, wxID_ANY, wxT("Wizard"), source);
    wizard->SetPageSize(wxSize(270, 300));
    wizard->SetBitmapPlacement(wxWIZARD_HALIGN_RIGHT | wxWIZARD_VALIGN_BOTTOM);
    wizard->SetBitmapBackgroundColour(*wxWHITE);

    wxBitmap shown = source;
    ASSERT_TRUE(wizard->ResizeBitmap(shown));
    ASSERT_EQ(shown.GetSize(), wxSize(115, 300));
    const wxImage image = shown.ConvertToImage();
    // Placed right and bottom, the 100 by 50 source begins at x = 115 - 100 = 15 and y = 300 - 50
    // = 250. The points test both corners of that area, the pixels just left of and above it, and
    // the far corner.
    const struct
    {
        int x, y;
        bool red;
    } pixels[] = {{15, 250, true}, {114, 299, true}, {14, 250, false}, {15, 249, false}, {0, 0, false}};
    for (const auto& p : pixels)
    {
        SCOPED_TRACE(wxString::Format("%d,%d", p.x, p.y));
        // Red and white both have a full red channel, so only green tells the bitmap from its
        // background.
        EXPECT_EQ(image.GetRed(p.x, p.y), 255);
        EXPECT_EQ(image.GetGreen(p.x, p.y), p.red ? 0 : 255);
    }

    wizard->SetBitmapPlacement(0);
    EXPECT_FALSE(wizard->ResizeBitmap(shown)) << "without a placement nothing is resized";
}

TEST_F(ScrollingVariantsTest, BothVariantsAreMadeByName)
{
    for (const wxString& name : {wxString("wxScrollingPropertySheetDialog"), wxString("wxScrollingWizard")})
    {
        SCOPED_TRACE(name);
        // The object is only default-constructed and Create is never called, so the adaptation
        // mode must already be set by then. With no window behind it, a plain delete is enough.
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
        ASSERT_TRUE(made);
        auto* dialog = dynamic_cast<wxDialog*>(made.get());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->GetLayoutAdaptationMode(), wxDIALOG_ADAPTATION_MODE_ENABLED);
    }
}
