#pragma once

#include "engines/ttsproperty.h"

#include <wx/event.h>

class wxTextToSpeech;
class wxTTSTransformer;

// What an engine can do (HasCapability); 3, 4 and 10 are answered but asked by nothing.
enum wxTTSCapability
{
    wxTTS_CAP_PROGRAM_LOCATION = 1,
    wxTTS_CAP_DATA_LOCATION = 2,
    wxTTS_CAP_VOICE = 5,
    wxTTS_CAP_VOICE_VARIANTS = 6,
    wxTTS_CAP_PITCH = 7,
    wxTTS_CAP_SPEED = 8,
    wxTTS_CAP_VOLUME = 9,
    wxTTS_CAP_SKIP_SENTENCES = 11,
    wxTTS_CAP_SKIP = 12
};

// Units of speed, volume and pitch; anything but percent is the engine's own scale.
enum wxTTSUnits
{
    wxTTS_UNITS_ENGINE = 0,
    wxTTS_UNITS_PERCENT = 1
};

// Speak options.
enum wxTTSSpeakOptions
{
    wxTTS_SPEAK_ASYNC = 1,
    wxTTS_SPEAK_SYNC = 2,
    wxTTS_SPEAK_ASYNC_WAIT = 4
};

// The keys of engine properties.
inline constexpr const wchar_t* wxTTS_PROP_PROGRAM_LOCATION = L"Program location";
inline constexpr const wchar_t* wxTTS_PROP_DATA_LOCATION = L"Data location";
inline constexpr const wchar_t* wxTTS_PROP_VOICE = L"Voice";
inline constexpr const wchar_t* wxTTS_PROP_SPEED = L"Speed";
inline constexpr const wchar_t* wxTTS_PROP_VOLUME = L"Volume";
inline constexpr const wchar_t* wxTTS_PROP_PITCH = L"Pitch";
inline constexpr const wchar_t* wxTTS_PROP_VOICE_VARIANT = L"Voice variant";
inline constexpr const wchar_t* wxTTS_PROP_INPUT_FORMAT = L"Input format";
inline constexpr const wchar_t* wxTTS_PROP_NO_SUBSTITUTIONS = L"No pronunciation substitutions";
inline constexpr const wchar_t* wxTTS_PROP_SIMPLIFY_PUNCTUATION = L"Simplify punctuation";
inline constexpr const wchar_t* wxTTS_PROP_TEXT_ENCODING = L"Text encoding";
inline constexpr const wchar_t* wxTTS_PROP_WEB_SITE = L"Web site";
inline constexpr const wchar_t* wxTTS_PROP_PRIORITY = L"Priority";
inline constexpr const wchar_t* wxTTS_PROP_8BIT_ENCODING = L"8 bit encoding";
inline constexpr const wchar_t* wxTTS_PROP_QUIET = L"Quiet operation";
inline constexpr const wchar_t* wxTTS_PROP_NO_FINAL_PAUSE = L"No final pause";

// The values of "Input format".
inline constexpr const wchar_t* wxTTS_INPUT_TEXT = L"Text";
inline constexpr const wchar_t* wxTTS_INPUT_HTML = L"HTML";
inline constexpr const wchar_t* wxTTS_INPUT_SSML = L"SSML";
inline constexpr const wchar_t* wxTTS_INPUT_NATIVE = L"Native";

// Percent to and from an engine's scale, truncated toward zero, in exactly this order of
// operations so that the figures match those the engines' users know.
int wxTTSPercentToValue(int percent, int minValue, int maxValue);
int wxTTSValueToPercent(int value, int minValue, int maxValue);

// The interface of a speech engine. Settings are named, typed properties, so callers read and
// write them without knowing the engine.
class wxTTSHandler : public wxEvtHandler
{
    wxDECLARE_ABSTRACT_CLASS(wxTTSHandler);

public:
    wxTTSHandler(const wxString& name, const wxString& displayName);
    ~wxTTSHandler() override;

    virtual bool Initialize() { return true; }
    virtual bool Uninitialize() { return true; }
    virtual bool Speak(const wxString& text, int options) = 0;
    // Into outputWavFile when it is not empty, else to the speakers.
    virtual bool SpeakFile(const wxString& inputFile, int options, const wxString& outputWavFile) = 0;
    virtual bool IsSpeaking() const = 0;
    virtual bool IsPaused() const { return false; }
    virtual bool Stop() = 0;
    virtual bool Pause() { return false; }
    virtual bool Resume() { return false; }
    virtual bool Skip(int count, int mode) { return false; }
    virtual bool CanSkipNow() const { return false; }
    virtual bool HasCapability(int capability) const = 0;
    // Whether the two voices can speak at the same time, one per speech channel.
    virtual bool VoicesCompatible(const wxString& voice1, const wxString& voice2) const { return true; }
    virtual bool ProcessInput() { return true; }
    virtual wxString GetLastCommand() const { return wxString(); }

    virtual void SetProperty(const wxVariant& value);
    virtual void SetProperty(const wxString& name, bool value);
    virtual void SetProperty(const wxString& name, int value);
    virtual void SetProperty(const wxString& name, long value);
    virtual void SetProperty(const wxString& name, const wxString& value, const wxArrayString& choices);
    virtual void SetProperty(const wxString& name, const wxString& value);
    // A narrow literal would otherwise take the bool overload and store "1".
    void SetProperty(const wxString& name, const char* value) { SetProperty(name, wxString::FromUTF8(value)); }
    void SetProperty(const wxString& name, const wchar_t* value) { SetProperty(name, wxString(value)); }
    virtual void SetProperty(const wxTTSProperty& property);
    virtual wxTTSProperty GetProperty(size_t index) const;
    virtual wxTTSProperty GetProperty(const wxString& name) const;
    virtual wxVariant GetPropertyValue(const wxString& name) const;
    virtual wxString GetPropertyString(const wxString& name) const;
    virtual long GetPropertyLong(const wxString& name) const;
    virtual double GetPropertyDouble(const wxString& name) const;
    virtual bool GetPropertyBool(const wxString& name) const;
    virtual bool HasProperty(const wxString& name) const;
    virtual wxArrayString GetPropertyNames() const;
    virtual int GetPropertyCount() const;
    virtual const wxTTSProperties& GetProperties() const { return m_properties; }
    virtual wxTTSProperties& GetProperties() { return m_properties; }

    virtual void SetProgramLocation(const wxString& path);
    virtual wxString GetProgramLocation() const;
    virtual void SetDataLocation(const wxString& folder);
    virtual wxString GetDataLocation() const;
    virtual void SetVoice(const wxString& name);
    virtual wxString GetVoice() const;
    virtual wxString GetDefaultVoice() const = 0;
    virtual wxArrayString GetAvailableVoices() const = 0;
    virtual wxArrayString GetAvailableVoiceVariants() const { return wxArrayString(); }
    virtual void SetVoiceVariant(const wxString& name);
    virtual wxString GetVoiceVariant() const;
    virtual wxString GetDefaultVoiceVariant() const = 0;

    virtual void SetSpeed(int value, int units = wxTTS_UNITS_ENGINE);
    virtual int GetSpeed(int units = wxTTS_UNITS_ENGINE) const;
    virtual int GetMinSpeed() const = 0;
    virtual int GetMaxSpeed() const = 0;
    virtual void SetVolume(int value, int units = wxTTS_UNITS_ENGINE);
    virtual int GetVolume(int units = wxTTS_UNITS_ENGINE) const;
    virtual int GetMinVolume() const { return 0; }
    virtual int GetMaxVolume() const = 0;
    virtual void SetPitch(int value, int units = wxTTS_UNITS_ENGINE);
    virtual int GetPitch(int units = wxTTS_UNITS_ENGINE) const;
    virtual int GetMinPitch() const { return 0; }
    virtual int GetMaxPitch() const = 0;

    // The transformation flags the engine's switches call for, added to base.
    virtual int GetTransformationFlags(int base) const;

    const wxString& GetName() const { return m_name; }
    const wxString& GetDisplayName() const { return m_displayName; }
    const wxString& GetDescription() const { return m_description; }
    wxTextToSpeech* GetOwner() const { return m_owner; }
    void SetOwner(wxTextToSpeech* owner) { m_owner = owner; }
    wxTTSTransformer* GetTransformer() const;

    // With flags, the input transformed into a new temporary file (prefix "speechinputfile"),
    // which is remembered; else inputFile itself. "" when the input cannot be transformed.
    wxString GetSpeechInputFile(const wxString& inputFile, int flags);
    // Removes the remembered temporary input file.
    void DeleteSpeechInputFile();
    const wxString& GetSpeechInputFilePath() const { return m_speechInputFile; }

protected:
    // Remembers a temporary input file the engine made itself, so that it is removed in turn.
    void SetSpeechInputFile(const wxString& path) { m_speechInputFile = path; }
    int GetOptions() const { return m_options; }
    void SetOptions(int options) { m_options = options; }
    bool IsInitialized() const { return m_initialized; }
    void SetInitialized(bool initialized) { m_initialized = initialized; }

private:
    wxString m_name;
    wxString m_displayName;
    wxString m_description;
    wxString m_speechInputFile;
    int m_options = 0;
    wxTextToSpeech* m_owner = nullptr;
    wxTTSProperties m_properties;
    bool m_initialized = false;
};
