/*
 * Checks that a toggle item's label, its bound variable and the events it sends follow its state.
 * Activating the row flips all three, while a change made to the variable by the program shows
 * when the menu is listed again.
 */
#include "menuitems/toggleitem.h"

#include "core/stringtoid.h"
#include "tests/menuitems/menupanel.h"

TEST(ToggleItem, StartsWithTheLabelOfItsState)
{
    SyToggleMenuItem on("Speech off", "Speech on", "", "SPEECH", true);
    EXPECT_EQ(on.GetLabel(), "Speech on");
    EXPECT_EQ(on.GetKind(), "toggle");
    EXPECT_FALSE(on.IsDynamic());
    std::unique_ptr<SyMenuItem> clone(on.Clone());
    ASSERT_TRUE(wxDynamicCast(clone.get(), SyToggleMenuItem));
    // The cast needs no check of its own, as the assertion above has already established the type.
    EXPECT_TRUE(static_cast<SyToggleMenuItem*>(clone.get())->GetToggleValue());
    EXPECT_EQ(SyToggleMenuItem("Speech off", "Speech on", "", "SPEECH", false).GetLabel(), "Speech off");
}

TEST_F(MenuPanelTest, AToggleFlipsAndIsAnnouncedOnceWithItsNewLabel)
{
    bool variable = false;
    auto* toggle = new SyToggleMenuItem("Speech off", "Speech on", "Switches speech", "SPEECH", false);
    toggle->SetValidator(new SyToggleValidator(&variable));
    ShowInSettings({toggle});
    RecordEvents(wxEVT_CHECKBOX);

    Activate(0);
    // Names the new state, so the flip has to come before the announcement.
    EXPECT_EQ(SpokenAfterIdle(), "Activating 1, toggle, Speech on.\n");
    EXPECT_EQ(Spoken().size(), 1u);
    EXPECT_TRUE(variable);
    EXPECT_EQ(List()->GetItemText(0), "Speech on");

    Activate(0);
    Idle();
    EXPECT_FALSE(variable);
    EXPECT_EQ(List()->GetItemText(0), "Speech off");
    ASSERT_EQ(m_events.size(), 2u);
    // The event carries the state after the flip: 1 for on, then 0 for off.
    EXPECT_EQ(m_events[0].integer, 1);
    EXPECT_EQ(m_events[1].integer, 0);
    EXPECT_EQ(m_events[0].id, SyStringToId("SPEECH"));
    EXPECT_EQ(m_events[0].object, toggle);
}

TEST_F(MenuPanelTest, AToggleShowsAVariableTheProgramChangedWhenListedAgain)
{
    bool variable = false;
    auto* toggle = new SyToggleMenuItem("Speech off", "Speech on", "", "SPEECH", false);
    toggle->SetValidator(new SyToggleValidator(&variable));
    ShowInSettings({toggle});

    variable = true;
    // Leaving and entering the menu lists the item afresh, which lets the validator bring the
    // changed variable into the row.
    EXPECT_TRUE(m_controller->GoUp());
    m_controller->ActivateItem(m_settings);
    EXPECT_EQ(List()->GetItemText(0), "Speech on");
}
