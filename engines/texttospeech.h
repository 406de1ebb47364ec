#pragma once

#include "engines/ttshandler.h"

#include <wx/arrstr.h>
#include <wx/event.h>

#include <vector>

class wxTTSTransformer;

// The engine-neutral speech object: owns its engine handlers, makes one current by name and
// forwards every request to it.
class wxTextToSpeech : public wxEvtHandler
{
    wxDECLARE_DYNAMIC_CLASS(wxTextToSpeech);

public:
    wxTextToSpeech() = default;
    ~wxTextToSpeech() override;

    wxTextToSpeech(const wxTextToSpeech&) = delete;
    wxTextToSpeech& operator=(const wxTextToSpeech&) = delete;

    virtual bool Speak(const wxString& text, int options = wxTTS_SPEAK_ASYNC);
    virtual bool SpeakFile(const wxString& inputFile, int options = wxTTS_SPEAK_ASYNC,
                           const wxString& outputWavFile = wxString());
    virtual bool IsSpeaking() const;
    virtual bool CanPause() const;
    virtual bool Stop();
    virtual bool Pause();
    virtual bool Resume();
    virtual bool IsPaused() const;
    virtual bool CanSkip() const;
    virtual bool Skip(int count, int mode = 0);
    virtual bool CanSkipNow() const;
    virtual bool HasCapability(int capability) const;

    void SetProperty(const wxString& name, const wxString& value);
    // A narrow literal would otherwise take the bool overload and store "1".
    void SetProperty(const wxString& name, const char* value) { SetProperty(name, wxString::FromUTF8(value)); }
    void SetProperty(const wxString& name, const wchar_t* value) { SetProperty(name, wxString(value)); }
    void SetProperty(const wxString& name, long value);
    void SetProperty(const wxString& name, bool value);
    wxString GetPropertyString(const wxString& name) const;
    bool VoicesCompatible(const wxString& voice1, const wxString& voice2) const;
    void SetProgramLocation(const wxString& path);
    wxString GetProgramLocation() const;
    void SetDataLocation(const wxString& folder);
    wxString GetDataLocation() const;
    void SetVoice(const wxString& name);
    wxString GetVoice() const;
    wxString GetDefaultVoice() const;
    void SetVoiceVariant(const wxString& name);
    wxString GetVoiceVariant() const;
    wxString GetDefaultVoiceVariant() const;
    void SetSpeed(int value, int units = wxTTS_UNITS_ENGINE);
    void SetVolume(int value, int units = wxTTS_UNITS_ENGINE);
    void SetPitch(int value, int units = wxTTS_UNITS_ENGINE);
    void SetPriority(long priority);
    wxArrayString GetAvailableVoices() const;
    wxArrayString GetAvailableVoiceVariants() const;
    bool ProcessInput();
    wxString GetLastCommand() const;
    // The current handler's internal name, or "".
    wxString GetEngine() const;

    // Takes ownership, unless a handler of that name is listed already (false).
    bool AddHandler(wxTTSHandler* handler);
    wxTTSHandler* GetHandler(size_t index) const;
    size_t GetHandlerCount() const { return m_handlers.size(); }
    wxTTSHandler* FindHandler(const wxString& name) const;
    wxTTSHandler* GetCurrentHandler() const { return m_current; }
    wxArrayString GetEngineNames() const;
    wxArrayString GetEngineDisplayNames() const;
    wxArrayString GetEngineDescriptions() const;
    // Initialises the named handler and makes it current; a failure is warned about.
    bool SetEngine(const wxString& name);
    // Uninitialises and deletes every handler.
    void ClearHandlers();

    // Not owned; shared by both speech channels.
    void SetTransformer(wxTTSTransformer* transformer) { m_transformer = transformer; }
    wxTTSTransformer* GetTransformer() const { return m_transformer; }

private:
    std::vector<wxTTSHandler*> m_handlers;
    wxTTSHandler* m_current = nullptr;
    wxTTSTransformer* m_transformer = nullptr;
};

// One speech channel's voice: speed, volume and pitch in percent, the engine and a test text.
class wxTTSVoiceSettings
{
public:
    wxTTSVoiceSettings();

    // Selects the engine on the speech object and sets speed, volume and pitch in percent.
    bool Apply();

    int m_speed = 50;
    int m_volume = 50;
    int m_pitch = 50;
    wxString m_engine;
    wxString m_testText;
    wxTextToSpeech* m_speech = nullptr;
};
