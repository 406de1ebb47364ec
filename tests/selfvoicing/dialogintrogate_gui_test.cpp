#include "selfvoicing/dialogintrogate.h"

#include "core/filedialogs.h"
#include "selfvoicing/messagedialog.h"
#include "selfvoicing/textinputdialog.h"
#include "tests/selfvoicing/speechfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/windowmanager.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{
wxString Joined(const std::vector<wxString>& texts)
{
    wxString joined;
    for (const wxString& text : texts)
        joined << "[" << text << "] ";
    return joined;
}
} // namespace

// A window manager gives a dialog its first focus a moment after showing it, when the opening
// words would already be spoken: they and the focus's description must be one utterance, which
// nothing follows to cut.
TEST_F(SpeechFixture, UnderAWindowManagerEachDialogOpensInOneUtterance)
{
    WindowManager windowManager;
    ASSERT_TRUE(windowManager.IsRunning());
    IdleFlush idleFlush(Speech());
    wxFrame* frame = ShowFocusedFrame();
    ASSERT_TRUE(frame);
    const struct
    {
        const char* opening;
        const char* focused;
        std::function<void()> open;
    } cases[] = {
        {"showing dialog Reset Library.\nQuestion. Are you sure?\nPress one of Yes, No", "button. Yes.",
         [frame] { SyMessageBox("Are you sure?", "Reset Library", wxYES_NO | wxICON_QUESTION, frame); }},
        // The entry's own description would repeat the prompt and the value.
        {"showing dialog New Word.\nEnter a word.\nempty.", "",
         [this, frame] {
             SyTextInputDialog ask(frame, "Enter a word.", "New Word");
             ask.SetSpeech(&Speech());
             ask.ShowModal();
         }},
        {"showing dialog Choose the folder to search.\n", "tree control.",
         [frame] { SyCreateDirDialog(frame, "Choose the folder to search")->ShowModal(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.opening);
        // What the last dialog's closing said ("pressed button No") is not this one's.
        RunLoopFor(300);
        RecordedSpeech::Clear();
        std::vector<wxString> heard;
        DialogOpening opening([&] { heard = Spoken(); });
        c.open();
        EXPECT_TRUE(opening.IsDone()) << "gave up waiting for " << opening.GetFailure();
        EXPECT_EQ(heard.size(), 1u) << Joined(heard);
        if (heard.size() != 1)
            continue;
        EXPECT_TRUE(heard[0].StartsWith(c.opening)) << heard[0];
        EXPECT_TRUE(heard[0].Contains(c.focused)) << heard[0];
    }
}

// Without a window manager no focus comes (the pointer is off the dialog): the dialog is
// initialised a moment after it shows, and again at its next showing.
TEST_F(SpeechFixture, ADialogThatGetsNoFocusIsInitialisedAMomentAfterItShows)
{
    IdleFlush idleFlush(Speech());
    const wxSize display = wxGetDisplaySize();
    wxUIActionSimulator().MouseMove(display.GetWidth() - 2, display.GetHeight() - 2);
    SyMessageDialog box(nullptr, "Done.", "Reset Library", wxOK);
    for (int showing = 0; showing < 2; ++showing)
    {
        RecordedSpeech::Clear();
        box.Show();
        RunLoopFor(SyDialogIntroGate::kWaitMs / 2);
        EXPECT_TRUE(Spoken().empty()) << Joined(Spoken());
        ASSERT_TRUE(RunLoopUntil([&] { return !Spoken().empty(); }));
        RunLoopFor(100);
        EXPECT_EQ(Spoken(), std::vector<wxString>{"showing dialog Reset Library.\nInformation. Done.\nPress OK to continue."});
        box.Hide();
    }
}

// The row that opened the dialog is still waiting to be announced when the dialog shows: it would
// be spoken at the next idle pass, and cut off by the opening a moment later.
TEST_F(SpeechFixture, WhatWaitsWhenADialogShowsIsNotBegunBeforeItsOpening)
{
    IdleFlush idleFlush(Speech());
    const wxSize display = wxGetDisplaySize();
    wxUIActionSimulator().MouseMove(display.GetWidth() - 2, display.GetHeight() - 2);
    SyMessageDialog box(nullptr, "Done.", "Reset Library", wxOK);
    RecordedSpeech::Clear();
    Speech().Say("Activating 1, Reset Library.", SySpeechFlagClearChannel);
    box.Show();
    ASSERT_TRUE(RunLoopUntil([&] { return !Spoken().empty(); }));
    RunLoopFor(100);
    EXPECT_EQ(Spoken(), std::vector<wxString>{"showing dialog Reset Library.\nInformation. Done.\nPress OK to continue."});
    box.Hide();
}
