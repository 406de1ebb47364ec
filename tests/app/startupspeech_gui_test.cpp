#include "core/containerctrl.h"
#include "core/menulistctrl.h"
#include "tests/app/apptest.h"
#include "tests/support/eventloop.h"
#include "tests/support/recordingengine.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

using StartupSpeech = SampleAppTest;

TEST_F(StartupSpeech, TheWelcomeAndTheHomeMenuComeAtTheFirstIdlePass)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(MainTexts().empty()) << "nothing is spoken during start-up";

    // One idle pass, as the event loop runs it once the start-up has returned: no focus event
    // and no timer is waited for.
    wxTheApp->ProcessIdle();
    const std::vector<wxString> texts = MainTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(BeginsWithWelcome(texts[0])) << texts[0];
    EXPECT_NE(texts[0].Find("Home menu is Main Menu"), wxNOT_FOUND) << texts[0];
}

TEST_F(StartupSpeech, TheStartupFocusDoesNotCutTheWelcomeAndLaterFocusIsHeard)
{
    ASSERT_TRUE(Start());
    wxTheApp->ProcessIdle();
    ASSERT_EQ(MainTexts().size(), 1u);
    // The welcome takes a few seconds to say.
    MainEngine().SetSpeaking(true);
    const int stops = MainEngine().GetStopCount();

    // The focus GTK gives the menu list once the frame is mapped comes now, as it comes after
    // the first idle pass under a window manager.
    SyMenuListCtrl* list = m_frame->GetContainer()->GetMenuListCtrl();
    ASSERT_TRUE(FocusFor(list));
    RunLoopFor(300);
    EXPECT_EQ(MainTexts().size(), 1u) << MainTexts().back();
    EXPECT_EQ(MainEngine().GetStopCount(), stops) << "the welcome was cut";

    // Once the user acts, every focus is described again.
    MainEngine().SetSpeaking(false);
    wxUIActionSimulator keys;
    keys.Char(WXK_TAB);
    ASSERT_TRUE(RunUntilMoreThan(1));
    EXPECT_NE(MainTexts().back().Find("button"), wxNOT_FOUND) << MainTexts().back();
}
