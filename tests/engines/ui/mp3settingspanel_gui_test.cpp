/*
 * Drives the MP3 settings panel and the dialog around it through their real controls. The panel
 * tests put values in, click or transfer, and read the controls and settings back. The dialog
 * tests queue an action first and then call ShowModal, so the action runs inside the modal loop
 * and ends it by clicking a button. File choosers are answered by ChooserAnswer, and the last test
 * also listens to what the adapted dialog says.
 */
#include "engines/ui/mp3settingspanel.h"

#include "selfvoicing/adapter.h"
#include "selfvoicing/selfvoicing.h"
#include "tests/engines/ui/chooseranswer.h"
#include "tests/selfvoicing/speechfixture.h"
#include "tests/support/controlevents.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{
class MP3SettingsTest : public SpeechFixture
{
protected:
    // Runs the action inside the dialog's modal loop.
    static void WhenShown(std::function<void(wxTTSMP3SettingsDialog*)> action)
    {
        // Queued before ShowModal is called, the action waits as a pending event until the modal
        // loop handles it. It has to close the dialog, or ShowModal would not return.
        wxTheApp->CallAfter([action] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = wxDynamicCast(window, wxTTSMP3SettingsDialog))
                    action(dialog);
        });
    }
};
} // namespace

TEST_F(MP3SettingsTest, TheBitRateChoiceShowsAndReadsTheRate)
{
    struct Case
    {
        int bitRate;
        const char* shown;
        // The rate after a round trip through the choice: -1 and 0 show the same entry, so both
        // come back as 0.
        int read;
    };
    const Case cases[] = {
        {128, "128", 128}, {320, "320", 320}, {-1, "Encoder's choice", 0}, {0, "Encoder's choice", 0},
        {100, "100", 100},
    };
    auto* frame = new wxFrame(nullptr, wxID_ANY, "MP3");
    auto* panel = new wxTTSMP3SettingsPanel(frame);
    for (const Case& c : cases)
    {
        wxMP3EncoderSettings settings;
        settings.m_bitRate = c.bitRate;
        panel->SetSettings(settings);
        ASSERT_TRUE(panel->TransferDataToWindow());
        EXPECT_EQ(panel->GetBitRateChoice()->GetStringSelection(), c.shown) << c.bitRate;
        ASSERT_TRUE(panel->TransferDataFromWindow());
        EXPECT_EQ(panel->GetSettings().m_bitRate, c.read) << c.bitRate;
    }
    // A rate that is not in the list is appended rather than sorted in: the usual 15 entries
    // become 16, and 100 gets index 15.
    EXPECT_EQ(panel->GetBitRateChoice()->FindString("100"), panel->GetBitRateChoice()->GetCount() - 1);
    EXPECT_EQ(panel->GetBitRateChoice()->GetCount(), 16u) << "100 is added once";
    EXPECT_EQ(panel->GetBitRateChoice()->GetString(0), "Encoder's choice");
}

TEST_F(MP3SettingsTest, OkWritesTheSettingsBackAndCancelLeavesThem)
{
    for (int answer : {wxID_CANCEL, wxID_OK})
    {
        wxMP3EncoderSettings settings;
        // Only the path is set here. The 128 and the ticked MP3 box expected below are the
        // defaults of the settings.
        settings.m_programPath = wxT("/usr/bin/lame");
        wxTTSMP3SettingsDialog dialog(nullptr);
        // The dialog gets a pointer and writes through it on OK, so the settings are declared
        // first and outlive it.
        dialog.SetSettings(&settings);
        WhenShown([answer](wxTTSMP3SettingsDialog* shown) {
            wxTTSMP3SettingsPanel* panel = shown->GetPanel();
            EXPECT_EQ(panel->GetProgramCtrl()->GetValue(), "/usr/bin/lame");
            EXPECT_EQ(panel->GetBitRateChoice()->GetStringSelection(), "128");
            panel->GetBitRateChoice()->SetStringSelection("192");
            // ChangeValue sends no text event, so writing the path back on OK must not depend on
            // one.
            panel->GetProgramCtrl()->ChangeValue("/opt/lame");
            panel->GetMakeMP3Check()->SetValue(false);
            ClickButton(shown, answer);
        });
        EXPECT_EQ(dialog.ShowModal(), answer);
        const bool ok = answer == wxID_OK;
        EXPECT_EQ(settings.m_bitRate, ok ? 192 : 128);
        EXPECT_EQ(settings.m_programPath, ok ? "/opt/lame" : "/usr/bin/lame");
        EXPECT_EQ(settings.m_makeMP3, !ok);
    }
}

TEST_F(MP3SettingsTest, BrowseAsksForACommandAndShowsTheChoice)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "MP3");
    auto* panel = new wxTTSMP3SettingsPanel(frame);
    panel->GetProgramCtrl()->ChangeValue("/usr/bin/lame");
    struct Case
    {
        int answer;
        const char* path;
        const char* shown;
    };
    // An OK without a path keeps what the entry held.
    const Case cases[] = {{wxID_CANCEL, "/elsewhere/encoder", "/usr/bin/lame"},
                          {wxID_OK, "", "/usr/bin/lame"},
                          {wxID_OK, "/elsewhere/encoder", "/elsewhere/encoder"}};
    for (const Case& c : cases)
    {
        // Made anew for each case: the count starts at zero, and the old runner is gone before the
        // next one is installed.
        ChooserAnswer answer(c.answer, c.path);
        ClickButton(panel, wxTTSMP3SettingsPanel::ID_MP3_BROWSE);
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(answer.message, "Choose a command");
        // The chooser starts from what the entry holds, split into folder and name. The case that
        // changes the entry therefore comes last: after it the folder would be "/elsewhere".
        EXPECT_EQ(answer.directory, "/usr/bin");
        EXPECT_EQ(answer.fileName, "lame");
        // Every file shows, those without a dot in their names too.
        EXPECT_EQ(answer.wildcard, "All files (*)|*");
        EXPECT_TRUE(answer.style & wxFD_OPEN);
        EXPECT_EQ(panel->GetProgramCtrl()->GetValue(), c.shown) << c.answer << " " << c.path;
    }
}

TEST_F(MP3SettingsTest, TheAdaptedDialogDescribesItsControls)
{
    wxMP3EncoderSettings settings;
    wxTTSMP3SettingsDialog dialog(nullptr);
    dialog.SetSettings(&settings);
    std::vector<wxString> heard;
    WhenShown([&](wxTTSMP3SettingsDialog* shown) {
        // Adapted when shown, as the program adapts its dialogs.
        SySelfVoicing selfVoicing;
        selfVoicing.Adapt(shown, 0);
        const wxString content = FindAdapter(shown)->GetContentText(false);
        const wxString expected[] = {"checkbox.\n", "Make MP3 files.\n", "choice.\n",
                                     "Bit rate (kbit/s).\n There are 15 items. Selection is 9: 128.\n",
                                     "text.\n", "Encoder program", "button.\n", "Browse...\n"};
        // Each search starts where the last piece found ended, so the pieces must come in this
        // order, though other text may stand between them. A missing piece leaves the position
        // alone and the rest are still checked.
        size_t at = 0;
        for (const wxString& piece : expected)
        {
            const size_t found = content.find(piece, at);
            // EXPECT rather than ASSERT: a fatal failure would leave the action before it clicks
            // Cancel, and ShowModal would go on waiting.
            EXPECT_NE(found, wxString::npos) << piece << " in " << content;
            if (found != wxString::npos)
                at = found + piece.length();
        }

        // A real Tab from the program's entry reaches Browse, which says what it is.
        wxTTSMP3SettingsPanel* panel = shown->GetPanel();
        panel->GetProgramCtrl()->SetFocus();
        EXPECT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == panel->GetProgramCtrl(); }));
        // What focusing the entry says is let out and dropped, so that it does not mix with what
        // Tab causes.
        RunLoopFor(50);
        Flush();
        wxUIActionSimulator simulator;
        simulator.Char(WXK_TAB);
        EXPECT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == panel->FindWindow(wxTTSMP3SettingsPanel::ID_MP3_BROWSE); }));
        RunLoopFor(50);
        heard = Flush();
        // The adapter is local to this action, so it lets go of the dialog before the click ends
        // the modal loop.
        selfVoicing.Unadapt();
        ClickButton(shown, wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard.back().StartsWith("button. Browse...")) << heard.back();
}
