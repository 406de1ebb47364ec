#pragma once

#include "tests/support/recordingengine.h"

#include <wx/arrstr.h>

#include <set>

class wxTextToSpeech;

// A recording engine with the name, capabilities, voices and variants of a real one, so that
// code which asks an engine what it can do sees the real answers and speaks nothing.
class FakeEngine : public wxTTSRecordingHandler
{
public:
    FakeEngine(const wxString& name, std::set<int> capabilities, const wxArrayString& voices,
               const wxArrayString& variants = wxArrayString())
        : wxTTSRecordingHandler(name), m_capabilities(std::move(capabilities)), m_voices(voices), m_variants(variants)
    {
        SetVoice(GetDefaultVoice());
    }

    bool Initialize() override { return m_initializes; }
    bool HasCapability(int capability) const override { return m_capabilities.count(capability) > 0; }
    wxString GetDefaultVoice() const override { return m_voices.empty() ? wxString() : m_voices[0]; }
    wxArrayString GetAvailableVoices() const override { return m_voices; }
    wxArrayString GetAvailableVoiceVariants() const override { return m_variants; }

    void SetInitializes(bool initializes) { m_initializes = initializes; }
    void SetVoices(const wxArrayString& voices) { m_voices = voices; }

private:
    std::set<int> m_capabilities;
    wxArrayString m_voices;
    wxArrayString m_variants;
    bool m_initializes = true;
};

inline wxArrayString FakeList(std::initializer_list<const char*> items)
{
    wxArrayString list;
    for (const char* item : items)
        list.Add(item);
    return list;
}

// eSpeak, Cepstral and Microsoft SAPI as the speech service adds them, with the capabilities the
// real engines answer (1 program, 2 voice data folder, 5 voice, 6 variants, 7 pitch, 8 speed,
// 9 volume).
inline void AddFakeEngines(wxTextToSpeech& speech)
{
    auto* espeak = new FakeEngine(wxT("eSpeak"), {1, 2, 3, 4, 5, 6, 7, 8, 9}, FakeList({"en", "en-rp", "fr"}),
                                  FakeList({"None", "Male 1", "Female 1"}));
    espeak->SetProgramLocation(wxT("espeak"));
    espeak->SetVoiceVariant(wxT("None"));
    espeak->SetProperty(wxTTS_PROP_WEB_SITE, wxT("http://espeak.sourceforge.net/"));
    speech.AddHandler(espeak);
    auto* cepstral = new FakeEngine(wxT("Cepstral"), {1, 2, 3, 4, 5, 7, 8, 9, 10}, FakeList({"David", "Lawrence"}));
    cepstral->SetProgramLocation(wxT("swift"));
    cepstral->SetVoiceVariant(wxT("None"));
    speech.AddHandler(cepstral);
    auto* sapi = new FakeEngine(wxT("Microsoft SAPI"), {3, 4, 5, 8, 9, 11}, FakeList({"Anna", "Mary"}));
    sapi->SetVoiceVariant(wxT("None"));
    speech.AddHandler(sapi);
}
