/*
 * Drives the MP3 settings panel and its dialog through real wxWidgets controls. Modal dialogs
 * would block a test, so a hook answers the file dialog before it appears, and actions on the
 * settings dialog are queued to run inside its own modal loop. The tests cover how a bit rate maps
 * to the list and back, when edits reach the caller's settings, and what a user of the
 * self-voicing hears.
 */
#include "engines/mp3settingspanel.h"

#include "selfvoicing/adapter.h"
#include "selfvoicing/selfvoicing.h"
#include "tests/selfvoicing/speechfixture.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{
// Answers the file dialog at once and notes how it was made.
class FileDialogAnswer : public wxModalDialogHook
{
public:
    // The hook is active for exactly the life of this object, so a block around it limits which
    // dialogs it answers.
    FileDialogAnswer(int answer, const wxString& path) : m_answer(answer), m_path(path) { Register(); }
    ~FileDialogAnswer() override { Unregister(); }

    wxString message, directory, fileName, wildcard;
    long style = 0;

protected:
    // Called by wxWidgets before a modal dialog is shown. Returning wxID_NONE lets the dialog run
    // as usual; another value becomes the result of ShowModal and the dialog never appears.
    int Enter(wxDialog* dialog) override
    {
        auto* files = wxDynamicCast(dialog, wxFileDialog);
        if (!files)
            return wxID_NONE;
        // Copied now because the dialog may be gone by the time the test looks.
        message = files->GetMessage();
        directory = files->GetDirectory();
        fileName = files->GetFilename();
        wildcard = files->GetWildcard();
        style = files->GetWindowStyle();
        files->SetPath(m_path);
        return m_answer;
    }
    void Exit(wxDialog*) override {}

private:
    int m_answer;
    wxString m_path;
};

class MP3SettingsTest : public SpeechFixture
{
protected:
    // Runs the action inside the dialog's modal loop.
    static void WhenShown(std::function<void(wxTTSMP3SettingsDialog*)> action)
    {
        // Must be called before ShowModal: the queued call waits until the modal loop handles
        // pending events, and by then the dialog is among the top-level windows. The action is
        // captured by value since this function has long returned.
        wxTheApp->CallAfter([action] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = wxDynamicCast(window, wxTTSMP3SettingsDialog))
                    action(dialog);
        });
    }

    static void Click(wxWindow* window, int id)
    {
        // Sends the event straight to the button's handler, which needs no mouse, focus or visible
        // window. It travels up to the parents like a real click.
        wxWindow* button = window->FindWindow(id);
        ASSERT_TRUE(button);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
};
} // namespace

TEST_F(MP3SettingsTest, TheBitRateChoiceShowsAndReadsTheRate)
{
    // The rate set, the text shown for it and the rate read back. Both -1 and 0 show as "Encoder's
    // choice" and come back as 0, so -1 does not survive the round trip. A rate missing from the
    // list, such as 100, is added to it.
    struct Case
    {
        int bitRate;
        const char* shown;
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
    // 15 entries plus the added 100 make 16, so 100 sits last, at index 15.
    EXPECT_EQ(panel->GetBitRateChoice()->FindString("100"), panel->GetBitRateChoice()->GetCount() - 1);
    EXPECT_EQ(panel->GetBitRateChoice()->GetCount(), 16u) << "100 is added once";
    EXPECT_EQ(panel->GetBitRateChoice()->GetString(0), "Encoder's choice");
}

TEST_F(MP3SettingsTest, OkWritesTheSettingsBackAndCancelLeavesThem)
{
    // The same edits are made in both rounds; only the button that closes the dialog differs.
    for (int answer : {wxID_CANCEL, wxID_OK})
    {
        wxMP3EncoderSettings settings;
        settings.m_programPath = wxT("/usr/bin/lame");
        wxTTSMP3SettingsDialog dialog(nullptr);
        dialog.SetSettings(&settings);
        WhenShown([answer](wxTTSMP3SettingsDialog* shown) {
            wxTTSMP3SettingsPanel* panel = shown->GetPanel();
            // Seeing the initial values here shows that the dialog filled its controls from the
            // settings before the edits.
            EXPECT_EQ(panel->GetProgramCtrl()->GetValue(), "/usr/bin/lame");
            EXPECT_EQ(panel->GetBitRateChoice()->GetStringSelection(), "128");
            panel->GetBitRateChoice()->SetStringSelection("192");
            panel->GetProgramCtrl()->ChangeValue("/opt/lame");
            panel->GetMakeMP3Check()->SetValue(false);
            // Ends the modal loop, so ShowModal below returns with this id.
            Click(shown, answer);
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
    {
        // Cancelled, so the offered path must be ignored. The directory and name the dialog opened
        // with come from splitting the entry's text, "/usr/bin/lame".
        FileDialogAnswer answer(wxID_CANCEL, "/elsewhere/encoder");
        Click(panel, wxTTSMP3SettingsPanel::ID_MP3_BROWSE);
        EXPECT_EQ(answer.message, "Choose a command");
        EXPECT_EQ(answer.directory, "/usr/bin");
        EXPECT_EQ(answer.fileName, "lame");
        EXPECT_EQ(answer.wildcard, "*.*");
        EXPECT_TRUE(answer.style & wxFD_OPEN);
        EXPECT_EQ(panel->GetProgramCtrl()->GetValue(), "/usr/bin/lame");
    }
    {
        // GTK's chooser, answered without being shown, has no path: the entry keeps its text.
        FileDialogAnswer answer(wxID_OK, "/elsewhere/encoder");
        Click(panel, wxTTSMP3SettingsPanel::ID_MP3_BROWSE);
        EXPECT_EQ(panel->GetProgramCtrl()->GetValue(), "/usr/bin/lame");
    }
}

TEST_F(MP3SettingsTest, TheAdaptedDialogDescribesItsControls)
{
    wxMP3EncoderSettings settings;
    wxTTSMP3SettingsDialog dialog(nullptr);
    dialog.SetSettings(&settings);
    // Filled inside the modal loop and checked after it, which also proves that the queued action
    // ran.
    std::vector<wxString> heard;
    WhenShown([&](wxTTSMP3SettingsDialog* shown) {
        // Adapted when shown, as the program adapts its dialogs.
        SySelfVoicing selfVoicing;
        selfVoicing.Adapt(shown, 0);
        const wxString content = FindAdapter(shown)->GetContentText(false);
        const wxString expected[] = {"checkbox.\n", "Make MP3 files.\n", "choice.\n",
                                     "Bit rate (kbit/s).\n There are 15 items. Selection is 9: 128.\n",
                                     "text.\n", "Encoder program", "button.\n", "Browse...\n"};
        // Each piece is searched for from the end of the one before, so the order of the controls
        // is checked while text between them is allowed.
        size_t at = 0;
        for (const wxString& piece : expected)
        {
            const size_t found = content.find(piece, at);
            EXPECT_NE(found, wxString::npos) << piece << " in " << content;
            if (found != wxString::npos)
                at = found + piece.length();
        }

        // A real Tab from the program's entry reaches Browse, which says what it is.
        wxTTSMP3SettingsPanel* panel = shown->GetPanel();
        // Focus must have arrived, and the speech it causes must be flushed away, before Tab is
        // pressed. Otherwise the entry's own announcement would be mixed with the button's.
        panel->GetProgramCtrl()->SetFocus();
        EXPECT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == panel->GetProgramCtrl(); }));
        RunLoopFor(50);
        Flush();
        wxUIActionSimulator simulator;
        simulator.Char(WXK_TAB);
        EXPECT_TRUE(RunLoopUntil([&] { return wxWindow::FindFocus() == panel->FindWindow(wxTTSMP3SettingsPanel::ID_MP3_BROWSE); }));
        RunLoopFor(50);
        heard = Flush();
        // Taken off while the dialog still exists, as the click after it closes the dialog.
        selfVoicing.Unadapt();
        Click(shown, wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard.back().StartsWith("button. Browse...")) << heard.back();
}
