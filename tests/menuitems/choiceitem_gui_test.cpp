/*
 * Exercises the menu item that lets the user pick one of several values, first as a bare object
 * and then inside a shown settings menu. In the menu tests, activating the row opens a second,
 * modal menu, and a step queued beforehand in m_steps answers it. The results are then read from
 * the item, the bound variable, the recorded wxEVT_CHOICE events and the visible row.
 */
#include "menuitems/choiceitem.h"

#include "core/stringtoid.h"
#include "tests/menuitems/menupanel.h"

#include <wx/uiaction.h>

namespace
{
// Builds the item with labels Aa, Bb, Cc and ids A, B, C, so a test can tell which of the two a
// result came from. The default selection 1 is Bb.
SyChoiceMenuItem* NewChoice(const wxString& id, int selection = 1)
{
    return new SyChoiceMenuItem("Value: %VALUE%", "Chooses %VALUE%", id, Strings({"Aa", "Bb", "Cc"}),
                                Strings({"A", "B", "C"}), Strings({"first", "second", "third"}), selection);
}

class ChoiceItemTest : public MenuPanelTest
{
protected:
    // The choice row in a settings menu, bound to m_variable, its events recorded.
    SyChoiceMenuItem* ShowChoice(const wxString& id)
    {
        SyChoiceMenuItem* choice = NewChoice(id);
        // Matches the item's default selection, so variable and item agree before a test changes
        // anything.
        m_variable = "Bb";
        choice->SetValidator(new SyChoiceValidator(&m_variable));
        ShowInSettings({choice});
        // Recording starts once the menu is up, so the lists in m_events hold what the test itself
        // causes.
        RecordEvents(wxEVT_CHOICE);
        return choice;
    }

    // Activates the choice row, then answers the modal menu with the row of that id (Escape
    // when empty); returns the modal menu's title, description and selected id.
    wxString Choose(SyMenuItem* choice, const wxString& answer)
    {
        wxString seen;
        // The answer is queued before the row is activated, because the modal menu must find it
        // waiting. Title, description and selection are read first, since answering closes that
        // menu. The lambdas hold references to locals of this method, so the step has to run
        // before it returns, which Done() confirms.
        m_steps.Then([&] { return ShowsMenu("Choice"); },
                     [&] {
                         seen = Current()->GetTitle() + "|" + Current()->GetDescription() + "|" +
                                Current()->GetSelectedItem()->GetId();
                         if (answer.empty())
                             Escape();
                         else
                             ActivateId(answer);
                     });
        Activate(choice->GetIndexInMenu());
        Idle();
        EXPECT_TRUE(m_steps.Done());
        return seen;
    }

    wxString m_variable;
};
} // namespace

TEST(ChoiceItem, TemplatesShowTheSelectedLabelOrNone)
{
    // A selection outside 0 to 2 shows as "none", whether it is -1 or 3, one past the last entry.
    // Every %VALUE% in a template is replaced, not just the first.
    const struct
    {
        int selection;
        const char* labelTemplate;
        const char* expected;
    } cases[] = {{1, "Value: %VALUE%", "Value: Bb"},
                 {-1, "Value: %VALUE%", "Value: none"},
                 {3, "Value: %VALUE%", "Value: none"},
                 {0, "%VALUE% and %VALUE%", "Aa and Aa"}};
    for (const auto& c : cases)
    {
        std::unique_ptr<SyChoiceMenuItem> item(NewChoice("PICK", c.selection));
        EXPECT_EQ(item->ExpandTemplate(c.labelTemplate, true), c.expected) << c.selection;
    }
}

TEST(ChoiceItem, SelectionByLabelOrIdFindsTheFirstExactMatch)
{
    std::unique_ptr<SyChoiceMenuItem> item(NewChoice("PICK"));
    wxString variable;
    item->SetValidator(new SyChoiceValidator(&variable));
    // A label that is not found returns -1 and leaves the old selection, 1, in place; a match
    // returns its index.
    EXPECT_EQ(item->SetSelectionByLabel("aa"), -1) << "labels compare case-sensitively";
    EXPECT_EQ(item->GetSelection(), 1);
    EXPECT_EQ(item->SetSelectionById("C"), 2);
    EXPECT_EQ(item->GetSelectedLabel(), "Cc");

    // The selection was changed before cloning, so "C" shows that the clone takes the current
    // state. It gets an activator and a validator that name it as their owner, yet its validator
    // still points to the same variable as the original's.
    std::unique_ptr<SyMenuItem> clone(item->Clone());
    auto* copied = wxDynamicCast(clone.get(), SyChoiceMenuItem);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->GetSelectedId(), "C");
    EXPECT_TRUE(wxDynamicCast(copied->GetActivator(), SyChoiceActivator));
    EXPECT_EQ(copied->GetActivator()->GetOwnerItem(), copied);
    auto* validator = wxDynamicCast(copied->GetValidator(), SyChoiceValidator);
    ASSERT_TRUE(validator);
    EXPECT_EQ(validator->GetVariable(), &variable);
    EXPECT_EQ(validator->GetOwnerItem(), copied);
    EXPECT_EQ(copied->GetKind(), "choice");
    EXPECT_TRUE(copied->IsDynamic());
}

TEST_F(ChoiceItemTest, PickingAnEntryWritesTheVariableAndSendsOneEvent)
{
    SyChoiceMenuItem* choice = ShowChoice("PICK");

    // The menu opens with the current entry, B, selected. Picking C stores the label "Cc" in the
    // variable, not the id, and the event carries the index 2 along with that label.
    EXPECT_EQ(Choose(choice, "C"), "Choice|Please choose a value from this list.|B");
    EXPECT_EQ(m_variable, "Cc");
    EXPECT_EQ(choice->GetLabel(), "Value: Cc");
    EXPECT_EQ(choice->GetDescription(), "Chooses Cc");
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].id, SyStringToId("PICK"));
    EXPECT_EQ(m_events[0].integer, 2);
    EXPECT_EQ(m_events[0].text, "Cc");
    EXPECT_EQ(m_events[0].object, choice);
    EXPECT_TRUE(ShowsMenu("Settings"));
    EXPECT_EQ(List()->GetItemText(0), "Value: Cc");
    EXPECT_EQ(SpokenAfterIdle(), "Back to menu Settings;\n The selection is 1, choice, Value: Cc.\n");
}

TEST_F(ChoiceItemTest, CancellingChangesNothing)
{
    SyChoiceMenuItem* choice = ShowChoice("PICK");

    // Tries both ways out, Escape and the menu's own CANCEL row, and neither may touch the
    // variable, the selection or the event list.
    Choose(choice, "");
    Choose(choice, "CANCEL");
    EXPECT_EQ(m_variable, "Bb");
    EXPECT_EQ(choice->GetSelection(), 1);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(ChoiceItemTest, AnItemWithoutIdChangesButSendsNoEvent)
{
    SyChoiceMenuItem* choice = ShowChoice("");

    // Without an id the choice still reaches the variable and the visible row; only the event is
    // left out.
    Choose(choice, "A");
    EXPECT_EQ(m_variable, "Aa");
    EXPECT_EQ(List()->GetItemText(0), "Value: Aa");
    EXPECT_TRUE(m_events.empty());
}

TEST_F(ChoiceItemTest, TwoEntriesWithOneIdSelectTheFirst)
{
    auto* choice = new SyChoiceMenuItem("Value: %VALUE%", "", "PICK", Strings({"One", "Two"}), Strings({"X", "X"}),
                                        Strings({"", ""}), -1);
    ShowInSettings({choice});
    RecordEvents(wxEVT_CHOICE);

    // Activates the second row, "Two", but the choice is resolved through its id X, whose first
    // match is index 0, so "One" is selected. Starting from -1 shows that the selection really was
    // set.
    m_steps.Then([&] { return ShowsMenu("Choice"); }, [&] { Activate(1); });
    Activate(0);
    Idle();
    EXPECT_EQ(choice->GetSelection(), 0);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].text, "One");
}

// Enter on the row, Down and Enter in the choice menu: real keys through the list.
TEST_F(ChoiceItemTest, KeysChooseThroughTheList)
{
    SyChoiceMenuItem* choice = NewChoice("PICK");
    ShowInSettings({choice});
    RecordEvents(wxEVT_CHOICE);
    m_frame->Raise();
    List()->SetFocus();
    // Simulated keys go to whichever window has the focus, so the test must not press any before
    // the list has it.
    ASSERT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == List(); }));

    wxUIActionSimulator keys;
    // Waits for the focus as well as the menu, or Down could arrive before the list can take it.
    // The menu opens on index 1, so one Down reaches Cc at index 2.
    m_steps.Then([&] { return ShowsMenu("Choice") && wxWindow::FindFocus() == List(); },
                 [&] {
                     keys.Char(WXK_DOWN);
                     keys.Char(WXK_RETURN);
                 });
    keys.Char(WXK_RETURN);
    // Waits for the event and for the return to the settings menu, since the keys are handled only
    // as the event loop runs.
    EXPECT_TRUE(RunLoopUntil([&] { return !m_events.empty() && ShowsMenu("Settings"); }));
    EXPECT_EQ(choice->GetSelectedLabel(), "Cc");
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].integer, 2);
}
