/*
 * Checks the visual settings submenu from its rows down to the fonts and colours of real controls.
 * A choice made in a row changes the stored setting, and a colour-changed event, whose id tells
 * which setting it was, then carries the change to the windows. AppearanceEvents notes those ids
 * on the frame, and NestedControls supplies controls deeper down that must be reached too. The
 * last test runs the same items without a controller.
 */
#include "menuitems/visualsettingsmenu.h"

#include "core/stringtoid.h"
#include "menuitems/choiceitem.h"
#include "menuitems/colouritem.h"
#include "selfvoicing/selfvoicing.h"
#include "tests/menuitems/menupanel.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace
{
// Sees the colour-changed events that reach a window, and lets them go on.
class AppearanceEvents : public wxEvtHandler
{
public:
    // Pushing the handler puts it before the window's own, so it sees an event first; Skip() then
    // lets the normal handling go on. The window must outlive this object, whose destructor takes
    // the handler off again.
    explicit AppearanceEvents(wxWindow* window) : m_window(window)
    {
        Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
            flags.push_back(event.GetId());
            event.Skip();
        });
        window->PushEventHandler(this);
    }
    ~AppearanceEvents() override { m_window->RemoveEventHandler(this); }

    std::vector<int> flags;

private:
    wxWindow* m_window;
};

// A panel holding a text control and a button, as dialogs and pages nest their controls.
struct NestedControls
{
    // The members are plain pointers: wxWidgets destroys child windows together with their parent,
    // so nothing is deleted here.
    explicit NestedControls(wxWindow* parent)
    {
        panel = new wxPanel(parent);
        text = new wxTextCtrl(panel, wxID_ANY, "text");
        button = new wxButton(panel, wxID_ANY, "Button");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(text);
        sizer->Add(button);
        panel->SetSizer(sizer);
    }
    wxPanel* panel;
    wxTextCtrl* text;
    wxButton* button;
};

class VisualSettingsMenuTest : public MenuPanelTest
{
protected:
    SyVisualSettings& Visual() { return m_viewManager->GetVisualSettings(); }

    void OpenVisualSettings()
    {
        ShowInSettings({new SyVisualSettingsMenuItem(m_controller, &m_viewManager->GetSpeech())});
        Activate(0);
        Idle();
        ASSERT_TRUE(ShowsMenu("Visual Settings"));
    }

    void Choose(const wxString& row, const wxString& answer)
    {
        // The choice menu is modal, so its answer is queued before the row that opens it is
        // activated.
        m_steps.Then([&] { return ShowsMenu("Choice"); }, [&] { ActivateId(answer); });
        ActivateId(row);
        Idle();
        EXPECT_TRUE(m_steps.Done());
    }
};
} // namespace

TEST_F(VisualSettingsMenuTest, TheSubmenuListsTheSizesAndColoursAsTheyAre)
{
    Visual().SetTextColour(*wxBLUE);
    OpenVisualSettings();
    const std::vector<wxString> expected = {"Text size: System default", "Text colour: Blue", "Window colour: Default",
                                            "Panel colour: Default", "Go Up"};
    // Asserted, because the loop below reads a row for each expected text.
    ASSERT_EQ(List()->GetItemCount(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(List()->GetItemText(long(i)), expected[i]);

    auto* size = wxDynamicCast(Current()->FindItemById("TEXTSIZE"), SyChoiceMenuItem);
    ASSERT_TRUE(size);
    // One entry for the system default plus the sizes 8 to 19 makes 13. A size therefore sits at
    // its value minus 7: 8 at index 1, 12 at index 5 and 19 at index 12.
    ASSERT_EQ(size->GetIds().size(), 13u);
    EXPECT_EQ(size->GetIds()[0], "SYSTEMDEFAULT");
    EXPECT_EQ(size->GetLabels()[1], "8");
    EXPECT_EQ(size->GetLabels()[12], "19");
    EXPECT_EQ(size->GetDescriptions()[5], "Selects a text size of 12 points.");
}

TEST_F(VisualSettingsMenuTest, ATextSizeAppliesOnlyTheTextSizeAndReachesNestedAdaptedControls)
{
    // Created before Adapt runs on the frame, so that the adaptation finds these controls in
    // place.
    NestedControls inFrame(m_frame);
    SySelfVoicing frameVoicing;
    frameVoicing.Adapt(m_frame, 0);
    AppearanceEvents events(m_frame);
    OpenVisualSettings();

    Choose("TEXTSIZE", "12");
    EXPECT_EQ(Visual().GetStoredTextSize(), 12);
    // Exactly one event with the text size flag: a second event, or the flag for all settings,
    // would fail.
    EXPECT_EQ(events.flags, std::vector<int>{SyAppearanceTextSize});
    EXPECT_EQ(List()->GetItemText(0), "Text size: 12");
    EXPECT_EQ(List()->GetFont().GetPointSize(), 12);
    EXPECT_EQ(inFrame.text->GetFont().GetPointSize(), 12);
    EXPECT_EQ(inFrame.button->GetFont().GetPointSize(), 12);

    // A dialog adapted around nested controls: the event its children get has id 0, all settings.
    wxDialog dialog(m_frame, wxID_ANY, "Dialog");
    NestedControls inDialog(&dialog);
    SySelfVoicing dialogVoicing;
    dialogVoicing.Adapt(&dialog, 0);
    // The new size is stored first, then UpdateAppearance tells the dialog to take it over.
    Visual().SetTextSize(15);
    m_viewManager->UpdateAppearance(&dialog, SyAppearanceTextSize);
    EXPECT_EQ(inDialog.text->GetFont().GetPointSize(), 15);
    EXPECT_EQ(inDialog.button->GetFont().GetPointSize(), 15);

    Choose("TEXTSIZE", "SYSTEMDEFAULT");
    // The system default is stored as -1, while GetTextSize() turns it into the point size of the
    // system's GUI font.
    EXPECT_EQ(Visual().GetStoredTextSize(), -1);
    EXPECT_EQ(List()->GetFont().GetPointSize(), Visual().GetTextSize());
    EXPECT_EQ(Visual().GetTextSize(), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize());
}

TEST_F(VisualSettingsMenuTest, ASizeOutsideTheListShowsAsSystemDefaultAndStays)
{
    Visual().SetTextSize(24);
    OpenVisualSettings();
    // Repeated idle passes give the row the chance to write "System default" back over the 24,
    // which must not happen.
    for (int i = 0; i < 5; ++i)
        Idle();
    EXPECT_EQ(List()->GetItemText(0), "Text size: System default");
    EXPECT_EQ(Visual().GetStoredTextSize(), 24);
    Choose("TEXTSIZE", "8");
    EXPECT_EQ(Visual().GetStoredTextSize(), 8);
}

TEST_F(VisualSettingsMenuTest, ColoursApplyTheirOwnFlagAndDefaultGivesTheSystemColour)
{
    AppearanceEvents events(m_frame);
    OpenVisualSettings();

    Choose("WINDOWCOLOUR", "RED");
    EXPECT_EQ(Visual().GetWindowColour(), *wxRED);
    EXPECT_EQ(List()->GetBackgroundColour(), *wxRED);
    Choose("WINDOWCOLOUR", "DEFAULT");
    // Default is stored as an invalid colour; GetWindowColour() puts the system colour in its
    // place.
    EXPECT_FALSE(Visual().GetStoredWindowColour().IsOk());
    EXPECT_EQ(Visual().GetWindowColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    EXPECT_EQ(List()->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    EXPECT_EQ(List()->GetItemText(2), "Window colour: Default");

    Choose("TEXTCOLOUR", "YELLOW");
    EXPECT_EQ(Visual().GetTextColour(), *wxYELLOW);
    Choose("PANELCOLOUR", "BLUE");
    EXPECT_EQ(Visual().GetPanelColour(), *wxBLUE);
    // Four choices give four events in the order made, the first two being red and then the return
    // to the default.
    EXPECT_EQ(events.flags, (std::vector<int>{SyAppearanceWindowColour, SyAppearanceWindowColour,
                                              SyAppearanceTextColour, SyAppearancePanelColour}));
}

TEST(VisualSettingsMenu, WithoutAViewManagerNothingHappens)
{
    SyVisualSettingsMenuItem item(nullptr, nullptr);
    // Starts at selection 1, "12". With no settings to read, both transfers report success and
    // must leave that selection alone.
    auto* size = new SyChoiceMenuItem("Text size: %VALUE%", "", "TEXTSIZE", Strings({"System default", "12"}),
                                      Strings({"SYSTEMDEFAULT", "12"}), Strings({"", ""}), 1);
    size->SetValidator(new SyVisualSettingsTextSizeValidator);
    auto* menu = new SyMenu("Visual Settings", "");
    menu->AddItem(size);
    item.SetSubMenu(menu);
    EXPECT_TRUE(size->GetValidator()->TransferDataFromMenu());
    EXPECT_TRUE(size->GetValidator()->TransferDataToMenu());
    EXPECT_EQ(size->GetSelection(), 1);
    size->SendChoiceEvent(1);
    EXPECT_EQ(item.GetActivator()->Activate(nullptr, &item), nullptr);
}
