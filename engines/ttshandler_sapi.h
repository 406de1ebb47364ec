#pragma once

#include "engines/ttshandler.h"

#include <memory>

class ISpVoice;
struct wxTTSSapiData;

// Values of "Priority"; any other value is used as normal.
enum wxTTSPriority
{
    wxTTS_PRIORITY_NORMAL = 0,
    wxTTS_PRIORITY_ALERT = 1,
    wxTTS_PRIORITY_OVER = 2
};

// The engine that speaks through a SAPI voice object: one voice per handler, voices listed by
// their descriptions, asynchronous speech whose end arrives through the voice's notification.
class wxTTSSapiHandler : public wxTTSHandler
{
    wxDECLARE_DYNAMIC_CLASS(wxTTSSapiHandler);

public:
    wxTTSSapiHandler();
    ~wxTTSSapiHandler() override;

    bool Initialize() override;
    bool Uninitialize() override;
    bool Speak(const wxString& text, int options) override;
    bool SpeakFile(const wxString& inputFile, int options, const wxString& outputWavFile) override;
    bool IsSpeaking() const override;
    bool IsPaused() const override;
    bool Stop() override;
    bool Pause() override;
    bool Resume() override;
    bool Skip(int count, int mode) override;
    bool CanSkipNow() const override { return IsSpeaking(); }
    bool HasCapability(int capability) const override;
    bool VoicesCompatible(const wxString& voice1, const wxString& voice2) const override;

    wxString GetDefaultVoice() const override;
    wxArrayString GetAvailableVoices() const override;
    wxString GetDefaultVoiceVariant() const override { return wxT("None"); }
    int GetMinSpeed() const override { return -10; }
    int GetMaxSpeed() const override { return 10; }
    int GetMaxVolume() const override { return 100; }
    int GetMaxPitch() const override { return 100; }

    virtual bool DoSpeak(const wxString& textOrFile, bool isFile, int options,
                         const wxString& outputWavFile);

    // The voice object, null until initialised.
    ISpVoice* GetSapiVoice() const;

    // Takes the voice's queued events; called by the voice's notification.
    void OnNotify();

private:
    void CloseOutputStream() const;

    std::unique_ptr<wxTTSSapiData> m_data;
};
