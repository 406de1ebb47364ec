#pragma once

#include "app/mainframe.h"
#include "app/sampleapp.h"
#include "core/speechservice.h"
#include "tests/support/temphome.h"

#include <wx/string.h>

class wxTTSRecordingHandler;

#include <vector>

// Whether a Main channel utterance begins with the welcome (the channel joins its requests with
// line feeds).
bool BeginsWithWelcome(wxString text);

// Runs the application's start and exit inside a temporary home, each test on an application
// object that no test has started before.
class SampleAppTest : public TempHomeTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    SySampleApp& App() { return wxGetApp(); }
    SySpeech& Speech() { return App().GetViewManager().GetSpeech(); }
    // OnInit, as wxWidgets calls it; the frame it made.
    SampleMainFrame* Start();
    // Runs idle passes until the Main channel has spoken, or a while.
    void RunUntilSpoken();
    // What the Main channel's engine was asked to say.
    std::vector<wxString> MainTexts();
    // The recording engine of the Main channel.
    wxTTSRecordingHandler& MainEngine();
    // Gives the window the keyboard focus, as the user would find it, and waits until it has it;
    // a generic list counts with its inner window.
    bool FocusFor(wxWindow* window);
    // Runs the loop until the Main channel has said more than `count` utterances.
    bool RunUntilMoreThan(size_t count, int timeoutMs = 3000);
    // Pumps until the frame is gone.
    bool WaitUntilFrameGone();
    int Exit();
    // Writes the settings store's file before start-up.
    void WriteSettings(const wxString& text);
    wxString ReadSettings();

    SampleMainFrame* m_frame = nullptr;
    bool m_exited = false;
};
