#pragma once

#include "app/mainframe.h"
#include "app/sampleapp.h"
#include "core/speechservice.h"
#include "tests/support/temphome.h"

#include <wx/string.h>

#include <vector>

// Runs the application's start and exit inside a temporary home.
class SampleAppTest : public TempHomeTest
{
protected:
    void TearDown() override;

    SySampleApp& App() { return wxGetApp(); }
    SySpeech& Speech() { return App().GetViewManager().GetSpeech(); }
    // OnInit, as wxWidgets calls it; the frame it made.
    SampleMainFrame* Start();
    // Runs idle passes until the Main channel has spoken, or a while.
    void RunUntilSpoken();
    // What the Main channel's engine was asked to say.
    std::vector<wxString> MainTexts();
    // Pumps until the frame is gone.
    bool WaitUntilFrameGone();
    int Exit();
    // Writes the settings store's file before start-up.
    void WriteSettings(const wxString& text);
    wxString ReadSettings();

    SampleMainFrame* m_frame = nullptr;
    bool m_exited = false;
};
