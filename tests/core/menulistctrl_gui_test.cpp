/*
 * Shows menus in a real list control and checks what the rows display, which item ends up selected
 * and how often a selection is announced. The fixture builds the view manager, then the controller
 * that points to it, then the frame and the list that points to the controller. Each test fills a
 * menu first and then hands it to the list, which takes its rows and its selection from it.
 * Teardown runs the other way, so the list is gone before the objects it was given.
 */
#include "core/menulistctrl.h"
#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/menuitem.h"
#include "core/viewmanager.h"
#include "core/visualsettings.h"
#include "tests/support/eventloop.h"
#include "tests/support/recordingengine.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include <memory>

namespace
{
// A bare menu list in a frame, its rows styled from the view manager's visual settings.
class MenuList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordedSpeech::Install();
        m_viewManager = std::make_unique<SyViewManager>();
        // The point size of the rows is compared with this 17 later, which ties it to the visual
        // settings.
        m_viewManager->GetVisualSettings().SetTextSize(17);
        m_controller = std::make_unique<SyStandardMenuController>();
        m_controller->SetViewManager(m_viewManager.get());
        m_frame = new wxFrame(nullptr, wxID_ANY, "Menu list", wxDefaultPosition, wxSize(400, 300));
        m_list = new SyMenuListCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
        m_list->SetController(m_controller.get());
        m_frame->Show();
    }

    void TearDown() override
    {
        m_list->ShowMenu(nullptr);
        m_frame->Destroy();
        // Destroy only queues a top-level window for deletion, so the loop has to run until the
        // window is really gone. The controller and the view manager are released after that,
        // because the list was given a raw pointer to the controller and the controller one to the
        // view manager.
        RunLoopUntil([] { return wxTopLevelWindows.empty(); });
        m_controller.reset();
        m_viewManager.reset();
        RecordedSpeech::Uninstall();
    }

    std::unique_ptr<SyViewManager> m_viewManager;
    std::unique_ptr<SyStandardMenuController> m_controller;
    wxFrame* m_frame = nullptr;
    SyMenuListCtrl* m_list = nullptr;
};
} // namespace

TEST_F(MenuList, RowsTakeTheirFontAndColoursFromTheItem)
{
    const SyVisualSettings& visual = m_viewManager->GetVisualSettings();
    SyMenu menu("Styles", "");
    // Style and enabled state act apart: with both style bits set, bold wins and italic has no
    // effect, and a disabled item keeps its weight while its colours come from the system instead
    // of the settings.
    struct Case
    {
        const char* label;
        int style;
        bool enabled;
        wxFontWeight weight;
        wxFontStyle fontStyle;
    } cases[] = {
        {"Plain", 0, true, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL},
        {"Bold", SyMenuStyleBold, true, wxFONTWEIGHT_BOLD, wxFONTSTYLE_NORMAL},
        {"Italic", SyMenuStyleItalic, true, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_ITALIC},
        {"Both", SyMenuStyleBold | SyMenuStyleItalic, true, wxFONTWEIGHT_BOLD, wxFONTSTYLE_NORMAL},
        {"Off", 0, false, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL},
        {"Bold off", SyMenuStyleBold, false, wxFONTWEIGHT_BOLD, wxFONTSTYLE_NORMAL},
    };
    for (const Case& c : cases)
    {
        auto* item = new SyMenuItem(c.label, "", "");
        item->SetStyle(c.style);
        item->SetEnabled(c.enabled);
        menu.AddItem(item);
    }
    m_list->ShowMenu(&menu);
    // This check has to be fatal: the loop uses the row number as an index into cases, so extra
    // rows would read past its end.
    ASSERT_EQ(m_list->GetItemCount(), static_cast<int>(WXSIZEOF(cases)));

    for (long row = 0; row < m_list->GetItemCount(); ++row)
    {
        const Case& c = cases[row];
        const wxFont font = m_list->GetItemFont(row);
        EXPECT_EQ(m_list->GetItemText(row), c.label);
        EXPECT_EQ(font.GetPointSize(), 17) << c.label;
        EXPECT_EQ(font.GetWeight(), c.weight) << c.label;
        EXPECT_EQ(font.GetStyle(), c.fontStyle) << c.label;
        EXPECT_EQ(m_list->GetItemTextColour(row),
                  c.enabled ? visual.GetTextColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT))
            << c.label;
        EXPECT_EQ(m_list->GetItemBackgroundColour(row),
                  c.enabled ? visual.GetWindowColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW))
            << c.label;
    }

    // A refreshed row shows the item as it is now, in the enabled colours once more.
    SyMenuItem* off = menu.GetItem(4);
    // Row 4 is "Off", the plain item shown in grey above. Both changes are made on the item alone,
    // and the refresh call carries them to the row.
    off->SetEnabled(true);
    off->SetLabel("On");
    EXPECT_TRUE(m_list->RefreshMenuItem(&menu, off));
    EXPECT_EQ(m_list->GetItemText(4), "On");
    EXPECT_EQ(m_list->GetItemTextColour(4), visual.GetTextColour());
}

TEST_F(MenuList, AnotherMenuStartsWithItsOwnSelection)
{
    // Each menu shown tells the controller of its selection, even on the row selected before.
    int selections = 0;
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [&selections](wxListEvent& event) {
        ++selections;
        event.Skip();
    });
    SyMenu big("Big", "");
    for (int i = 0; i < 5000; ++i)
        big.AddItem(new SyMenuItem(wxString::Format("Book %d", i), "", ""));
    big.SetSelection(4321);
    m_list->ShowMenu(&big);
    EXPECT_EQ(m_list->GetItemCount(), 5000);
    EXPECT_EQ(m_list->GetSelectedItem(), big.GetItem(4321));
    EXPECT_EQ(m_list->GetItemText(4999), "Book 4999");
    EXPECT_EQ(m_list->GetSelectedItemCount(), 1);

    SyMenu small("Small", "");
    small.AddItem(new SyMenuItem("First", "", ""));
    small.AddItem(new SyMenuItem("Second", "", ""));
    small.SetSelection(1);
    m_list->ShowMenu(&small);
    EXPECT_EQ(m_list->GetItemCount(), 2);
    EXPECT_EQ(m_list->GetSelectedItem(), small.GetItem(1));
    EXPECT_EQ(m_list->GetSelectedItemCount(), 1);

    SyMenu twin("Twin", "");
    twin.AddItem(new SyMenuItem("One", "", ""));
    twin.AddItem(new SyMenuItem("Two", "", ""));
    twin.SetSelection(1);
    // Twin has the same number of rows and the same selected row as Small, so a list comparing
    // only row numbers would see no change. Big, Small and Twin give one event each, which makes
    // 3.
    m_list->ShowMenu(&twin);
    EXPECT_EQ(selections, 3);
    EXPECT_EQ(m_list->GetSelectedItem(), twin.GetItem(1));
    m_list->ShowMenu(&small);

    // The selection moves from row 1 to row 0; the old row must lose it, or two rows would count
    // as selected.
    m_list->SelectItem(small.GetItem(0));
    EXPECT_EQ(m_list->GetSelectedItem(), small.GetItem(0));
    EXPECT_EQ(m_list->GetSelectedItemCount(), 1);

    SyMenu empty("Empty", "");
    m_list->ShowMenu(&empty);
    EXPECT_EQ(m_list->GetItemCount(), 0);
    EXPECT_EQ(m_list->GetSelectedItem(), nullptr);
}
