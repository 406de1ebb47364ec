/*
 * Drives a numeric menu item through its submenu of decrease, increase and enter-number rows, and
 * checks its value, the bound variable, the events sent and the texts listed. OpenRange() builds
 * the item and opens the submenu, and Press() activates one row and answers the alert that a
 * refused number brings up. An accepted change shows in the item, in m_variable through the
 * validator, and as one spin event in m_events. A refused one leaves all three as they were. Two
 * tests work without the panel, on number parsing and template expansion.
 */
#include "menuitems/rangeitem.h"

#include "core/stringtoid.h"
#include "tests/menuitems/menupanel.h"

#include <wx/spinctrl.h>

namespace
{
class RangeItemTest : public MenuPanelTest
{
protected:
    // A settings menu with the volume row, opened into its range submenu.
    void OpenRange(int minimum, int maximum, int value)
    {
        // In the label, %VALUE% is the placeholder and the last % is plain text, so 99 reads
        // "Volume: 99%".
        m_range = new SyRangeMenuItem("Volume: %VALUE%%", "Between %MINVALUE% and %MAXVALUE%", "VOLUME", minimum,
                                      maximum, value);
        m_range->SetValidator(new SyRangeValidator(&m_variable));
        // Set before the menu is shown, because a transfer overwrites the item's value with the
        // variable's. When a test calls this in a loop, the variable still holds the last case's
        // number, such as 12.
        m_variable = value;
        ShowInSettings({m_range});
        RecordEvents(wxEVT_SPINCTRL);
        Activate(0);
        Idle();
        // On failure this leaves only the helper; the calling test goes on.
        ASSERT_TRUE(ShowsMenu("Range"));
    }

    // Activates a row of the range submenu; an alert, if one comes, is answered and its
    // message kept.
    void Press(const wxString& id)
    {
        // Emptied first, so an empty message afterwards means this press brought no alert.
        m_alert.clear();
        m_steps.Then([&] { return ShowsMenu("Incorrect range value"); },
                     [&] {
                         // Read before the answer, which ends the alert and brings back another
                         // menu.
                         m_alert = Current()->GetDescription();
                         ActivateId("MAINITEM");
                     });
        ActivateId(id);
        Idle();
        // Drops the step if no alert came. Left in the queue, it would answer the alert of a later
        // press.
        m_steps.Clear();
        Idle();
    }

    // Reads the list control and not the menu items, so the texts have their placeholders filled
    // in.
    std::vector<wxString> RowTexts() const
    {
        std::vector<wxString> rows;
        for (long row = 0; row < List()->GetItemCount(); ++row)
            rows.push_back(List()->GetItemText(row));
        return rows;
    }

    SyRangeMenuItem* m_range = nullptr;
    int m_variable = 0;
    wxString m_alert;
    TextInputAnswers m_answers;
};
} // namespace

TEST(RangeItem, TypedNumbersAreReadLikeTheCLibraryReadsThem)
{
    // Leading blanks and trailing text are dropped: " 12x" gives 12 and is shown as "12", and "+7"
    // is shown as "7". Letters alone read as 0 and count as a success. A number too large for a
    // long fails but keeps its digits, so that a message can quote them.
    const struct
    {
        const char* text;
        long value;
        bool fits;
        const char* shown;
    } cases[] = {{"12", 12, true, "12"},
                 {" 12x", 12, true, "12"},
                 {"abc", 0, true, "0"},
                 {"", 0, true, "0"},
                 {"-5", -5, true, "-5"},
                 {"+7", 7, true, "7"},
                 {"99999999999999999999", 0, false, "99999999999999999999"},
                 {" -99999999999999999999 and more", 0, false, "-99999999999999999999"}};
    for (const auto& c : cases)
    {
        long value = 0;
        wxString shown;
        EXPECT_EQ(ParseRangeNumber(c.text, &value, &shown), c.fits) << c.text;
        // After an overflow only the digits are checked, not the value.
        if (c.fits)
            EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(shown, c.shown) << c.text;
    }
}

TEST(RangeItem, TemplatesShowValueAndLimits)
{
    SyRangeMenuItem item("%VALUE% of %MINVALUE%..%MAXVALUE%", "", "R", -3, 10, 5);
    EXPECT_EQ(item.ExpandTemplate(item.GetLabel(), true), "5 of -3..10");
    EXPECT_EQ(item.GetKind(), "range");
    EXPECT_TRUE(item.IsDynamic());

    // Lies outside -3 to 10, yet the transfer through the validator takes it over unchanged; the
    // limits apply to stepping and typing.
    int variable = 500;
    item.SetValidator(new SyRangeValidator(&variable));
    item.TransferDataToMenu(false);
    EXPECT_EQ(item.GetValue(), 500) << "the item itself does not clamp";
}

TEST_F(RangeItemTest, TheSubmenuStepsWithinTheLimits)
{
    // Starts at the maximum, so the first increase would make 101 and must be refused.
    OpenRange(0, 100, 100);
    EXPECT_EQ(Current()->GetDescription(), "Increase or decrease the value, or enter a value between 0 and 100.");
    EXPECT_EQ(RowTexts(), (std::vector<wxString>{"Decrease (100)", "Increase (100)", "Enter number (100)", "Go Up"}));
    EXPECT_EQ(Current()->FindItemById("ENTERTEXT")->GetDescription(),
              "Enter a number between 0 and 100. The current value  is 100.");
    EXPECT_EQ(Current()->GetItem(0)->GetStyle() & SyMenuStyleBold, SyMenuStyleBold);
    EXPECT_EQ(m_range->GetSubMenu(), Current());

    Press("INCREMENT");
    EXPECT_EQ(m_range->GetValue(), 100);
    EXPECT_TRUE(m_events.empty()) << "nothing beyond the maximum";

    // Drops earlier speech, so front() below is what the decrease itself says.
    RecordedSpeech::Clear();
    Press("DECREMENT");
    ASSERT_FALSE(Spoken().empty());
    EXPECT_EQ(Spoken().front(), "Activating 1, Decrease (99).\n") << "the new value is heard";
    EXPECT_EQ(m_range->GetValue(), 99);
    EXPECT_EQ(m_variable, 99);
    // Exactly one event for both presses: the refused increase sent none.
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].id, SyStringToId("VOLUME"));
    EXPECT_EQ(m_events[0].integer, 99);
    // The event comes from the range item, not from the submenu row that was activated.
    EXPECT_EQ(m_events[0].object, m_range);
    EXPECT_EQ(m_events[0].className, "wxSpinEvent");
    // The other rows show the new value too, without the submenu being opened again.
    EXPECT_EQ(RowTexts()[1], "Increase (99)");
    EXPECT_TRUE(m_controller->GoUp());
    EXPECT_EQ(List()->GetItemText(0), "Volume: 99%");
}

TEST_F(RangeItemTest, ANumberIsTypedAndCheckedAgainstTheLimits)
{
    // Every case starts from 50. Typing 50 changes nothing and sends no event; "abc" reads as 0,
    // which is within 0 to 100, so it is accepted and sent. A number outside the limits, or too
    // large to read, leaves 50 in place and raises the alert with the typed digits.
    const struct
    {
        const char* typed;
        int button;
        int value;     // afterwards
        bool sent;     // one event with the value
        const char* alert;
    } cases[] = {
        {"50", wxID_OK, 50, false, ""},
        {"70", wxID_CANCEL, 50, false, ""},
        {" 12x", wxID_OK, 12, true, ""},
        {"abc", wxID_OK, 0, true, ""},
        {"200", wxID_OK, 50, false, "Sorry, 200 was not within 0 and 100. Select this item to continue."},
        {"-1", wxID_OK, 50, false, "Sorry, -1 was not within 0 and 100. Select this item to continue."},
        {"99999999999999999999", wxID_OK, 50, false,
         "Sorry, 99999999999999999999 was not within 0 and 100. Select this item to continue."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        OpenRange(0, 100, 50);
        m_events.clear();
        m_answers.asked.clear();
        // Queued before the press, because the text dialog opens during the activation.
        m_answers.Answer(c.typed, c.button);
        Press("ENTERTEXT");

        ASSERT_EQ(m_answers.asked.size(), 1u);
        EXPECT_EQ(m_answers.asked[0].caption, "Numeric Input");
        EXPECT_EQ(m_answers.asked[0].value, "50");
        EXPECT_EQ(m_range->GetValue(), c.value);
        EXPECT_EQ(m_variable, c.value);
        EXPECT_EQ(m_events.size(), c.sent ? 1u : 0u);
        if (c.sent && !m_events.empty())
            EXPECT_EQ(m_events[0].integer, c.value);
        EXPECT_EQ(m_alert, c.alert);
        EXPECT_TRUE(ShowsMenu("Range")) << "the alert returns to the range menu";
    }
}

// The same letters that are accepted with a minimum of 0 are refused here, since 0 is below 5.
TEST_F(RangeItemTest, LettersReadAsZeroOutsideTheLimitsAreRefused)
{
    OpenRange(5, 10, 7);
    m_answers.Answer("abc");
    Press("ENTERTEXT");
    EXPECT_EQ(m_alert, "Sorry, 0 was not within 5 and 10. Select this item to continue.");
    EXPECT_EQ(m_range->GetValue(), 7);
}

TEST_F(RangeItemTest, AMinimumAboveTheMaximumRefusesEverything)
{
    // No number is both at least 10 and at most 0, so 6, 4 and 7 are all refused. The starting 5
    // is kept although it is outside too.
    OpenRange(10, 0, 5);
    Press("INCREMENT");
    Press("DECREMENT");
    m_answers.Answer("7");
    Press("ENTERTEXT");
    EXPECT_EQ(m_range->GetValue(), 5);
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(m_alert, "Sorry, 7 was not within 10 and 0. Select this item to continue.");
}

TEST_F(RangeItemTest, EachActivationBuildsAFreshSubmenu)
{
    OpenRange(0, 10, 3);
    // Kept only to compare addresses; it is not followed after the submenu has been replaced.
    SyMenu* first = Current();
    EXPECT_TRUE(m_controller->GoUp());
    Activate(0);
    Idle();
    EXPECT_TRUE(ShowsMenu("Range"));
    EXPECT_NE(Current(), first);
    EXPECT_EQ(m_range->GetSubMenu(), Current());
}
