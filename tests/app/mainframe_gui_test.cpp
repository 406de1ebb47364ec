#include "core/containerctrl.h"
#include "core/menulistctrl.h"
#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/menuitem.h"
#include "core/pagerctrl.h"
#include "core/viewmanager.h"
#include "selfvoicing/messagedialog.h"
#include "selfvoicing/textctrl.h"
#include "tests/app/apptest.h"
#include "tests/support/eventloop.h"
#include "tests/support/recordingengine.h"
#include "tests/support/windowmanager.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace
{
// Answers every modal dialog at once, noting the message boxes.
class AnswerHook : public wxModalDialogHook
{
public:
    AnswerHook() { Register(); }
    ~AnswerHook() override { Unregister(); }

    int Enter(wxDialog* dialog) override
    {
        if (auto* box = wxDynamicCast(dialog, SyMessageDialog))
            messages.push_back(box->GetTitle() + ": " + box->GetMessage());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

    std::vector<wxString> messages;
};

enum class CloseBy
{
    Window, // the close box or Alt+F4
    FileExit,
    TreeExit
};

class MainFrameClose : public SampleAppTest, public ::testing::WithParamInterface<CloseBy>
{
protected:
    SyMenuController* Controller() { return App().GetViewManager().GetMenuController(); }

    void RequestClose()
    {
        switch (GetParam())
        {
        case CloseBy::Window:
            m_frame->Close(false);
            break;
        case CloseBy::FileExit:
        {
            wxCommandEvent event(wxEVT_MENU, wxID_EXIT);
            m_frame->GetEventHandler()->ProcessEvent(event);
            break;
        }
        case CloseBy::TreeExit:
        {
            SyMenu* home = Controller()->GetHomeMenu();
            ASSERT_TRUE(home);
            SyMenuItem* exitItem = home->GetItem(home->GetCount() - 1);
            ASSERT_TRUE(exitItem);
            EXPECT_EQ(exitItem->GetLabel(), "Exit");
            EXPECT_TRUE(exitItem->GetStyle() & SyMenuStyleBold);
            Controller()->ActivateItem(exitItem);
            break;
        }
        }
    }
};
} // namespace

TEST_P(MainFrameClose, RefusedWhileAModalMenuIsOpenAndAllowedAfter)
{
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    AnswerHook hook;

    Controller()->BeginModal();
    RequestClose();
    RunLoopFor(200);
    ASSERT_EQ(hook.messages.size(), 1u);
    EXPECT_EQ(hook.messages[0], "Message: Sorry, cannot quit because a menu choice needs to be made.");
    ASSERT_EQ(App().GetMainFrame(), m_frame) << "the program keeps running";

    Controller()->EndModal();
    RequestClose();
    EXPECT_TRUE(WaitUntilFrameGone());
    EXPECT_EQ(hook.messages.size(), 1u);
    EXPECT_EQ(App().GetWindowGeometry().width, 800);

    // The controller outlives the frame and must not reach its destroyed controls.
    SyViewManager& viewManager = App().GetViewManager();
    EXPECT_FALSE(viewManager.GetMenuListCtrl());
    EXPECT_FALSE(viewManager.GetContainerCtrl());
    EXPECT_FALSE(viewManager.GetTitleCtrl());
    EXPECT_FALSE(viewManager.GetDescriptionCtrl());
    EXPECT_FALSE(viewManager.GetViewPagerCtrl());
    auto* controller = wxDynamicCast(Controller(), SyStandardMenuController);
    ASSERT_TRUE(controller);
    EXPECT_FALSE(controller->GetList());
    EXPECT_FALSE(controller->GetTitleBox());
    EXPECT_EQ(Exit(), 0);
    EXPECT_FALSE(viewManager.GetMenuController());
}

std::string CloseByName(const ::testing::TestParamInfo<CloseBy>& info)
{
    const char* const names[] = {"CloseBox", "FileExit", "TreeExit"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, MainFrameClose, ::testing::Values(CloseBy::Window, CloseBy::FileExit, CloseBy::TreeExit),
                         CloseByName);

TEST_F(SampleAppTest, ForcedCloseDuringAModalMenuEndsItsLoopBeforeTheFrameGoes)
{
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    SyMenuController* controller = App().GetViewManager().GetMenuController();

    // The modal menu's nested loop, as a modal menu runs it.
    controller->BeginModal();
    wxGUIEventLoop modalLoop;
    m_frame->CallAfter([this] { m_frame->Close(true); });
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { modalLoop.Exit(1); });
    guard.StartOnce(3000);
    const int ended = modalLoop.Run();
    guard.Stop();
    EXPECT_EQ(ended, 0) << "the close ended the modal loop";
    EXPECT_EQ(App().GetMainFrame(), m_frame) << "nothing is destroyed under the running loop";
    controller->EndModal();

    EXPECT_TRUE(WaitUntilFrameGone());
    EXPECT_EQ(Exit(), 0);
}

TEST_F(SampleAppTest, EverySummaryButtonShowsAtTheDefaultSizeAndAtTheMinimum)
{
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    SyPagerCtrl* pager = App().GetViewManager().GetViewPagerCtrl();
    ASSERT_TRUE(pager);
    wxWindow* page = pager->GetPageByText("Summary");
    ASSERT_TRUE(page);
    EXPECT_EQ(m_frame->GetSize(), wxSize(800, 500));
    const wxSize minimum = m_frame->GetMinClientSize();
    ASSERT_GT(minimum.x, 0) << "the frame has a minimum size";
    ASSERT_GT(minimum.y, 0);
    EXPECT_LT(minimum.x, 800);
    EXPECT_LT(minimum.y, 475);
    for (const wxSize& client : {m_frame->GetClientSize(), minimum})
    {
        SCOPED_TRACE(::testing::PrintToString(client.x) + "x" + ::testing::PrintToString(client.y));
        m_frame->SetClientSize(client);
        RunLoopFor(100);
        // What of the page the view area shows, in the page's own coordinates.
        const wxRect visible = wxRect(pager->GetPageRect()).Intersect(wxRect(page->GetPosition(), page->GetSize()));
        const wxRect inPage(visible.GetPosition() - page->GetPosition(), visible.GetSize());
        for (int id = 11100; id <= 11105; ++id)
        {
            wxWindow* button = page->FindWindow(id);
            ASSERT_TRUE(button);
            const wxRect rect = button->GetRect();
            EXPECT_TRUE(inPage.Contains(rect)) << id << " at " << rect.x << "," << rect.y << " "
                                               << rect.width << "x" << rect.height;
            EXPECT_GE(rect.width, button->GetBestSize().x) << id;
        }
    }
    // The program's own order: the frame goes first, then the menus with the application.
    m_frame->Close(false);
    EXPECT_TRUE(WaitUntilFrameGone());
    EXPECT_EQ(Exit(), 0);
}

// Under a window manager the least size it enforces is the one set once the frame is on screen
// (wx guesses the decorations before), and a larger text size raises it.
TEST_F(SampleAppTest, UnderAWindowManagerTheFrameCannotBeMadeSmallerThanItsContent)
{
    WindowManager windowManager;
    ASSERT_TRUE(windowManager.IsRunning());
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    SyContainerCtrl* container = m_frame->GetContainer();
    // The frame works out its least size once it is on screen at its own size, as the user first
    // sees it: not before, when a user could not have reached its border yet.
    ASSERT_TRUE(RunLoopUntil([&] {
        const wxSize least = container->GetEffectiveMinSize();
        return m_frame->IsActive() && container->GetSize().x >= least.x && container->GetSize().y >= least.y;
    }));
    RunLoopFor(300);
    auto shrink = [&] {
        EXPECT_TRUE(WindowManager::Resize(m_frame, 10, 10));
        RunLoopFor(300);
    };
    shrink();
    const wxSize least = container->GetEffectiveMinSize();
    EXPECT_GE(container->GetSize().x, least.x);
    EXPECT_GE(container->GetSize().y, least.y) << "the window manager squeezed the content";

    App().GetViewManager().GetVisualSettings().SetTextSize(20);
    App().GetViewManager().UpdateAppearance(m_frame, SyAppearanceTextSize);
    RunLoopFor(200);
    const wxSize larger = container->GetEffectiveMinSize();
    EXPECT_GT(larger.y, least.y) << "the larger text needs more room";
    shrink();
    EXPECT_GE(container->GetSize().x, larger.x);
    EXPECT_GE(container->GetSize().y, larger.y) << "the least size did not grow with the text";
    m_frame->Close(true);
    EXPECT_TRUE(WaitUntilFrameGone());
    EXPECT_EQ(Exit(), 0);
}

namespace
{
wxWindow* FindDescendant(wxWindow* window, wxClassInfo* classInfo)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsKindOf(classInfo))
            return child;
        if (wxWindow* found = FindDescendant(child, classInfo))
            return found;
    }
    return nullptr;
}

bool HasFocus(wxWindow* window)
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == window || focus->GetParent() == window);
}

// Presses a shortcut for real; letters go as the key, not the upper-case character.
void PressShortcut(int modifiers, int keyCode)
{
    wxUIActionSimulator keys;
    keys.Char(keyCode < 128 ? int(wxTolower(keyCode)) : keyCode, modifiers);
}
} // namespace

TEST_F(SampleAppTest, DescribeItemSaysTheCurrentMenuItemFromAnywhereInTheFrame)
{
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    const wxShortcutItem* describe = App().GetShortcutManager().FindByName("Describe item");
    ASSERT_TRUE(describe);
    SyContainerCtrl* container = m_frame->GetContainer();
    wxWindow* const places[] = {container->GetMenuListCtrl(), m_frame->FindWindow(SyContainerCtrlHomeButtonId),
                                FindDescendant(m_frame, wxCLASSINFO(SyTextCtrl))};
    for (wxWindow* place : places)
    {
        ASSERT_TRUE(place);
        SCOPED_TRACE(place->GetClassInfo()->GetClassName());
        ASSERT_TRUE(FocusFor(place));
        RunLoopFor(200);
        const size_t before = MainTexts().size();
        PressShortcut(describe->GetFlags(), describe->GetKeyCode());
        ASSERT_TRUE(RunLoopUntil([&] {
            return MainTexts().size() > before && MainTexts().back().Contains("Library - all items");
        })) << (MainTexts().size() > before ? MainTexts().back() : wxString("nothing said"));
        EXPECT_TRUE(MainTexts().back().Contains("Item 1, Library - all items")) << MainTexts().back();
        EXPECT_TRUE(HasFocus(place)) << "the focus moved";
    }
}

TEST_F(SampleAppTest, NoDefaultShortcutArrivesAsAnotherKey)
{
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    SyMenuListCtrl* list = m_frame->GetContainer()->GetMenuListCtrl();
    const wxShortcutItemArray& shortcuts = App().GetShortcutManager().GetShortcuts();
    for (size_t i = 0; i < shortcuts.GetCount(); ++i)
    {
        const wxShortcutItem& shortcut = shortcuts[i];
        SCOPED_TRACE(shortcut.GetName());
        ASSERT_TRUE(FocusFor(list));
        PressShortcut(shortcut.GetFlags(), shortcut.GetKeyCode());
        RunLoopFor(150);
        // Ctrl+I, Ctrl+H, Ctrl+M and the like are Tab, Backspace and Return to GTK.
        EXPECT_TRUE(HasFocus(list)) << "the focus moved to "
                                    << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName()
                                                              : L"nothing");
        EXPECT_EQ(App().GetMainFrame(), m_frame);
    }
}

TEST_F(SampleAppTest, ExitWaitsForItsOwnWordsAndASecondExitGoesAtOnce)
{
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    SyMenuListCtrl* list = m_frame->GetContainer()->GetMenuListCtrl();
    ASSERT_TRUE(FocusFor(list));
    // The focus's own description is over.
    RunLoopFor(300);
    // The engine goes on speaking what it is given until the test says it is done.
    MainEngine().SetSpeaking(true);

    // Exit is the home menu's last item.
    wxUIActionSimulator keys;
    keys.Char(WXK_END);
    ASSERT_TRUE(RunLoopUntil([this] { return MainTexts().back().Contains("Exit"); }, 3000)) << MainTexts().back();
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(RunLoopUntil([this] { return MainTexts().back().Contains("Activating 5, Exit"); }, 3000))
        << MainTexts().back();
    const int stops = MainEngine().GetStopCount();
    RunLoopFor(500);
    EXPECT_EQ(App().GetMainFrame(), m_frame) << "the exit did not wait for its words";
    EXPECT_EQ(MainEngine().GetStopCount(), stops) << "the words were cut";

    MainEngine().SetSpeaking(false);
    EXPECT_TRUE(WaitUntilFrameGone());
    EXPECT_EQ(Exit(), 0);
    m_frame = nullptr;
}

// By keys through the menu bar: GTK closes the File menu before or after its command, and the
// command's words are the last the program says.
TEST_F(SampleAppTest, FileExitByKeysEndsWithTheCommandsWords)
{
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    ASSERT_TRUE(FocusFor(m_frame->GetContainer()->GetMenuListCtrl()));
    RunLoopFor(300);
    wxUIActionSimulator keys;
    keys.Char('f', wxMOD_ALT);
    ASSERT_TRUE(RunLoopUntil([this] { return MainTexts().back().Contains("Open menu, File."); }, 3000))
        << MainTexts().back();
    keys.Char(WXK_END);
    ASSERT_TRUE(RunLoopUntil([this] { return MainTexts().back().Contains("Menu item: Exit."); }, 3000))
        << MainTexts().back();
    keys.Char(WXK_RETURN);
    EXPECT_TRUE(WaitUntilFrameGone());
    EXPECT_EQ(MainTexts().back().Strip(wxString::both), "Menu command: Exit.");
    EXPECT_EQ(Exit(), 0);
    m_frame = nullptr;
}

class ExitWhileSpeaking : public SampleAppTest
{
protected:
    // File > Exit while the engine goes on speaking; the frame waits.
    void ExitFromTheMenu()
    {
        ASSERT_TRUE(Start());
        RunUntilSpoken();
        MainEngine().SetSpeaking(true);
        wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
        m_frame->GetEventHandler()->ProcessEvent(exit);
        RunLoopFor(300);
        ASSERT_EQ(App().GetMainFrame(), m_frame);
    }
};

TEST_F(ExitWhileSpeaking, ASecondExitGoesAtOnce)
{
    ExitFromTheMenu();
    wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
    m_frame->GetEventHandler()->ProcessEvent(exit);
    EXPECT_TRUE(RunLoopUntil([] { return wxTopLevelWindows.empty(); }, 500));
}

TEST_F(ExitWhileSpeaking, TheWaitIsBounded)
{
    ExitFromTheMenu();
    EXPECT_TRUE(RunLoopUntil([] { return wxTopLevelWindows.empty(); }, 5000));
}

TEST_F(SampleAppTest, ForcedCloseEndsAnOpenDialogBeforeTheFrameGoes)
{
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    bool refused = false;
    // Once the dialog's own loop runs: a close that can be refused is, a forced one ends it.
    m_frame->CallAfter([&] {
        wxCloseEvent refusable(wxEVT_CLOSE_WINDOW);
        refusable.SetCanVeto(true);
        m_frame->GetEventHandler()->ProcessEvent(refusable);
        refused = refusable.GetVeto();
        m_frame->Close(true);
    });
    {
        wxDialog dialog(m_frame, wxID_ANY, "Waiting");
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    }
    EXPECT_TRUE(refused) << "the dialog was waiting for an answer";
    EXPECT_EQ(App().GetMainFrame(), m_frame) << "nothing is destroyed under the dialog's loop";
    EXPECT_TRUE(WaitUntilFrameGone());
}

// A question asked from a dialog (Reset Library in the preferences) when the session ends: both
// are ended, and the frame goes once the outer dialog's loop has returned too.
TEST_F(SampleAppTest, ForcedCloseEndsNestedDialogsBeforeTheFrameGoes)
{
    ASSERT_TRUE(Start());
    RunUntilSpoken();
    bool outerAlive = false;
    {
        wxDialog outer(m_frame, wxID_ANY, "Preferences");
        outer.CallAfter([&] {
            outer.CallAfter([&] { m_frame->Close(true); });
            wxDialog inner(&outer, wxID_ANY, "Reset Library");
            EXPECT_EQ(inner.ShowModal(), wxID_CANCEL);
            // Still inside the outer dialog's loop: its window and the frame must be there.
            outerAlive = App().GetMainFrame() == m_frame;
        });
        EXPECT_EQ(outer.ShowModal(), wxID_CANCEL);
    }
    EXPECT_TRUE(outerAlive);
    EXPECT_EQ(App().GetMainFrame(), m_frame) << "nothing is destroyed under the dialogs' loops";
    EXPECT_TRUE(WaitUntilFrameGone());
}
