#pragma once

#include "engines/ttshandler.h"

#include <wx/string.h>

#include <chrono>
#include <vector>

class wxTextToSpeech;

// What a recording engine was asked to say.
struct SpokenUtterance
{
    const wxTextToSpeech* speech;
    wxString text;
    int options;
    std::chrono::steady_clock::time_point when;
};

// An engine handler that speaks nothing and records every utterance, so that tests observe
// speech. Speaking and paused are whatever the test sets; VoicesCompatible answers as
// RecordedSpeech::VoicesCompatible says.
class wxTTSRecordingHandler : public wxTTSHandler
{
public:
    explicit wxTTSRecordingHandler(const wxString& name = wxT("Recorder"));

    bool Speak(const wxString& text, int options) override;
    bool SpeakFile(const wxString& inputFile, int options, const wxString& outputWavFile) override;
    bool IsSpeaking() const override { return m_speaking; }
    bool IsPaused() const override { return m_paused; }
    bool Stop() override;
    bool Pause() override;
    bool Resume() override;
    bool HasCapability(int capability) const override;
    bool VoicesCompatible(const wxString& voice1, const wxString& voice2) const override;
    wxString GetDefaultVoice() const override { return wxT("Recorded voice"); }
    wxArrayString GetAvailableVoices() const override;
    wxString GetDefaultVoiceVariant() const override { return wxT("None"); }
    int GetMinSpeed() const override { return 0; }
    int GetMaxSpeed() const override { return 100; }
    int GetMaxVolume() const override { return 100; }
    int GetMaxPitch() const override { return 100; }

    void SetSpeaking(bool speaking) { m_speaking = speaking; }
    void SetPaused(bool paused) { m_paused = paused; }
    int GetStopCount() const { return m_stops; }

private:
    bool m_speaking;
    bool m_paused;
    int m_stops;
};

// The log every recording handler writes to, and how tests put the recorder in place.
class RecordedSpeech
{
public:
    // From now on every new speech service gets one recording handler per channel under this
    // name ("Microsoft SAPI" makes the standard start select it); Uninstall restores the engines.
    static void Install(const wxString& engineName = wxT("Microsoft SAPI"));
    static void Uninstall();

    static std::vector<SpokenUtterance>& Log();
    static void Clear() { Log().clear(); }
    // The texts spoken by one speech object (a channel), in order.
    static std::vector<wxString> TextsOf(const wxTextToSpeech* speech);
    // The recording handler of a speech object, when it is its current handler.
    static wxTTSRecordingHandler* HandlerOf(wxTextToSpeech& speech);

    // Whether two voices can sound side by side (true unless a test says otherwise).
    static bool& VoicesCompatible();
};
