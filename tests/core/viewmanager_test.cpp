/*
 * Checks how the view manager finds, makes, shows and deletes views, counts nested modal states,
 * sends each view's speech to its channel and treats a menu that the current view turns down. The
 * views used are made by the manager from their wxWidgets class information; they count
 * activations and have switches with which a test makes them refuse. The fixture installs the
 * speech recorder before it makes the manager and removes it afterwards.
 */
#include "core/menu.h"
#include "core/menuitem.h"
#include "core/speechservice.h"
#include "core/view.h"
#include "core/viewmanager.h"
#include "tests/core/fakemenucontroller.h"
#include "tests/support/recordingengine.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class CountingView : public SyView
{
public:
    bool Activate(SyViewManager*, SyResource* resource) override
    {
        ++activations;
        SetResource(resource);
        return accept;
    }
    bool Deactivate(SyViewManager*) override { return true; }
    bool CreateWindow(SyViewManager*) override { return true; }
    bool Uninitialize(SyViewManager*) override { return true; }
    bool CanShowMenu(SyMenu*, SyMenu*) override { return allowMenus; }

    int activations = 0;
    // The manager makes the view through its default constructor, so a test sets these switches
    // afterwards, on the pointer it gets back.
    bool accept = true;
    bool allowMenus = true;

    wxDECLARE_DYNAMIC_CLASS(CountingView);
};
wxIMPLEMENT_DYNAMIC_CLASS(CountingView, SyView);

// Differs from its base only in its default channel. It needs a class of its own because the
// manager keeps views apart by their exact class.
class ContentView : public CountingView
{
public:
    ContentView() { SetDefaultChannel(SySpeechChannelContent); }
    wxDECLARE_DYNAMIC_CLASS(ContentView);
};
wxIMPLEMENT_DYNAMIC_CLASS(ContentView, CountingView);

class Views : public ::testing::Test
{
protected:
    Views()
    {
        RecordedSpeech::Install();
        m_manager = std::make_unique<SyViewManager>();
        m_manager->GetSpeech().GetPolicy().enabled = true;
    }
    ~Views() override
    {
        // The manager and its speech go before the recorder they speak into.
        m_manager.reset();
        RecordedSpeech::Uninstall();
    }

    // Makes the view on the first call and returns the same one later, so tests may call this
    // repeatedly. The cast holds because the lookup matches the exact class.
    CountingView* Counting() { return static_cast<CountingView*>(m_manager->FindOrCreateView(wxCLASSINFO(CountingView))); }
    ContentView* Content() { return static_cast<ContentView*>(m_manager->FindOrCreateView(wxCLASSINFO(ContentView))); }

    std::unique_ptr<SyViewManager> m_manager;
};
} // namespace

TEST_F(Views, GlobalPointerFollowsTheManager)
{
    EXPECT_EQ(SyViewManager::Get(), m_manager.get());
    m_manager.reset();
    EXPECT_EQ(SyViewManager::Get(), nullptr);
}

TEST_F(Views, FindOrCreateKeepsOnlyViewsOfExactlyThatClass)
{
    CountingView* view = Counting();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetViewManager(), m_manager.get());
    EXPECT_EQ(Counting(), view);
    // CountingView derives from SyView but does not count as one here: the lookup does not accept
    // derived classes.
    EXPECT_EQ(m_manager->FindView(wxCLASSINFO(SyView)), nullptr);
    // A class that is not a view is made, found wanting and deleted (the leak checker watches).
    EXPECT_EQ(m_manager->FindOrCreateView(wxCLASSINFO(SyMenu)), nullptr);
    EXPECT_EQ(m_manager->FindOrCreateView(wxCLASSINFO(SyView)), nullptr);
    EXPECT_EQ(m_manager->GetViews().size(), 1u);
}

TEST_F(Views, ShowingViews)
{
    CountingView* view = Counting();
    EXPECT_TRUE(m_manager->ShowView(view, nullptr));
    EXPECT_TRUE(m_manager->ShowView(view, nullptr));
    // Showing the view that is already current succeeds without activating it again.
    EXPECT_EQ(view->activations, 1);
    EXPECT_TRUE(view->IsActive());

    ContentView* refusing = Content();
    refusing->accept = false;
    EXPECT_FALSE(m_manager->ShowView(refusing, nullptr));
    // The old view has already been given up when the new one refuses, so none is current
    // afterwards.
    EXPECT_EQ(m_manager->GetCurrentView(), nullptr);
    EXPECT_FALSE(view->IsActive());

    EXPECT_TRUE(m_manager->ShowHomeView()) << "nothing wired yet";
    m_manager->DeleteViews();
    EXPECT_TRUE(m_manager->GetViews().empty());
}

TEST_F(Views, ModalCount)
{
    m_manager->SetModal(true);
    m_manager->SetModal(true);
    m_manager->SetModal(false);
    // A count and not a flag: two begun and one ended leaves one, so an inner modal state can end
    // without ending the outer one.
    EXPECT_EQ(m_manager->GetModalCount(), 1);
}

TEST_F(Views, SpeechGoesToTheViewsChannel)
{
    SySpeech& speech = m_manager->GetSpeech();
    Counting()->Say("main", 0, 0);
    // Asking for the main channel leads to the view's own default channel, so this text comes out
    // on channel 1.
    Content()->SayOnChannel(SySpeechChannelMain, "content", 0, 0);
    // Say() only queues; without the flush nothing would have been recorded yet.
    speech.FlushSpeech();
    EXPECT_EQ(RecordedSpeech::TextsOf(&speech.GetChannel(0, false)), (std::vector<wxString>{"\nmain"}));
    EXPECT_EQ(RecordedSpeech::TextsOf(&speech.GetChannel(1, false)), (std::vector<wxString>{"\ncontent"}));

    wxTTSRecordingHandler* main = RecordedSpeech::HandlerOf(speech.GetChannel(0, false));
    wxTTSRecordingHandler* content = RecordedSpeech::HandlerOf(speech.GetChannel(1, false));
    main->SetSpeaking(true);
    content->SetSpeaking(true);
    EXPECT_TRUE(Counting()->StopSpeech(5));
    EXPECT_EQ(main->GetStopCount(), 1);
    EXPECT_EQ(content->GetStopCount(), 0);
    // The stop counts add up over the test: stopping all channels takes main from 1 to 2 and
    // content from 0 to 1.
    content->SetSpeaking(true);
    main->SetSpeaking(true);
    Counting()->StopSpeech(SySpeechChannelAll);
    EXPECT_EQ(main->GetStopCount(), 2);
    EXPECT_EQ(content->GetStopCount(), 1);

    EXPECT_TRUE(Counting()->SkipForward(0));
    EXPECT_TRUE(Counting()->SkipBack(0));
}

TEST_F(Views, AVetoedModalMenuIsLeftToItsOwner)
{
    auto* controller = new FakeMenuController;
    controller->SetViewManager(m_manager.get());
    m_manager->SetMenuController(controller);
    CountingView* view = Counting();
    m_manager->ShowView(view, nullptr);
    view->allowMenus = false;

    // Lives on the stack, so a deletion by the controller would be an error; a refused modal menu
    // has to stay with its owner.
    SyMenu modal("Question", "");
    modal.SetModal(true);
    EXPECT_FALSE(controller->ShowMenu(&modal, nullptr, nullptr, 0));
    EXPECT_FALSE(IsMenuDeletionPending(&modal));

    auto* built = new SyMenu("Built", "");
    EXPECT_FALSE(controller->ShowMenu(built, nullptr, nullptr, 0));
    // A menu that is not modal has no other owner once it is refused, so it is queued for
    // deletion, which the next call carries out.
    EXPECT_TRUE(IsMenuDeletionPending(built));
    DeletePendingMenus();
}
