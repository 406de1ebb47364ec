/*
 * Drives the menu controller, its list and the speech queue together in a real frame, and compares
 * the exact text that reaches a recording speech engine. The fixture shows a home menu with a
 * static submenu and a dynamic item; the tests then send list events, key strokes or direct
 * controller calls. Activating a row takes two steps: the list event only records it, and the next
 * idle pass activates it and flushes the speech. That is why Idle() stands between an action and
 * the check of the menu or of Spoken(). The recorder has to be installed before the view manager
 * is made and removed after it is gone.
 */
#include "core/containerctrl.h"
#include "core/activator.h"
#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/menuitem.h"
#include "core/menulistctrl.h"
#include "core/viewmanager.h"
#include "tests/support/eventloop.h"
#include "tests/support/logcapture.h"
#include "tests/support/menupanelframe.h"
#include "tests/support/recordingengine.h"
#include "tests/support/wxprint.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

namespace
{
// A menu that counts how many of its kind are alive.
class CountedMenu : public SyMenu
{
public:
    explicit CountedMenu(const wxString& title) : SyMenu(title, "") { ++alive; }
    ~CountedMenu() override { --alive; }
    // Goes up in the constructor and down in the destructor, so it shows whether replaced menus
    // were really deleted.
    static int alive;
};
int CountedMenu::alive = 0;

// Builds a fresh submenu on every activation.
class DynamicActivator : public SyActivator
{
public:
    SyActivator* Clone() const override { return new DynamicActivator; }
    SyMenu* Activate(SyMenuController*, SyMenuItem*) override
    {
        auto* menu = new CountedMenu("Fresh");
        menu->AddItem(new SyMenuItem("Leaf", "", "LEAF"));
        menu->AddItem(new SyGoUpMenuItem);
        ++builds;
        return menu;
    }
    // Static, so the count is the same whichever clone is activated. It outlives a test, so a test
    // that reads it sets it to 0 first.
    static int builds;
};
int DynamicActivator::builds = 0;

// Builds a new menu on every activation of a static item: the second one cannot be linked.
class RebuildingActivator : public SyActivator
{
public:
    SyActivator* Clone() const override { return new RebuildingActivator; }
    SyMenu* Activate(SyMenuController*, SyMenuItem*) override
    {
        auto* menu = new SyMenu("Built", "");
        // Deeper has a submenu of its own, so that a test can go one level below the built menu
        // and come up into it again.
        auto* deeper = new SyMenuItem("Deeper", "", "DEEPER");
        auto* sub = new SyMenu("Sub", "");
        sub->AddItem(new SyMenuItem("Leaf", "", "LEAF"));
        deeper->SetSubMenu(sub);
        menu->AddItem(deeper);
        return menu;
    }
};

// Counts its activations and stays in the menu, as the answers of a modal menu do.
class AnswerActivator : public SyActivator
{
public:
    explicit AnswerActivator(int& activations) : m_activations(activations) {}
    SyActivator* Clone() const override { return new AnswerActivator(m_activations); }
    SyMenu* Activate(SyMenuController*, SyMenuItem*) override
    {
        ++m_activations;
        // Without a menu to show, the controller stays where it is, and the question remains
        // current until the test ends it.
        return nullptr;
    }

private:
    // A reference, so that a clone adds to the same counter as its original. The counter has to
    // outlive the activator.
    int& m_activations;
};

// Notes each time the home view is shown.
class CountingViewManager : public SyViewManager
{
public:
    bool ShowHomeView() override
    {
        ++homeViews;
        // Passes on to the real method, so the count is the only difference from a plain view
        // manager.
        return SyViewManager::ShowHomeView();
    }
    int homeViews = 0;
};

// A frame with the menu panel wired as the main frame wires it, speaking into the recorder.
class SpokenMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the view manager, so that the channels it opens speak into the recorder.
        RecordedSpeech::Install();
        m_viewManager = std::make_unique<CountingViewManager>();
        m_viewManager->GetSpeech().GetPolicy().enabled = true;

        const MenuPanelFrame wired = CreateMenuPanelFrame(*m_viewManager, "Spoken menu");
        m_frame = wired.frame;
        m_panel = wired.panel;
        m_controller = wired.controller;

        m_home = new SyMenu("Home", "The home menu");
        // Rows are counted from 0 in the tests but spoken from 1: Tools is row 0 and is heard as
        // item 1, Fresh is row 1 and is heard as item 2.
        m_tools = new SyMenuItem("Tools", "Tool things", "TOOLS");
        m_home->AddItem(m_tools);
        auto* toolsMenu = new SyMenu("Tools", "");
        toolsMenu->AddItem(new SyMenuItem("Search", "Finds things", "SEARCH"));
        auto* exportItem = new SyMenuItem("Export", "Writes things", "EXPORT");
        exportItem->SetEnabled(false);
        toolsMenu->AddItem(exportItem);
        toolsMenu->AddItem(new SyGoUpMenuItem);
        m_tools->SetSubMenu(toolsMenu);
        m_dynamic = new SyMenuItem("Fresh", "", "FRESH", new DynamicActivator);
        // A dynamic item runs its activator each time and replaces its submenu, where a static one
        // keeps the submenu it has.
        m_dynamic->SetDynamic(true);
        m_home->AddItem(m_dynamic);
        m_controller->ShowHomeMenu(m_home);
        // Lets the home menu be spoken, then drops the words, so that each test starts with an
        // empty record.
        Idle();
        RecordedSpeech::Clear();
    }

    void TearDown() override
    {
        // The view manager outlives the window here, so it has to let go of the controls before
        // they are destroyed. Destroy() only schedules the deletion of a top-level window, so the
        // loop runs until none is left; only then do the manager and the recorder go.
        m_viewManager->ForgetControls();
        m_frame->Destroy();
        RunLoopUntil([] { return wxTopLevelWindows.empty(); });
        m_viewManager.reset();
        RecordedSpeech::Uninstall();
    }

    void Idle()
    {
        // Sends an idle event by hand, so that the pass runs exactly where the test wants it and
        // not when the loop gets to it.
        wxIdleEvent idle;
        m_panel->GetEventHandler()->ProcessEvent(idle);
    }

    SyMenuListCtrl* List() { return m_panel->GetMenuListCtrl(); }

    // Gives the list the focus as the user finds it; the generic list keeps it on its inner window.
    bool FocusList()
    {
        m_frame->Raise();
        List()->SetFocus();
        // The focus may arrive only through the event loop, so this waits up to three seconds and
        // returns false if it does not come.
        return RunLoopUntil([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == List() || focus->GetParent() == List());
        }, 3000);
    }

    // Opens a question from the Tools menu as a modal menu does: flagged modal, counted by the
    // view manager, and linked to no item; the fixture owns it as the modal menu would.
    SyMenu* OpenModalMenu(bool withCancel)
    {
        // Goes down into Tools first, so that the question covers a menu other than home and a
        // step up or home would be noticed.
        Activate(0);
        Idle();
        // Deletes the question of an earlier call, which therefore must no longer be the current
        // menu.
        m_question = std::make_unique<SyMenu>("Question", "");
        m_question->AddItem(new SyMenuItem("OK", "", "OK", new AnswerActivator(m_okAnswers)));
        if (withCancel)
            m_question->AddItem(new SyMenuItem("Cancel", "", "CANCEL", new AnswerActivator(m_cancelAnswers)));
        m_question->SetModal(true);
        // The test has to match this with EndModal(), as GoHome() refuses for as long as the modal
        // state lasts.
        m_controller->BeginModal();
        m_controller->ShowMenu(m_question.get(), nullptr, nullptr, SyShowMenuReasonDescend);
        Idle();
        RecordedSpeech::Clear();
        return m_question.get();
    }

    void Select(long row)
    {
        List()->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }

    void Activate(long row)
    {
        Select(row);
        wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, List()->GetId());
        event.SetEventObject(List());
        // The handler takes the row from the event, so it is filled in by hand. ProcessEvent()
        // returns after the handler has run, but the item is activated only in the next Idle().
        event.m_itemIndex = row;
        List()->GetEventHandler()->ProcessEvent(event);
    }

    void Escape()
    {
        wxListEvent event(wxEVT_LIST_KEY_DOWN, List()->GetId());
        event.SetEventObject(List());
        // Going up is done within this event; unlike an activation it does not wait for an idle
        // pass, though its speech does.
        event.m_code = WXK_ESCAPE;
        List()->GetEventHandler()->ProcessEvent(event);
    }

    std::vector<wxString> Spoken()
    {
        return RecordedSpeech::TextsOf(&m_viewManager->GetSpeech().GetChannel(0, false));
    }

    std::unique_ptr<CountingViewManager> m_viewManager;
    wxFrame* m_frame = nullptr;
    SyContainerCtrl* m_panel = nullptr;
    SyStandardMenuController* m_controller = nullptr;
    SyMenu* m_home = nullptr;
    SyMenuItem* m_tools = nullptr;
    SyMenuItem* m_dynamic = nullptr;
    std::unique_ptr<SyMenu> m_question;
    int m_okAnswers = 0;
    int m_cancelAnswers = 0;
};
} // namespace

TEST_F(SpokenMenu, EnterOnASubmenuGivesOneUtterance)
{
    Activate(0);
    // The event alone neither speaks nor shows the submenu; both happen in the pass that follows.
    EXPECT_TRUE(Spoken().empty());
    Idle();
    ASSERT_EQ(Spoken().size(), 1u);
    // The selection appears as a mark on item 1 and not as an utterance of its own, which keeps
    // the count at one.
    EXPECT_EQ(Spoken()[0], "\nMenu Tools;\n There are 3 items: \n Item 1, Search (selected).\n"
                           " Item 2, Export (disabled).\n Item 3, Go Up.\n");
    EXPECT_EQ(m_panel->GetTitleCtrl()->GetValue(), "Tools");
    EXPECT_EQ(m_controller->GetCurrentMenu(), m_tools->GetSubMenu());
}

TEST_F(SpokenMenu, SelectionIsSpokenBeforeTheMenuIsRefreshed)
{
    // SetItemState sends the selection at once: SELECTIONCHANGED is queued, then cleared by
    // the REFRESHMENU of the menu shown.
    Select(1);
    Idle();
    ASSERT_EQ(Spoken().size(), 1u);
    EXPECT_EQ(Spoken()[0], "\nSelecting 2, Fresh.\n");
    EXPECT_EQ(m_panel->GetDescriptionCtrl()->GetValue(), "");
    Select(0);
    // No Idle() is needed: the description follows the selection event itself, while the speech
    // for it waits.
    EXPECT_EQ(m_panel->GetDescriptionCtrl()->GetValue(), "Tool things");
}

TEST_F(SpokenMenu, EscapeGoesUpOrDoesNothingAtHome)
{
    Escape();
    Idle();
    EXPECT_TRUE(Spoken().empty());
    EXPECT_EQ(m_controller->GetCurrentMenu(), m_home);

    Activate(0);
    Idle();
    RecordedSpeech::Clear();
    Escape();
    Idle();
    ASSERT_EQ(Spoken().size(), 1u);
    // Going up uses a shorter form than going down: the menu's name and the selection, which is
    // the item the user had gone into.
    EXPECT_EQ(Spoken()[0], "\nUp to menu Home;\n The selection is 1, Tools.\n");
    EXPECT_EQ(m_controller->GetCurrentMenu(), m_home);
}

TEST_F(SpokenMenu, EnterThenEscapeBeforeTheIdlePassActivatesNothing)
{
    Activate(0);
    Idle();
    Activate(0); // "Search" in Tools, recorded
    Escape();    // back at home before the idle pass
    Idle();
    // The change of menu has to drop the recorded activation, or the pass would act on a row that
    // is no longer shown.
    EXPECT_EQ(m_controller->GetCurrentMenu(), m_home);
    EXPECT_FALSE(List()->HasPendingActivation());
}

TEST_F(SpokenMenu, DisabledRowIsNotActivated)
{
    Activate(0);
    Idle();
    RecordedSpeech::Clear();
    SyMenu* tools = m_controller->GetCurrentMenu();
    Activate(1);
    Idle();
    EXPECT_FALSE(List()->HasPendingActivation());
    EXPECT_EQ(m_controller->GetCurrentMenu(), tools);
    // Selecting the disabled row may still be spoken, so only the words of an activation are ruled
    // out.
    for (const wxString& text : Spoken())
        EXPECT_FALSE(text.Contains("Activating"));
}

TEST_F(SpokenMenu, DynamicItemDeletesItsOldMenuAfterTheFlush)
{
    DynamicActivator::builds = 0;
    Activate(1);
    Idle();
    SyMenu* first = m_dynamic->GetSubMenu();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_controller->GetCurrentMenu(), first);

    Escape();
    Idle();
    Activate(1);
    // The activation runs in this idle pass; the old menu goes at its end.
    Idle();
    SyMenu* second = m_dynamic->GetSubMenu();
    // The old menu lives until the end of the pass that makes the new one, so the two cannot share
    // an address. From here on the first pointer is only compared, not followed.
    EXPECT_NE(second, first);
    EXPECT_EQ(m_controller->GetCurrentMenu(), second);
    EXPECT_EQ(second->GetParentItem(), m_dynamic);

    // However often it is rebuilt, only the menu shown last is alive.
    Escape();
    Idle();
    Activate(1);
    Idle();
    // Three activations make three menus; two have been deleted since, which leaves one alive.
    EXPECT_EQ(DynamicActivator::builds, 3);
    EXPECT_EQ(CountedMenu::alive, 1);
}

TEST_F(SpokenMenu, TimerSpeaksQueuedRequestsWithoutInput)
{
    m_viewManager->GetSpeech().Say("Welcome");
    // Idle() is not called here: the running event loop has to bring the request out by itself.
    EXPECT_TRUE(RunLoopUntil([&] { return !Spoken().empty(); }, 3000));
    EXPECT_EQ(Spoken()[0], "\nWelcome");
}

TEST_F(SpokenMenu, ReplacingTheHomeMenuForgetsTheOldTree)
{
    Activate(0);
    Idle();
    RecordedSpeech::Clear();
    // Requests that outlive the new menu's clearing still name the old tree's menu and item.
    m_controller->EmitSpeechCommand("REFRESHMENU", 0, SySpeechFlagKeep);
    m_controller->EmitSpeechCommand("SELECTIONCHANGED", 0, SySpeechFlagContent);
    // The fixture's m_home, m_tools and m_dynamic belong to the old tree, so nothing below uses
    // them.
    auto* other = new SyMenu("Other", "");
    other->AddItem(new SyMenuItem("Only", "", "ONLY"));
    m_controller->ShowHomeMenu(other);
    Idle();
    EXPECT_EQ(m_controller->GetCurrentMenu(), other);
    EXPECT_EQ(List()->GetItemCount(), 1);
    // Comparing the whole record shows that the two requests made for the old tree added no words.
    EXPECT_EQ(Spoken(), (std::vector<wxString>{"\nMenu Other;\n There is 1 item: \n Item 1, Only (selected).\n"}));
}

TEST_F(SpokenMenu, RealKeysWalkTheMenuAndAreHeard)
{
    ASSERT_TRUE(FocusList());

    wxUIActionSimulator keys;
    // The simulator sends keys to whichever window has the focus, so FocusList() has to succeed
    // first. The results come through the event loop, hence a wait after each key.
    keys.Char(WXK_DOWN);
    ASSERT_TRUE(RunLoopUntil([&] { return !Spoken().empty(); }, 3000));
    EXPECT_EQ(Spoken().back(), "\nSelecting 2, Fresh.\n");

    keys.Char(WXK_RETURN);
    ASSERT_TRUE(RunLoopUntil([&] { return m_controller->GetCurrentMenu() == m_dynamic->GetSubMenu(); }, 3000));
    // Calling back() is allowed because the first wait saw a text and this test does not clear the
    // record.
    ASSERT_TRUE(RunLoopUntil([&] { return Spoken().back().StartsWith("\nMenu Fresh;"); }, 3000));

    keys.Char(WXK_ESCAPE);
    ASSERT_TRUE(RunLoopUntil([&] { return m_controller->GetCurrentMenu() == m_home; }, 3000));
    ASSERT_TRUE(RunLoopUntil([&] { return Spoken().back() == "\nUp to menu Home;\n The selection is 2, Fresh.\n"; }, 3000))
        << Spoken().back();
}

TEST_F(SpokenMenu, TypingMoreOfALabelSaysItsRowOnce)
{
    ASSERT_TRUE(FocusList());

    // The list's type-ahead selects the row again for every letter that still matches it; each
    // letter comes after an idle pass, as a user types.
    wxUIActionSimulator keys;
    for (char letter : {'f', 'r', 'e'})
    {
        keys.Char(letter);
        RunLoopFor(150);
    }
    // Three letters select the same row three times, yet only the first selection is news to the
    // user.
    EXPECT_EQ(Spoken(), (std::vector<wxString>{"\nSelecting 2, Fresh.\n"}));

    // After the type-ahead has forgotten the word, a new one starts.
    RunLoopFor(1500);
    keys.Char('t');
    ASSERT_TRUE(RunLoopUntil([&] { return Spoken().size() > 1; }, 3000));
    EXPECT_EQ(Spoken().back(), "\nSelecting 1, Tools.\n");
}

TEST_F(SpokenMenu, GoingUpIntoAnUnlinkedMenuDoesNotLinkItBelowItself)
{
    ScopedLogCapture log;
    auto* rebuilt = new SyMenuItem("Rebuilt", "", "REBUILT", new RebuildingActivator);
    m_home->AddItem(rebuilt);
    // Activates the item directly, without the list or an idle pass, so the current menu has
    // changed when the call returns. The first activation links the built menu to the item; the
    // second finds that link taken.
    m_controller->ActivateItem(rebuilt);
    m_controller->GoUp();
    m_controller->ActivateItem(rebuilt);
    SyMenu* unlinked = m_controller->GetCurrentMenu();
    ASSERT_NE(unlinked, rebuilt->GetSubMenu());
    EXPECT_TRUE(log->Contains("could not be linked"));

    Activate(0); // into Sub
    Idle();
    RecordedSpeech::Clear();
    Escape();
    Idle();
    EXPECT_EQ(m_controller->GetCurrentMenu(), unlinked);
    // Coming up from Sub, the item at hand is Deeper, which lies inside this very menu. Taking it
    // as the parent would make a circle, and CanGoUp() would then be true.
    EXPECT_EQ(unlinked->GetParentItem(), nullptr);
    EXPECT_EQ(Spoken(), (std::vector<wxString>{"\nUp to menu Built;\n The selection is 1, Deeper.\n"}));
    EXPECT_FALSE(m_controller->CanGoUp());

    // Home comes first, so that the controller no longer shows the menu. As no item owns it, the
    // test deletes it.
    m_controller->GoHome();
    delete unlinked;
}

TEST_F(SpokenMenu, GoHomeShowsTheHomeViewAndSaysTheHomeMenu)
{
    Activate(0);
    Idle();
    RecordedSpeech::Clear();
    EXPECT_TRUE(m_controller->GoHome());
    EXPECT_EQ(m_viewManager->homeViews, 1);
    EXPECT_EQ(m_controller->GetCurrentMenu(), m_home);
    Idle();
    // Going home describes the whole menu, as on first showing it, and not in the short form used
    // for going up.
    EXPECT_EQ(Spoken(), (std::vector<wxString>{"\nMenu Home;\n There are 2 items: \n Item 1, Tools (selected).\n"
                                               " Item 2, Fresh.\n"}));
}

TEST_F(SpokenMenu, GoHomeWhileAModalMenuIsOpenDoesNothing)
{
    SyMenu* question = OpenModalMenu(true);
    EXPECT_FALSE(m_controller->CanGoHome());
    EXPECT_FALSE(m_controller->GoHome());
    Idle();
    EXPECT_EQ(m_viewManager->homeViews, 0);
    EXPECT_EQ(m_controller->GetCurrentMenu(), question);
    EXPECT_TRUE(Spoken().empty());
    // GoHome() does not answer the question either, whereas GoUp() would activate its Cancel item.
    EXPECT_EQ(m_cancelAnswers, 0);

    m_controller->EndModal();
    EXPECT_TRUE(m_controller->GoHome());
    // One and not two: the refused call did not reach the home view.
    EXPECT_EQ(m_viewManager->homeViews, 1);
}

TEST_F(SpokenMenu, GoUpInAModalMenuActivatesItsCancelItemOrDoesNothing)
{
    for (bool withCancel : {true, false})
    {
        SCOPED_TRACE(withCancel ? "with CANCEL" : "without CANCEL");
        m_okAnswers = m_cancelAnswers = 0;
        SyMenu* question = OpenModalMenu(withCancel);
        // False even when there is a Cancel item: GoUp() then answers the question, which is not
        // the same as leaving it.
        EXPECT_FALSE(m_controller->CanGoUp());
        m_controller->GoUp();
        Idle();
        EXPECT_EQ(m_cancelAnswers, withCancel ? 1 : 0);
        EXPECT_EQ(m_okAnswers, 0);
        // The answer's activator decides what comes next; going up never leaves the question.
        EXPECT_EQ(m_controller->GetCurrentMenu(), question);
        // The item activated is named, not the selected one.
        EXPECT_EQ(Spoken(), withCancel ? std::vector<wxString>{"\nActivating 2, Cancel.\n"} : std::vector<wxString>{});
        // EndModal() has to come before GoHome(), which would refuse otherwise. The next round
        // needs the home menu back, since OpenModalMenu() activates row 0 to reach Tools and
        // deletes this question.
        m_controller->EndModal();
        m_controller->GoHome();
        Idle();
    }
}
