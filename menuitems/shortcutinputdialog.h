#pragma once

#include "core/shortcutmanager.h"
#include "selfvoicing/selfvoicing.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class wxStaticText;
class wxTextCtrl;
class wxShortcutCtrl;
class SySpeech;

// Asks for a new key combination for one shortcut in a shortcut control, shows and says which
// other shortcuts use the same keys, and says the keys again after a silence. Escape or Cancel
// leave the shortcut as it was.
class SyShortcutInputDialog : public wxDialog
{
public:
    SyShortcutInputDialog() { Init(); }
    SyShortcutInputDialog(wxWindow* parent, const wxString& prompt, const wxString& caption,
                          const wxShortcutItem& shortcut, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void Init();
    bool Create(wxWindow* parent, const wxString& prompt, const wxString& caption, const wxShortcutItem& shortcut,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls(const wxShortcutItem& shortcut, const wxString& prompt);

    // Fills the clash report from the control's keys and, with speech on, says the keys and the
    // report, the prompt first when asked.
    void CheckClashes(bool sayPrompt);

    void SetShortcutManager(wxShortcutManager* manager) { m_manager = manager; }
    // The dialog's controls speak through the same service.
    void SetSpeech(SySpeech* speech);

    // The shortcut being edited; after OK, the keys chosen.
    const wxShortcutItem& GetShortcut() const { return m_shortcut; }
    wxShortcutCtrl* GetShortcutCtrl() const { return m_shortcutCtrl; }
    wxTextCtrl* GetClashReport() const { return m_clashReport; }
    // When the keys were last heard, in seconds (wxGetLocalTime); 0 before.
    long GetLastSpoken() const { return m_lastSpoken; }
    void SetLastSpoken(long seconds) { m_lastSpoken = seconds; }

private:
    bool IsSpeechOn() const;
    void OnTimer(wxTimerEvent& event);
    // As the dialog opens, once it has said what it is.
    void OnOpening(wxCommandEvent& event);
    void OnTextUpdated(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxStaticText* m_prompt;
    wxShortcutCtrl* m_shortcutCtrl;
    wxTextCtrl* m_clashReport;
    wxShortcutItem m_shortcut;
    wxShortcutManager* m_manager;
    SySpeech* m_speech;
    bool m_creating;
    wxTimer m_timer;
    long m_lastSpoken;
    SySelfVoicing m_selfVoicing;

    wxDECLARE_DYNAMIC_CLASS(SyShortcutInputDialog);
    wxDECLARE_NO_COPY_CLASS(SyShortcutInputDialog);
    wxDECLARE_EVENT_TABLE();
};
