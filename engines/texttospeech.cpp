/*
 * Keeps a list of owned engine handlers and passes speech requests to the one that is current.
 * Handlers come in through AddHandler, but nothing is spoken until SetEngine has initialised one
 * and made it current. Until then requests do nothing and answer false or an empty value, with
 * ProcessInput as the exception. The voice settings at the end select an engine through the same
 * object and then set its speed, volume and pitch.
 */
#include "engines/texttospeech.h"

#include <wx/intl.h>
#include <wx/log.h>

// Lets wx create the object by class name, which needs the default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(wxTextToSpeech, wxEvtHandler);

// The handlers are held as plain pointers, so they have to be released here.
wxTextToSpeech::~wxTextToSpeech()
{
    ClearHandlers();
}

// False means either that no engine is current or that the handler refused; the caller cannot tell
// which from the result. The other forwarding methods that answer bool test m_current in the same
// way, before the call.
bool wxTextToSpeech::Speak(const wxString& text, int options)
{
    return m_current && m_current->Speak(text, options);
}

bool wxTextToSpeech::SpeakFile(const wxString& inputFile, int options, const wxString& outputWavFile)
{
    return m_current && m_current->SpeakFile(inputFile, options, outputWavFile);
}

bool wxTextToSpeech::IsSpeaking() const
{
    return m_current && m_current->IsSpeaking();
}

// Worked out from the two virtual queries, so a derived class that overrides either of them
// changes this answer too.
bool wxTextToSpeech::CanPause() const
{
    return IsSpeaking() && !IsPaused();
}

bool wxTextToSpeech::Stop()
{
    return m_current && m_current->Stop();
}

bool wxTextToSpeech::Pause()
{
    return m_current && m_current->Pause();
}

bool wxTextToSpeech::Resume()
{
    return m_current && m_current->Resume();
}

bool wxTextToSpeech::IsPaused() const
{
    return m_current && m_current->IsPaused();
}

// Combines the speaking state with what the engine can do in general; CanSkipNow instead leaves
// the whole decision to the handler.
bool wxTextToSpeech::CanSkip() const
{
    return IsSpeaking() && !IsPaused() && HasCapability(wxTTS_CAP_SKIP_SENTENCES);
}

bool wxTextToSpeech::Skip(int count, int mode)
{
    return m_current && m_current->Skip(count, mode);
}

bool wxTextToSpeech::CanSkipNow() const
{
    return m_current && m_current->CanSkipNow();
}

bool wxTextToSpeech::HasCapability(int capability) const
{
    return m_current && m_current->HasCapability(capability);
}

// Without a current handler the value is dropped, not kept for an engine selected later. The same
// holds for the other setters here, so SetEngine must come first.
void wxTextToSpeech::SetProperty(const wxString& name, const wxString& value)
{
    if (m_current)
        m_current->SetProperty(name, value);
}

void wxTextToSpeech::SetProperty(const wxString& name, long value)
{
    if (m_current)
        m_current->SetProperty(name, value);
}

void wxTextToSpeech::SetProperty(const wxString& name, bool value)
{
    if (m_current)
        m_current->SetProperty(name, value);
}

wxString wxTextToSpeech::GetPropertyString(const wxString& name) const
{
    return m_current ? m_current->GetPropertyString(name) : wxString();
}

bool wxTextToSpeech::VoicesCompatible(const wxString& voice1, const wxString& voice2) const
{
    return m_current && m_current->VoicesCompatible(voice1, voice2);
}

void wxTextToSpeech::SetProgramLocation(const wxString& path)
{
    if (m_current)
        m_current->SetProgramLocation(path);
}

wxString wxTextToSpeech::GetProgramLocation() const
{
    return m_current ? m_current->GetProgramLocation() : wxString();
}

void wxTextToSpeech::SetDataLocation(const wxString& folder)
{
    if (m_current)
        m_current->SetDataLocation(folder);
}

wxString wxTextToSpeech::GetDataLocation() const
{
    return m_current ? m_current->GetDataLocation() : wxString();
}

void wxTextToSpeech::SetVoice(const wxString& name)
{
    if (m_current)
        m_current->SetVoice(name);
}

wxString wxTextToSpeech::GetVoice() const
{
    return m_current ? m_current->GetVoice() : wxString();
}

wxString wxTextToSpeech::GetDefaultVoice() const
{
    return m_current ? m_current->GetDefaultVoice() : wxString();
}

void wxTextToSpeech::SetVoiceVariant(const wxString& name)
{
    if (m_current)
        m_current->SetVoiceVariant(name);
}

wxString wxTextToSpeech::GetVoiceVariant() const
{
    return m_current ? m_current->GetVoiceVariant() : wxString();
}

wxString wxTextToSpeech::GetDefaultVoiceVariant() const
{
    return m_current ? m_current->GetDefaultVoiceVariant() : wxString();
}

// The value and its unit go on unchanged: no range check or conversion happens here, nor for
// volume and pitch.
void wxTextToSpeech::SetSpeed(int value, int units)
{
    if (m_current)
        m_current->SetSpeed(value, units);
}

void wxTextToSpeech::SetVolume(int value, int units)
{
    if (m_current)
        m_current->SetVolume(value, units);
}

void wxTextToSpeech::SetPitch(int value, int units)
{
    if (m_current)
        m_current->SetPitch(value, units);
}

// Priority has no handler call of its own here; it travels as a property.
void wxTextToSpeech::SetPriority(long priority)
{
    if (m_current)
        m_current->SetProperty(wxTTS_PROP_PRIORITY, priority);
}

wxArrayString wxTextToSpeech::GetAvailableVoices() const
{
    return m_current ? m_current->GetAvailableVoices() : wxArrayString();
}

wxArrayString wxTextToSpeech::GetAvailableVoiceVariants() const
{
    return m_current ? m_current->GetAvailableVoiceVariants() : wxArrayString();
}

// Answers true without an engine, unlike the other bool requests.
bool wxTextToSpeech::ProcessInput()
{
    return m_current ? m_current->ProcessInput() : true;
}

wxString wxTextToSpeech::GetLastCommand() const
{
    return m_current ? m_current->GetLastCommand() : wxString();
}

wxString wxTextToSpeech::GetEngine() const
{
    return m_current ? m_current->GetName() : wxString();
}

// On false the handler still belongs to the caller, who must dispose of it. A handler that is
// added gets this object as its owner but does not become current.
bool wxTextToSpeech::AddHandler(wxTTSHandler* handler)
{
    if (!handler || FindHandler(handler->GetName()))
        return false;
    m_handlers.push_back(handler);
    handler->SetOwner(this);
    return true;
}

// The index follows the order of adding, as do the three lists of names and descriptions below.
wxTTSHandler* wxTextToSpeech::GetHandler(size_t index) const
{
    return index < m_handlers.size() ? m_handlers[index] : nullptr;
}

// The comparison is exact, including case; null when no name matches.
wxTTSHandler* wxTextToSpeech::FindHandler(const wxString& name) const
{
    for (wxTTSHandler* handler : m_handlers)
    {
        if (handler->GetName() == name)
            return handler;
    }
    return nullptr;
}

wxArrayString wxTextToSpeech::GetEngineNames() const
{
    wxArrayString names;
    for (const wxTTSHandler* handler : m_handlers)
        names.push_back(handler->GetName());
    return names;
}

wxArrayString wxTextToSpeech::GetEngineDisplayNames() const
{
    wxArrayString names;
    for (const wxTTSHandler* handler : m_handlers)
        names.push_back(handler->GetDisplayName());
    return names;
}

wxArrayString wxTextToSpeech::GetEngineDescriptions() const
{
    wxArrayString descriptions;
    for (const wxTTSHandler* handler : m_handlers)
        descriptions.push_back(handler->GetDescription());
    return descriptions;
}

// The current handler changes only after the new one has initialised, so on failure the previous
// engine stays in use. Selecting the engine that is already current calls Initialize again, and
// the handler being left is neither stopped nor uninitialised here. An unknown name fails without
// a warning.
bool wxTextToSpeech::SetEngine(const wxString& name)
{
    wxTTSHandler* handler = FindHandler(name);
    if (!handler)
        return false;
    if (!handler->Initialize())
    {
        wxLogWarning(_("Sorry, could not initialize %s."), name);
        return false;
    }
    m_current = handler;
    return true;
}

// All handlers are uninitialised before the first is deleted, so none is shut down after another
// has gone. Clearing m_current keeps later requests from reaching a deleted handler; pointers
// obtained from GetHandler or FindHandler are dangling afterwards.
void wxTextToSpeech::ClearHandlers()
{
    for (wxTTSHandler* handler : m_handlers)
        handler->Uninitialize();
    for (wxTTSHandler* handler : m_handlers)
        delete handler;
    m_handlers.clear();
    m_current = nullptr;
}

// The test text is translated once, in the language active at construction.
wxTTSVoiceSettings::wxTTSVoiceSettings() : m_testText(_("Testing text to speech settings."))
{
}

// The engine has to be selected first because the setters act on the current handler; otherwise
// the values would go to the engine used before. On false none of the three has been set.
bool wxTTSVoiceSettings::Apply()
{
    if (!m_speech || m_engine.empty() || !m_speech->SetEngine(m_engine))
        return false;
    m_speech->SetSpeed(m_speed, wxTTS_UNITS_PERCENT);
    m_speech->SetVolume(m_volume, wxTTS_UNITS_PERCENT);
    m_speech->SetPitch(m_pitch, wxTTS_UNITS_PERCENT);
    return true;
}
