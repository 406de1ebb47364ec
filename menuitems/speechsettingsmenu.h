#pragma once

#include "core/activator.h"
#include "core/menuitem.h"

class wxSpinEvent;
class wxTextToSpeech;
class SyChoiceMenuItem;
class SyMenuController;
class SySpeech;

// "Speech Settings": a dynamic row whose submenu, rebuilt from the live speech service on every
// activation, switches speech and multiple voices, sets the verbosity and, per channel, the
// engine, voice, volume, speed and the engine's program and voice data locations. The rows'
// events climb to this item, which applies them to the channel's speech object at once.
class SySpeechSettingsMenuItem : public SyMenuItem
{
public:
    SySpeechSettingsMenuItem();
    SySpeechSettingsMenuItem(SyMenuController* controller, SySpeech* speech);

    SyMenuItem* Clone() const override;
    void Copy(const SySpeechSettingsMenuItem& source);

    // Turns multiple voices off, with an alert, when the two channels' voices cannot sound
    // together; then lets the engines know their priority.
    void CheckMultipleVoices();

    SySpeech* GetSpeech() const { return m_speech; }
    SyMenuController* GetController() const { return m_controller; }

private:
    void BindHandlers();
    // 0 for an event of the "_MAIN" row of that kind, else 1.
    static int ChannelOf(const wxEvent& event, const wxString& mainId);
    wxTextToSpeech* ChannelSpeech(int channel) const;

    void OnSpeechEngineSelected(wxCommandEvent& event);
    void OnVoiceSelected(wxCommandEvent& event);
    void OnVolumeChanged(wxSpinEvent& event);
    void OnSpeedChanged(wxSpinEvent& event);
    void OnMultipleVoicesToggled(wxCommandEvent& event);

    SySpeech* m_speech;
    SyMenuController* m_controller;

    wxDECLARE_CLASS(SySpeechSettingsMenuItem);
};

// Builds the speech settings submenu and remembers each channel's voice row, which an engine
// switch refills.
class SySpeechSettingsActivator : public SyActivator
{
public:
    explicit SySpeechSettingsActivator(SySpeech* speech = nullptr);

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;

    // The voice row of channel 0 or 1 in the submenu built last, or null.
    SyChoiceMenuItem* GetVoiceItem(int channel) const;

private:
    // The channel's submenu, named and described as the row that opens it.
    SyMenu* BuildChannelMenu(SyMenuController* controller, int channel, const SyMenuItem& opener);

    SySpeech* m_speech;
    SyChoiceMenuItem* m_mainVoiceItem;
    SyChoiceMenuItem* m_contentVoiceItem;

    wxDECLARE_DYNAMIC_CLASS(SySpeechSettingsActivator);
};

// Binds a file row to the program location of a channel's current engine; the row is empty
// and disabled while the engine has none.
class SySpeechProgramLocationValidator : public SyValidator
{
public:
    explicit SySpeechProgramLocationValidator(wxTextToSpeech* speech = nullptr) : m_speech(speech) {}

    // Only a path that differs from the engine's: the row is filled on every idle pass, and
    // setting a location makes an engine look for its voices on disk.
    bool TransferDataFromMenu() override;
    bool TransferDataToMenu() override;
    SyValidator* Clone() const override;

private:
    wxTextToSpeech* m_speech;

    wxDECLARE_DYNAMIC_CLASS(SySpeechProgramLocationValidator);
};

// The same for a folder row and the engine's voice data location.
class SySpeechDataLocationValidator : public SyValidator
{
public:
    explicit SySpeechDataLocationValidator(wxTextToSpeech* speech = nullptr) : m_speech(speech) {}

    bool TransferDataFromMenu() override;
    bool TransferDataToMenu() override;
    SyValidator* Clone() const override;

private:
    wxTextToSpeech* m_speech;

    wxDECLARE_DYNAMIC_CLASS(SySpeechDataLocationValidator);
};
