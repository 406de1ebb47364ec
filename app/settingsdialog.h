#pragma once

#include "engines/ui/speechsnapshot.h"
#include "selfvoicing/selfvoicing.h"

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/propdlg.h>

class SyLibrarySettingsPage;
class wxCommandEditorPanel;
class wxTTSSpeechSettingsPanel;

enum
{
    ID_SAMPLE_SETTINGS_DIALOG = 10002
};

// The application's Preferences: the General, Library, Commands and Speech pages. The library
// and command pages act on the live library settings and command store; the speech pages edit
// copies of the channels' voice settings, which OK applies. Cancel puts the channels' voices
// back as they were.
class SampleSettingsDialog : public wxPropertySheetDialog
{
    wxDECLARE_DYNAMIC_CLASS(SampleSettingsDialog);
    wxDECLARE_EVENT_TABLE();

public:
    SampleSettingsDialog() { Init(); }
    SampleSettingsDialog(wxWindow* parent, wxWindowID id = ID_SAMPLE_SETTINGS_DIALOG,
                         const wxString& caption = _("Preferences"), const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_SAMPLE_SETTINGS_DIALOG,
                const wxString& caption = _("Preferences"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls();

    // Writes the pages back and applies both speech pages to their channels; always true.
    bool TransferDataFromWindow() override;
    void EndModal(int returnCode) override;

    wxPanel* GetGeneralPage() const { return m_generalPage; }
    wxPanel* GetLibraryPanel() const { return m_libraryPanel; }
    SyLibrarySettingsPage* GetLibraryPage() const { return m_libraryPage; }
    wxCommandEditorPanel* GetCommandPage() const { return m_commandPage; }
    wxTTSSpeechSettingsPanel* GetMainSpeechPanel() const { return m_mainSpeechPanel; }
    wxTTSSpeechSettingsPanel* GetContentSpeechPanel() const { return m_contentSpeechPanel; }

private:
    // A page of the sheet with its heading; content goes into the sizer it gives.
    wxPanel* AddPage(const wxString& text, const wxString& heading, bool nested, wxSizer*& content);

    wxPanel* m_generalPage;
    wxPanel* m_libraryPanel;
    SyLibrarySettingsPage* m_libraryPage;
    wxCommandEditorPanel* m_commandPage;
    wxTTSSpeechSettingsPanel* m_mainSpeechPanel;
    wxTTSSpeechSettingsPanel* m_contentSpeechPanel;
    // What the speech pages change at once, as it was when the dialog opened.
    wxTTSSpeechSnapshot m_mainBefore;
    wxTTSSpeechSnapshot m_contentBefore;
    SySelfVoicing m_selfVoicing;
};
