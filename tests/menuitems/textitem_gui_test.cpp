/*
 * Lists a text item bound to a variable, answers its prompt and checks the value, the variable,
 * the row and the events sent. ShowText builds the row and starts recording events; Enter queues
 * the answer, activates the row and lets idle work finish.
 */
#include "menuitems/textitem.h"

#include "core/stringtoid.h"
#include "tests/menuitems/menupanel.h"

namespace
{
class TextItemTest : public MenuPanelTest
{
protected:
    SyTextMenuItem* ShowText(const wxString& value, int style = 0)
    {
        auto* item = new SyTextMenuItem("Name: %VALUE%", "The name is %VALUE%", "NAME", "Your Name",
                                        "Please type your name", value, style);
        item->SetValidator(new SyTextValidator(&m_variable));
        // Filled before the item is listed: the validator ties the row to this variable, and one
        // still empty could replace the given value.
        m_variable = value;
        ShowInSettings({item});
        RecordEvents(wxEVT_TEXT);
        return item;
    }

    void Enter(SyTextMenuItem* item, const wxString& typed, int button = wxID_OK)
    {
        // Has to come before Activate, which opens the prompt that takes this answer.
        m_answers.Answer(typed, button);
        Activate(item->GetIndexInMenu());
        Idle();
        Idle();
    }

    wxString m_variable;
    TextInputAnswers m_answers;
};
} // namespace

TEST_F(TextItemTest, AnEnteredTextBecomesTheValue)
{
    SyTextMenuItem* item = ShowText("");
    EXPECT_EQ(List()->GetItemText(0), "Name: none");

    Enter(item, "Ada");
    ASSERT_FALSE(Spoken().empty());
    EXPECT_EQ(Spoken().front(), "Activating 1, text, Name: Ada.\n");
    ASSERT_EQ(m_answers.asked.size(), 1u);
    EXPECT_EQ(m_answers.asked[0].caption, "Your Name");
    // The prompt starts from the real value, which is empty, and not from the "none" that the row
    // shows for it.
    EXPECT_EQ(m_answers.asked[0].value, "");
    EXPECT_FALSE(m_answers.asked[0].multiLine);
    EXPECT_EQ(item->GetValue(), "Ada");
    EXPECT_EQ(m_variable, "Ada");
    EXPECT_EQ(List()->GetItemText(0), "Name: Ada");
    EXPECT_EQ(m_panel->GetDescriptionCtrl()->GetValue(), "The name is Ada");
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].id, SyStringToId("NAME"));
    EXPECT_EQ(m_events[0].text, "Ada");
    EXPECT_EQ(m_events[0].object, item);
    EXPECT_EQ(item->GetKind(), "text");
}

TEST_F(TextItemTest, AnUnchangedOrCancelledEntrySendsNothing)
{
    SyTextMenuItem* item = ShowText("Ada");
    Enter(item, "Ada");
    // The typed text differs from the value, so only the cancel button can be what keeps "Ada".
    Enter(item, "Bob", wxID_CANCEL);
    EXPECT_EQ(m_answers.asked.size(), 2u);
    EXPECT_EQ(m_answers.asked[1].value, "Ada");
    EXPECT_EQ(m_variable, "Ada");
    EXPECT_TRUE(m_events.empty());
}

TEST_F(TextItemTest, TheMultiLineStyleAsksForSeveralLines)
{
    SyTextMenuItem* item = ShowText("", SyMenuStyleMultiLine);
    Enter(item, "two\nlines");
    ASSERT_EQ(m_answers.asked.size(), 1u);
    EXPECT_TRUE(m_answers.asked[0].multiLine);
    EXPECT_EQ(m_variable, "two\nlines");
}
