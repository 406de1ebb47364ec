#pragma once

#include "engines/texttospeech.h"
#include "engines/ui/speechsnapshot.h"

#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/panel.h>

class wxButton;
class wxChoice;
class wxComboBox;
class wxHyperlinkCtrl;
class wxSpinCtrl;
class wxTextCtrl;
class wxUpdateUIEvent;

// Sets up one speech channel: engine, program, voice data folder, voice and variant, speed,
// volume and pitch, and a test text. Engine properties change on the speech object at once; the
// engine name, speed, volume, pitch and test text are kept in the panel's own voice settings,
// which the host copies back and applies when the user accepts.
class wxTTSSpeechSettingsPanel : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(wxTTSSpeechSettingsPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_ENGINE = 13002,
        ID_WEB_SITE = 13003,
        ID_PROGRAM = 13004,
        ID_BROWSE_PROGRAM = 13005,
        ID_DATA_FOLDER = 13006,
        ID_BROWSE_DATA_FOLDER = 13007,
        ID_VOICE = 13008,
        ID_VARIANT = 13009,
        ID_SPEED = 13010,
        ID_VOLUME = 13011,
        ID_PITCH = 13012,
        ID_TEST_TEXT = 13013,
        ID_TEST = 13014,
        ID_PRONUNCIATIONS = 13015,
        ID_RESET = 13016
    };

    wxTTSSpeechSettingsPanel() { Init(); }
    wxTTSSpeechSettingsPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Lists the engines of the record's speech object and selects the record's engine; a record
    // naming no engine there takes the first one.
    void FillEngineChoice(wxTTSVoiceSettings& settings);

    // Both give false without a speech object.
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxTTSVoiceSettings& GetSettings() { return m_settings; }
    const wxTTSVoiceSettings& GetSettings() const { return m_settings; }
    void SetSettings(const wxTTSVoiceSettings& settings) { m_settings = settings; }

    wxChoice* GetEngineChoice() const { return m_engineChoice; }
    wxHyperlinkCtrl* GetWebSiteLink() const { return m_webSiteLink; }
    wxTextCtrl* GetProgramCtrl() const { return m_programCtrl; }
    wxTextCtrl* GetDataFolderCtrl() const { return m_dataFolderCtrl; }
    wxComboBox* GetVoiceCombo() const { return m_voiceCombo; }
    wxComboBox* GetVariantCombo() const { return m_variantCombo; }
    wxSpinCtrl* GetSpeedCtrl() const { return m_speedCtrl; }
    wxSpinCtrl* GetVolumeCtrl() const { return m_volumeCtrl; }
    wxSpinCtrl* GetPitchCtrl() const { return m_pitchCtrl; }
    wxTextCtrl* GetTestTextCtrl() const { return m_testTextCtrl; }

private:
    void OnEngineSelected(wxCommandEvent& event);
    void OnBrowseProgram(wxCommandEvent& event);
    void OnBrowseDataFolder(wxCommandEvent& event);
    void OnTest(wxCommandEvent& event);
    void OnPronunciations(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnUpdateEngineControl(wxUpdateUIEvent& event);
    // Lists the engine's voices and shows text as the voice.
    void ShowVoices(const wxString& text, bool selectListed);

    wxTTSVoiceSettings m_settings;
    // Set while the panel changes the engine choice itself, so that it is no user selection.
    bool m_updating;
    wxChoice* m_engineChoice;
    wxHyperlinkCtrl* m_webSiteLink;
    wxTextCtrl* m_programCtrl;
    wxTextCtrl* m_dataFolderCtrl;
    wxComboBox* m_voiceCombo;
    wxComboBox* m_variantCombo;
    wxSpinCtrl* m_speedCtrl;
    wxSpinCtrl* m_volumeCtrl;
    wxSpinCtrl* m_pitchCtrl;
    wxTextCtrl* m_testTextCtrl;
};

// The speech settings panel in a dialog of its own, with OK and Cancel: OK copies the panel's
// voice settings into the caller's record and applies them; Cancel puts the voice back as it was.
class wxTTSSpeechSettingsDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(wxTTSSpeechSettingsDialog);
    wxDECLARE_EVENT_TABLE();

public:
    wxTTSSpeechSettingsDialog() { Init(); }
    wxTTSSpeechSettingsDialog(wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxString& caption = _("Speech Settings"), const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Speech Settings"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls();

    // The record edited; not owned. Set before the dialog is shown.
    void SetVoiceSettings(wxTTSVoiceSettings* settings);
    wxTTSSpeechSettingsPanel* GetPanel() const { return m_panel; }

    bool TransferDataFromWindow() override;
    void EndModal(int returnCode) override;

private:
    wxTTSSpeechSettingsPanel* m_panel;
    wxButton* m_okButton;
    wxButton* m_cancelButton;
    wxTTSVoiceSettings* m_settings;
    wxTTSSpeechSnapshot m_before;
};
