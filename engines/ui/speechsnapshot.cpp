/*
 * Copies each handler's settings into a list and later writes them back through the same handler
 * pointers, so the speech object and its handlers must still exist when Restore runs. Restore does
 * nothing before a Take or after a Take of null.
 */
#include "engines/ui/speechsnapshot.h"

#include "engines/texttospeech.h"

void wxTTSSpeechSnapshot::Take(wxTextToSpeech* speech)
{
    m_speech = speech;
    m_engines.clear();
    m_current = speech ? speech->GetEngine() : wxString();
    for (size_t i = 0; speech && i < speech->GetHandlerCount(); ++i)
    {
        wxTTSHandler* handler = speech->GetHandler(i);
        // The values follow the field order of Engine; two strings or two ints swapped here would
        // still compile.
        m_engines.push_back({handler, handler->GetVoice(), handler->GetVoiceVariant(), handler->GetProgramLocation(),
                             handler->GetDataLocation(), handler->GetSpeed(wxTTS_UNITS_ENGINE),
                             handler->GetVolume(wxTTS_UNITS_ENGINE), handler->GetPitch(wxTTS_UNITS_ENGINE)});
    }
}

void wxTTSSpeechSnapshot::Restore() const
{
    if (!m_speech)
        return;
    // Only what changed is set again: setting a program can derive a data folder, for one.
    for (const Engine& engine : m_engines)
    {
        wxTTSHandler* handler = engine.handler;
        if (handler->GetVoice() != engine.voice)
            handler->SetVoice(engine.voice);
        if (handler->GetVoiceVariant() != engine.variant)
            handler->SetVoiceVariant(engine.variant);
        // Set before the data folder, so that a folder derived from the program differs from the
        // saved one below and is replaced by it.
        if (handler->GetProgramLocation() != engine.program)
            handler->SetProgramLocation(engine.program);
        if (handler->GetDataLocation() != engine.dataFolder)
            handler->SetDataLocation(engine.dataFolder);
        handler->SetSpeed(engine.speed, wxTTS_UNITS_ENGINE);
        handler->SetVolume(engine.volume, wxTTS_UNITS_ENGINE);
        handler->SetPitch(engine.pitch, wxTTS_UNITS_ENGINE);
    }
    if (!m_current.empty() && m_speech->GetEngine() != m_current)
        m_speech->SetEngine(m_current);
}
