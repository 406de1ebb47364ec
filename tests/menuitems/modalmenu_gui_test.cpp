/*
 * Opens alert and choice menus from inside the activation of a menu row, and checks their rows,
 * the id they answer with and the menu that is listed afterwards. ShowModal() holds up its caller
 * until there is an answer, so the steps that look at the menu and answer it are queued on m_steps
 * before Activate(0) starts the activation. Each step is a condition to wait for and an action to
 * run. The answer travels from the question lambda through AskingActivator into m_answer, which
 * the tests compare after Idle(). What is true only while the question is open is copied into
 * locals inside the step.
 */
#include "menuitems/modalmenu.h"

#include "tests/menuitems/menupanel.h"
#include "tests/support/logcapture.h"

#include <wx/button.h>

namespace
{
// Asks its question when activated and keeps the answer; shows its submenu, if any, after.
class AskingActivator : public SyActivator
{
public:
    using Question = std::function<wxString(SyMenuController*, SyMenuItem*)>;
    // The answer is written through the pointer, so the string must outlive this activator and its
    // clones.
    AskingActivator(Question question, wxString* answer) : m_question(std::move(question)), m_answer(answer) {}

    // A clone gets its own copy of the question but the same answer pointer, so it reports to the
    // same string.
    SyActivator* Clone() const override { return new AskingActivator(m_question, m_answer); }
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override
    {
        *m_answer = m_question(controller, item);
        // Fetched after the question has returned, so the submenu is listed only once the modal
        // menu is over.
        return item->GetSubMenu();
    }

private:
    Question m_question;
    wxString* m_answer;
};

class ModalMenuTest : public MenuPanelTest
{
protected:
    // A home menu whose first row asks the question.
    void ShowAsking(AskingActivator::Question question)
    {
        auto* home = new SyMenu("Home", "");
        m_asking = new SyMenuItem("Ask", "Asks a question", "ASK", new AskingActivator(question, &m_answer));
        home->AddItem(m_asking);
        home->AddItem(new SyMenuItem("Other", "", "OTHER"));
        ShowHome(home);
    }

    // Blocks until a row is chosen and returns that row's id. The button labels differ from the
    // ids on purpose of comparison: "Fine" belongs to OK and "Nope" to NO, so a test can tell a
    // label from an id.
    static wxString Alert(SyMenuController* controller, SyMenuItem* item, int flags, const wxString& defaultId)
    {
        // The alert lives on the stack and ends with this call, so a pointer taken from it in a
        // step must not be followed later.
        SyModalAlertMenu alert(controller, item, "Question", "Is it so?", "Continue", flags, "Fine", "Never mind",
                               "Sure", "Nope", defaultId);
        return alert.ShowModal();
    }

    // Call this from a step while the modal menu is open; once it has ended, Current() is a
    // different menu.
    std::vector<wxString> CurrentIds() const
    {
        std::vector<wxString> ids;
        for (const SyMenuItem* item : Current()->GetItems())
            ids.push_back(item->GetId());
        return ids;
    }

    // The enabled state follows update events, so these are sent through the panel first; without
    // them the button could still show the state from before the menu changed.
    bool HomeButtonEnabled()
    {
        m_panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return m_panel->FindWindow(10005)->IsEnabled();
    }

    // Points to the row made by the latest ShowAsking() call.
    SyMenuItem* m_asking = nullptr;
    wxString m_answer;
};
} // namespace

TEST_F(ModalMenuTest, AnAlertWithoutButtonsIsEndedOnlyByItsItem)
{
    // No flags means no answer rows, so the default id "OK" matches no row and the selection stays
    // on the first one.
    ShowAsking([](SyMenuController* c, SyMenuItem* item) { return Alert(c, item, 0, "OK"); });
    // Both start as true, so the checks for false below also fail if the step never runs.
    bool homeWhileOpen = true;
    bool homeButtonWhileOpen = true;
    wxString announced;
    // Waits for speech as well, because the action takes the last utterance and needs one to
    // exist.
    m_steps.Then([&] { return ShowsMenu("Question") && !Spoken().empty(); },
                 [&] {
                     announced = Spoken().back();
                     // A failed assertion leaves only this lambda; the next step still answers the
                     // alert, so the modal loop ends.
                     ASSERT_EQ(Current()->GetCount(), 1u);
                     const SyMenuItem* main = Current()->GetItem(0);
                     EXPECT_EQ(main->GetId(), "MAINITEM");
                     EXPECT_EQ(main->GetLabel(), "Continue");
                     EXPECT_EQ(main->GetDescription(), "Is it so?");
                     EXPECT_EQ(main->GetStyle() & SyMenuStyleBold, SyMenuStyleBold);
                     homeWhileOpen = m_controller->CanGoHome();
                     homeButtonWhileOpen = HomeButtonEnabled();
                     EXPECT_FALSE(m_controller->GoHome());
                     Escape();
                 });
    // Needs no condition of its own: steps run in order, so this one comes after the Escape, and
    // the alert must still be there.
    m_steps.Then([&] { return true; },
                 [&] {
                     EXPECT_TRUE(ShowsMenu("Question")) << "Escape does nothing without a CANCEL item";
                     ActivateId("MAINITEM");
                 });
    Activate(0);
    Idle();

    EXPECT_TRUE(m_steps.Done());
    EXPECT_EQ(m_answer, "MAINITEM");
    EXPECT_EQ(announced, "Menu Question;\n There is 1 item: \n Item 1, Continue (selected).\n");
    EXPECT_FALSE(homeWhileOpen);
    EXPECT_FALSE(homeButtonWhileOpen);
    EXPECT_EQ(Current(), m_controller->GetHomeMenu());
    // Ending the alert announces the menu underneath again, with the row that asked still
    // selected.
    EXPECT_EQ(SpokenAfterIdle(), "Back to menu Home;\n The selection is 1, Ask.\n");
    EXPECT_TRUE(m_controller->CanGoHome());
    EXPECT_TRUE(HomeButtonEnabled());
    EXPECT_EQ(m_viewManager->GetModalCount(), 0);
}

TEST_F(ModalMenuTest, AnAlertListsEveryAnswerInOrderAndEscapeCancels)
{
    ShowAsking([](SyMenuController* c, SyMenuItem* item) {
        // The rows come in a fixed order, not in the order of the flags: the main item, YES, NO,
        // OK, CANCEL. The default id "NO" is therefore index 2.
        return Alert(c, item, SyAlertMenuYesNo | SyAlertMenuOk | SyAlertMenuCancel, "NO");
    });
    std::vector<wxString> ids;
    std::vector<wxString> labels;
    int selection = -1;
    m_steps.Then([&] { return ShowsMenu("Question"); },
                 [&] {
                     ids = CurrentIds();
                     for (const SyMenuItem* item : Current()->GetItems())
                     {
                         labels.push_back(item->GetLabel() + "|" + item->GetDescription());
                         EXPECT_EQ(item->GetStyle() & SyMenuStyleBold, SyMenuStyleBold) << item->GetId();
                     }
                     selection = Current()->GetSelection();
                     // Here there is a CANCEL row, so Escape ends the alert with that row's id.
                     Escape();
                 });
    Activate(0);
    Idle();

    EXPECT_EQ(ids, (std::vector<wxString>{"MAINITEM", "YES", "NO", "OK", "CANCEL"}));
    EXPECT_EQ(labels, (std::vector<wxString>{"Continue|Is it so?", "Sure|Yes", "Nope|No",
                                             "Fine|Confirm this operation.", "Never mind|Cancel this operation."}));
    EXPECT_EQ(selection, 2) << "the default id";
    EXPECT_EQ(m_answer, "CANCEL");
}

TEST_F(ModalMenuTest, AChoiceMenuPreselectsTheCurrentEntry)
{
    // Neighbouring cases expect different answers (CANCEL, C, CANCEL), so an m_answer left over
    // from the case before cannot pass.
    const struct
    {
        const char* answer; // a row to activate, or empty for Escape
        const char* expected;
    } cases[] = {{"", "CANCEL"}, {"C", "C"}, {"CANCEL", "CANCEL"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        ShowAsking([](SyMenuController* controller, SyMenuItem* item) {
            // The second list gives the row ids, so the current entry "B" is index 1. The CANCEL
            // row is in none of the lists; the menu adds it at the end.
            SyModalChoiceMenu choice(controller, item, "Pick", "Pick one", Strings({"Aa", "Bb", "Cc"}),
                                     Strings({"A", "B", "C"}), Strings({"first", "second", "third"}), "B");
            return choice.ShowModal();
        });
        std::vector<wxString> ids;
        // The starting values of the selection and the style match no expected result, so a step
        // that did not run is noticed.
        int selection = -1;
        int cancelStyle = 0;
        const wxString answer = c.answer;
        m_steps.Then([&] { return ShowsMenu("Pick"); },
                     [&] {
                         ids = CurrentIds();
                         selection = Current()->GetSelection();
                         cancelStyle = Current()->FindItemById("CANCEL")->GetStyle();
                         if (answer.empty())
                             Escape();
                         else
                             ActivateId(answer);
                     });
        Activate(0);
        Idle();

        EXPECT_EQ(ids, (std::vector<wxString>{"A", "B", "C", "CANCEL"}));
        EXPECT_EQ(selection, 1);
        EXPECT_EQ(cancelStyle & SyMenuStyleBold, SyMenuStyleBold);
        EXPECT_EQ(m_answer, c.expected);
        EXPECT_TRUE(ShowsMenu("Home"));
    }
}

TEST_F(ModalMenuTest, WithoutControllerItReturnsAtOnceAndShowsNothing)
{
    ShowHome(new SyMenu("Home", ""));
    // With no controller there is nowhere to list the menu. No step is queued, so a modal loop
    // started here would have nobody to answer it.
    SyModalAlertMenu alert(nullptr, nullptr, "Question", "Is it so?", "Continue", 0, "OK", "Cancel", "Yes", "No",
                           "OK");
    EXPECT_EQ(alert.ShowModal(), "");
    EXPECT_TRUE(ShowsMenu("Home"));
    EXPECT_EQ(m_viewManager->GetModalCount(), 0);
}

// A static item that already has a submenu asks first: the modal menu is listed without
// being linked below it, and nothing is warned.
TEST_F(ModalMenuTest, AModalMenuIsNeverLinkedBelowTheCurrentItem)
{
    ShowAsking([](SyMenuController* c, SyMenuItem* item) { return Alert(c, item, 0, "OK"); });
    auto* submenu = new SyMenu("Sub", "");
    submenu->AddItem(new SyGoUpMenuItem);
    // Set before the activation, so the item's link is already taken when the alert is listed.
    m_asking->SetSubMenu(submenu);
    // Capture starts after the setup and spans the whole activation, so a warning from listing
    // either menu would be seen.
    ScopedLogCapture log;
    SyMenu* alertMenu = nullptr;
    m_steps.Then([&] { return ShowsMenu("Question"); },
                 [&] {
                     alertMenu = Current();
                     EXPECT_EQ(alertMenu->GetParentItem(), nullptr);
                     EXPECT_EQ(m_asking->GetSubMenu(), submenu);
                     ActivateId("MAINITEM");
                 });
    Activate(0);
    Idle();

    // Shows that the step ran. The pointer is only tested, not followed, because the alert has
    // ended.
    EXPECT_TRUE(alertMenu);
    // The text after the check is evaluated only on failure, so front() is not reached with an
    // empty list.
    EXPECT_TRUE(log->Messages().empty()) << log->Messages().front();
    EXPECT_EQ(Current(), submenu) << "the activator's own submenu follows the answer";
    EXPECT_EQ(m_asking->GetSubMenu(), submenu);
}

// A menu listed without being linked (a static item had another submenu) is listed again
// when the modal menu ends, still linked to nothing: not below the alert's item, which goes.
TEST_F(ModalMenuTest, AnUnlinkedMenuComesBackUnlinked)
{
    auto* home = new SyMenu("Home", "");
    auto* holder = new SyMenuItem("Holder", "", "HOLDER");
    // Occupies the holder's link, which is what keeps the menu below from being linked to it.
    holder->SetSubMenu(new SyMenu("Own", ""));
    home->AddItem(holder);
    ShowHome(home);
    // Linked to no item, so the test itself owns this menu and must keep it alive while it is
    // listed.
    auto unlinked = std::make_unique<SyMenu>("Loose", "");
    unlinked->AddItem(new SyMenuItem("Ask", "", "ASK", new AskingActivator([](SyMenuController* c, SyMenuItem* item) {
                                         return Alert(c, item, 0, "OK");
                                     }, &m_answer)));
    {
        // The warning is expected here, and the capture closes before the question is asked.
        ScopedLogCapture log;
        m_controller->ShowMenu(unlinked.get(), holder, nullptr, SyShowMenuReasonDescend);
        EXPECT_TRUE(log->Contains("could not be linked"));
    }
    m_steps.Then([&] { return ShowsMenu("Question"); }, [&] { ActivateId("MAINITEM"); });
    Activate(0);
    Idle();

    EXPECT_EQ(m_answer, "MAINITEM");
    EXPECT_EQ(Current(), unlinked.get());
    EXPECT_EQ(unlinked->GetParentItem(), nullptr);
    EXPECT_EQ(unlinked->GetCount(), 1u);
    // Takes the loose menu off the panel before the unique_ptr deletes it at the end of the test.
    m_controller->ShowHomeMenu(home);
}

// The activation that runs a modal menu may still use a menu it replaced just before: the
// idle passes inside the modal loop leave it alone; the pass that ran the activation deletes
// it once the activation is over.
TEST_F(ModalMenuTest, MenusReplacedBeforeTheQuestionOutliveIt)
{
    SyMenu* replaced = nullptr;
    ShowAsking([&](SyMenuController* c, SyMenuItem* item) {
        replaced = new SyMenu("Replaced", "");
        ScheduleMenuDeletion(replaced);
        const wxString answer = Alert(c, item, 0, "OK");
        // Reads the title after the modal loop has ended; this would touch freed memory if an idle
        // pass inside the loop had deleted the menu.
        return answer + "|" + replaced->GetTitle();
    });
    bool pendingInside = false;
    int passes = 0;
    // The counter rises only while the question is listed, as && stops early otherwise.
    // Evaluations one to three fail and the fourth passes (4 > 3), so the loop has gone round
    // several times before the answer.
    m_steps.Then([&] { return ShowsMenu("Question") && ++passes > 3; },
                 [&] {
                     pendingInside = IsMenuDeletionPending(replaced);
                     ActivateId("MAINITEM");
                 });
    Activate(0);
    Idle();

    EXPECT_TRUE(pendingInside);
    EXPECT_EQ(m_answer, "MAINITEM|Replaced");
    EXPECT_FALSE(IsMenuDeletionPending(replaced));
}
