/*
 * Declares a panel that edits its own copy of the MP3 encoder settings, and a dialog that puts
 * that panel between the caller and the buttons. The panel stores the settings by value, so typing
 * in it does not reach the caller's object. The dialog stores only a pointer to the caller's
 * settings, which therefore have to outlive it. In both classes the default constructor runs Init
 * alone, and Create has to follow before there is a window.
 */
#pragma once

#include "engines/mp3encoder.h"

#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/panel.h>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

// Edits the MP3 encoder settings: whether MP3 files are made, the bit rate and the program.
class wxTTSMP3SettingsPanel : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(wxTTSMP3SettingsPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_MP3_BROWSE = 13104
    };

    wxTTSMP3SettingsPanel() { Init(); }
    wxTTSMP3SettingsPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnBrowse(wxCommandEvent& event);

    // Refers to the panel's own copy, so the reference is good only while the panel exists; copy
    // the value to keep it.
    const wxMP3EncoderSettings& GetSettings() const { return m_settings; }
    // Changes the stored copy alone. The controls go on showing their old values until the data is
    // transferred to the window.
    void SetSettings(const wxMP3EncoderSettings& settings) { m_settings = settings; }

    wxCheckBox* GetMakeMP3Check() const { return m_makeMP3Check; }
    wxChoice* GetBitRateChoice() const { return m_bitRateChoice; }
    wxTextCtrl* GetProgramCtrl() const { return m_programCtrl; }

private:
    // Child windows belong to their parent in wxWidgets and are deleted with it, so these pointers
    // are for access and must not be deleted.
    wxChoice* m_bitRateChoice;
    wxTextCtrl* m_programCtrl;
    wxCheckBox* m_makeMP3Check;
    wxButton* m_browseButton;
    wxMP3EncoderSettings m_settings;
};

// The MP3 settings panel with OK and Cancel; OK writes the panel's settings back.
class wxTTSMP3SettingsDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(wxTTSMP3SettingsDialog);
    wxDECLARE_EVENT_TABLE();

public:
    wxTTSMP3SettingsDialog() { Init(); }
    wxTTSMP3SettingsDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("MP3 Settings"),
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("MP3 Settings"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The settings shown when the dialog opens and written on OK; not owned.
    void SetSettings(wxMP3EncoderSettings* settings) { m_settings = settings; }
    wxMP3EncoderSettings* GetSettings() const { return m_settings; }
    wxTTSMP3SettingsPanel* GetPanel() const { return m_panel; }

private:
    wxTTSMP3SettingsPanel* m_panel;
    wxMP3EncoderSettings* m_settings;
};
