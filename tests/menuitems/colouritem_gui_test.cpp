/*
 * Checks the colour menu item against the wx colour database, both on its own and inside a shown
 * menu. The plain tests build items through NewColour and read back labels, ids and the selected
 * row. The fixture tests bind an item to a local variable through SyColourValidator, list it under
 * Settings and drive its "Choice" menu with Pick. A pick has to reach the variable, the row's text
 * and a wxEVT_CHOICE event together.
 */
#include "menuitems/colouritem.h"

#include "tests/menuitems/menupanel.h"

#include <wx/gdicmn.h>

namespace
{
SyColourMenuItem* NewColour(const wxColour& colour)
{
    return new SyColourMenuItem("Text colour: %VALUE%", "", "TEXTCOLOUR", colour);
}

class ColourItemTest : public MenuPanelTest
{
protected:
    // The step is queued before the row is activated because Idle opens the choice menu and
    // returns only when that modal menu closes; the timer answers it meanwhile. Done then shows
    // that the menu came up and was answered.
    void Pick(SyColourMenuItem* item, const wxString& id)
    {
        m_steps.Then([&] { return ShowsMenu("Choice"); }, [&] { ActivateId(id); });
        Activate(item->GetIndexInMenu());
        Idle();
        EXPECT_TRUE(m_steps.Done());
    }
};
} // namespace

TEST(ColourItem, DefaultThenSeventyColoursTheDatabaseKnows)
{
    std::unique_ptr<SyColourMenuItem> item(NewColour(wxColour()));
    ASSERT_EQ(item->GetLabels().size(), 71u);
    EXPECT_EQ(item->GetLabels()[0], "Default");
    EXPECT_EQ(item->GetIds()[0], "DEFAULT");
    EXPECT_EQ(item->GetDescriptions()[0], "Select colour Default.");
    EXPECT_EQ(item->GetLabels()[4], "Blue violet");
    EXPECT_EQ(item->GetIds()[4], "BLUE VIOLET");
    EXPECT_EQ(item->GetDescriptions()[4], "Select colour Blue violet.");
    EXPECT_EQ(item->GetLabels()[70], "Yellow green");
    // Starts at 1 because row 0, "DEFAULT", stands for an unset colour.
    for (size_t i = 1; i < item->GetIds().size(); ++i)
    {
        const wxColour colour = wxTheColourDatabase->Find(item->GetIds()[i]);
        ASSERT_TRUE(colour.IsOk()) << item->GetIds()[i];
        // Each colour is listed under the name the database gives it back.
        std::unique_ptr<SyColourMenuItem> named(NewColour(colour));
        EXPECT_EQ(named->GetSelection(), static_cast<int>(i)) << item->GetIds()[i];
    }
    EXPECT_EQ(item->GetSelection(), 0);
    EXPECT_EQ(item->GetKind(), "choice");
}

TEST(ColourItem, TheDatabaseDecidesBetweenSimilarNames)
{
    // wx 3.2 gives "LIGHT MAGENTA" a value of its own.
    const struct
    {
        wxColour colour;
        const char* label;
    } cases[] = {{wxColour(255, 119, 255), "Light magenta"},
                 {wxColour(255, 0, 255), "Magenta"},
                 {wxColour(0, 0, 255), "Blue"},
                 {wxColour(1, 2, 3), "Default"},
                 {wxColour(), "Default"}};
    for (const auto& c : cases)
    {
        std::unique_ptr<SyColourMenuItem> item(NewColour(c.colour));
        EXPECT_EQ(item->GetSelectedLabel(), c.label);
        EXPECT_EQ(item->ExpandTemplate("%VALUE%", true), c.label);
    }
}

TEST_F(ColourItemTest, AnUnnamedColourShowsDefaultAndStaysUntilPicked)
{
    wxColour variable(1, 2, 3);
    // The item starts red while the variable holds (1, 2, 3); the checks below show that the
    // validator's value replaces the constructor's.
    SyColourMenuItem* item = NewColour(*wxRED);
    item->SetValidator(new SyColourValidator(&variable));
    ShowInSettings({item});
    RecordEvents(wxEVT_CHOICE);
    Idle();

    EXPECT_EQ(item->GetLabel(), "Text colour: Default");
    EXPECT_EQ(variable, wxColour(1, 2, 3));
    EXPECT_EQ(item->GetColour(), wxColour(1, 2, 3));

    Pick(item, "BLUE VIOLET");
    EXPECT_EQ(variable, wxTheColourDatabase->Find("BLUE VIOLET"));
    EXPECT_EQ(List()->GetItemText(0), "Text colour: Blue violet");

    Pick(item, "DEFAULT");
    EXPECT_FALSE(variable.IsOk()) << "Default is an unset colour";
    EXPECT_EQ(List()->GetItemText(0), "Text colour: Default");
    // Two picks, two events: filling the item from the variable sent none. The integer is the row
    // index, so 4 is the "Blue violet" row.
    ASSERT_EQ(m_events.size(), 2u);
    EXPECT_EQ(m_events[0].integer, 4);
    EXPECT_EQ(m_events[0].text, "Blue violet");
    EXPECT_EQ(m_events[1].integer, 0);
    EXPECT_EQ(m_events[1].text, "Default");
}

TEST_F(ColourItemTest, CancellingKeepsTheColour)
{
    wxColour variable = *wxBLUE;
    SyColourMenuItem* item = NewColour(*wxBLUE);
    item->SetValidator(new SyColourValidator(&variable));
    ShowInSettings({item});
    RecordEvents(wxEVT_CHOICE);

    Pick(item, "CANCEL");
    EXPECT_EQ(variable, *wxBLUE);
    EXPECT_TRUE(m_events.empty());

    std::unique_ptr<SyMenuItem> clone(item->Clone());
    // The class is checked first because the static_cast below would not notice a plain
    // SyMenuItem.
    ASSERT_TRUE(wxDynamicCast(clone.get(), SyColourMenuItem));
    EXPECT_EQ(static_cast<SyColourMenuItem*>(clone.get())->GetColour(), *wxBLUE);
}
