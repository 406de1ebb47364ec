/*
 * Plays a speech engine for tests: its speech calls succeed at once, make no sound and leave their
 * traces in public fields that a test can read or set. Initialize returns what the constructor was
 * given, so an engine that fails to start can be played too. Speech has no end of its own: once
 * Speak has set m_speaking, it stays set until Stop or the test clears it.
 */
#pragma once

#include "engines/ttshandler.h"

// An engine that only records what it was asked, with SAPI's scales (rate -10 to 10).
class FakeHandler : public wxTTSHandler
{
public:
    explicit FakeHandler(const wxString& name, bool initializes = true)
        : wxTTSHandler(name, name), m_initializes(initializes)
    {
        // Starting values sit mid-scale: 0 between -10 and 10, and 50 of 100.
        SetSpeed(0);
        SetVolume(50);
        SetPitch(50);
    }

    bool Initialize() override
    {
        ++m_initializeCalls;
        return m_initializes;
    }
    bool Uninitialize() override
    {
        ++m_uninitializeCalls;
        return true;
    }
    bool Speak(const wxString& text, int options) override
    {
        m_spoken = text;
        m_speaking = true;
        return true;
    }
    bool SpeakFile(const wxString& inputFile, int options, const wxString& outputWavFile) override
    {
        m_spoken = inputFile;
        return true;
    }
    bool IsSpeaking() const override { return m_speaking; }
    bool IsPaused() const override { return m_paused; }
    bool Stop() override
    {
        m_speaking = false;
        return true;
    }
    bool Pause() override
    {
        m_paused = true;
        return true;
    }
    bool HasCapability(int capability) const override { return capability == 11; }
    wxString GetDefaultVoice() const override { return wxT("Default"); }
    // Builds a list of one entry from the address of m_voice, so a test that changes the field
    // changes the voice offered.
    wxArrayString GetAvailableVoices() const override { return wxArrayString(1, &m_voice); }
    wxString GetDefaultVoiceVariant() const override { return wxT("None"); }
    int GetMinSpeed() const override { return -10; }
    int GetMaxSpeed() const override { return 10; }
    int GetMaxVolume() const override { return 100; }
    int GetMaxPitch() const override { return 100; }

    bool m_initializes;
    int m_initializeCalls = 0;
    int m_uninitializeCalls = 0;
    bool m_speaking = false;
    bool m_paused = false;
    wxString m_spoken;
    wxString m_voice = wxT("Voice A");
};
