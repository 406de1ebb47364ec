#pragma once

#include <wx/string.h>

#include <vector>

class wxTextToSpeech;
class wxTTSHandler;

// What the speech settings panel changes on a speech object at once: the current engine and each
// engine's voice, variant, program, voice data folder, speed, volume and pitch. Taken when a
// settings dialog opens, restored when it is cancelled, so that Cancel leaves the voice as it was.
class wxTTSSpeechSnapshot
{
public:
    void Take(wxTextToSpeech* speech);
    void Restore() const;

private:
    struct Engine
    {
        wxTTSHandler* handler;
        wxString voice;
        wxString variant;
        wxString program;
        wxString dataFolder;
        int speed;
        int volume;
        int pitch;
    };

    wxTextToSpeech* m_speech = nullptr;
    wxString m_current;
    std::vector<Engine> m_engines;
};
