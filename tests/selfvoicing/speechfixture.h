#pragma once

#include "core/shortcutmanager.h"
#include "core/speechservice.h"
#include "core/viewmanager.h"
#include "tests/support/eventloop.h"
#include "tests/support/recordingengine.h"
#include "tests/support/wxprint.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/toplevel.h>

#include <memory>
#include <vector>

// The queues are spoken at every idle pass while the object lives, as the menu controller speaks
// them in the program.
class IdleFlush
{
public:
    explicit IdleFlush(SySpeech& speech) : m_speech(speech) { wxTheApp->Bind(wxEVT_IDLE, &IdleFlush::OnIdle, this); }
    ~IdleFlush() { wxTheApp->Unbind(wxEVT_IDLE, &IdleFlush::OnIdle, this); }

private:
    void OnIdle(wxIdleEvent& event)
    {
        event.Skip();
        m_speech.FlushSpeech();
    }
    SySpeech& m_speech;
};

// A view manager speaking into the recorder, with a shortcut manager of the test's own.
class SpeechFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordedSpeech::Install();
        m_viewManager = std::make_unique<SyViewManager>();
        m_viewManager->GetSpeech().GetPolicy().enabled = true;
        m_viewManager->SetShortcutManager(&m_shortcuts);
    }

    void TearDown() override
    {
        const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        for (wxWindow* window : windows)
            window->Destroy();
        RunLoopUntil([] { return wxTopLevelWindows.empty(); });
        m_viewManager.reset();
        RecordedSpeech::Uninstall();
    }

    SySpeech& Speech() { return m_viewManager->GetSpeech(); }
    wxTTSRecordingHandler& Recorder(int channel = SySpeechChannelMain)
    {
        return *RecordedSpeech::HandlerOf(Speech().GetChannel(channel, false));
    }

    // What the Main channel says at the next idle pass, and nothing of what came before.
    std::vector<wxString> Flush()
    {
        RecordedSpeech::Clear();
        Speech().FlushSpeech();
        return Spoken();
    }
    // The service starts every utterance with a line feed; it is left out here.
    std::vector<wxString> Spoken()
    {
        std::vector<wxString> texts =
            RecordedSpeech::TextsOf(&Speech().GetChannel(SySpeechChannelMain, false));
        for (wxString& text : texts)
            text.StartsWith(wxT("\n"), &text);
        return texts;
    }

    wxShortcutManager m_shortcuts;
    std::unique_ptr<SyViewManager> m_viewManager;
};
