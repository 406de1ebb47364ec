/*
 * Replaces speech output with a log in memory. RecordedSpeech::Install() registers a factory that
 * adds a recording handler to a speech object; Speak() and SpeakFile() then append to one log
 * shared by all handlers, each entry marked with its owner. Tests read that log, or set a
 * handler's state through HandlerOf().
 */
#include "tests/support/recordingengine.h"

#include "core/speechservice.h"
#include "engines/texttospeech.h"

wxTTSRecordingHandler::wxTTSRecordingHandler(const wxString& name)
    : wxTTSHandler(name, name), m_speaking(false), m_paused(false), m_stops(0)
{
    // Inside this constructor the call reaches this class's GetDefaultVoice(), not an override, so
    // a derived engine has to set its own voice, as FakeEngine does.
    SetVoice(GetDefaultVoice());
}

bool wxTTSRecordingHandler::Speak(const wxString& text, int options)
{
    // m_speaking stays as it was: IsSpeaking() turns true only through SetSpeaking().
    RecordedSpeech::Log().push_back({GetOwner(), text, options, std::chrono::steady_clock::now()});
    return true;
}

bool wxTTSRecordingHandler::SpeakFile(const wxString& inputFile, int options, const wxString& outputWavFile)
{
    // The prefix tells files from spoken text in the log; the output file is not recorded.
    RecordedSpeech::Log().push_back(
        {GetOwner(), wxT("file:") + inputFile, options, std::chrono::steady_clock::now()});
    return true;
}

bool wxTTSRecordingHandler::Stop()
{
    // Counts every call, even when nothing was speaking.
    ++m_stops;
    m_speaking = false;
    m_paused = false;
    return true;
}

bool wxTTSRecordingHandler::Pause()
{
    if (!m_speaking)
        return false;
    // m_speaking stays true, so a paused handler reports both states.
    m_paused = true;
    return true;
}

bool wxTTSRecordingHandler::Resume()
{
    if (!m_paused)
        return false;
    m_paused = false;
    return true;
}

bool wxTTSRecordingHandler::HasCapability(int capability) const
{
    return capability == wxTTS_CAP_VOICE || capability == wxTTS_CAP_SPEED || capability == wxTTS_CAP_VOLUME;
}

bool wxTTSRecordingHandler::VoicesCompatible(const wxString&, const wxString&) const
{
    return RecordedSpeech::VoicesCompatible();
}

wxArrayString wxTTSRecordingHandler::GetAvailableVoices() const
{
    wxArrayString voices;
    voices.Add(GetDefaultVoice());
    return voices;
}

void RecordedSpeech::Install(const wxString& engineName)
{
    // The name is captured by value because the factory is called after Install() has returned.
    SySpeech::SetEngineFactory([engineName](wxTextToSpeech& speech) {
        speech.AddHandler(new wxTTSRecordingHandler(engineName));
    });
    Clear();
    VoicesCompatible() = true;
}

void RecordedSpeech::Uninstall()
{
    SySpeech::SetEngineFactory(nullptr);
    Clear();
}

std::vector<SpokenUtterance>& RecordedSpeech::Log()
{
    static std::vector<SpokenUtterance> log;
    return log;
}

std::vector<wxString> RecordedSpeech::TextsOf(const wxTextToSpeech* speech)
{
    std::vector<wxString> texts;
    // Pointers are only compared, never followed, so the speech object may already be gone.
    for (const SpokenUtterance& utterance : Log())
        if (utterance.speech == speech)
            texts.push_back(utterance.text);
    return texts;
}

wxTTSRecordingHandler* RecordedSpeech::HandlerOf(wxTextToSpeech& speech)
{
    // Gives null when the current handler is of another type.
    return dynamic_cast<wxTTSRecordingHandler*>(speech.GetCurrentHandler());
}

bool& RecordedSpeech::VoicesCompatible()
{
    static bool compatible = true;
    return compatible;
}
