#pragma once

#include "selfvoicing/selfvoicing.h"

#include <wx/dialog.h>

class wxStaticText;
class wxShortcutManager;
class SySpeech;
class SyTextCtrl;

// The entry takes several lines. The bit is also wxFRAME_NO_TASKBAR, which GTK honours, so it
// is taken out of the style the dialog is created with.
enum
{
    SyTEXT_INPUT_MULTILINE = 0x0002
};

// Asks for a line (or lines) of text in a speaking entry and speaks its prompt and the value.
// Its buttons are voiced like any other; the entry speaks for itself.
class SyTextInputDialog : public wxDialog
{
public:
    SyTextInputDialog() { Init(); }
    SyTextInputDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                      const wxString& value = wxString(), const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize,
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                   wxTAB_TRAVERSAL);

    void Init();
    bool Create(wxWindow* parent, const wxString& message, const wxString& caption,
                const wxString& value = wxString(), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                             wxTAB_TRAVERSAL);
    void CreateControls(const wxString& value, const wxString& message);

    void SetSpeech(SySpeech* speech);
    void SetShortcutManager(wxShortcutManager* manager);
    const wxString& GetValue() const { return m_value; }
    void SetValue(const wxString& value) { m_value = value; }
    bool IsMultiLine() const { return m_multiLine; }
    SyTextCtrl* GetEntry() const { return m_entry; }

    void SayPromptAndValue(bool withPrompt);

private:
    // Once the dialog has said what it is, as it opens.
    void OnOpening(wxCommandEvent& event);

    wxStaticText* m_prompt;
    SyTextCtrl* m_entry;
    wxString m_value;
    SySpeech* m_speech;
    bool m_creating;
    bool m_multiLine;
    SySelfVoicing m_selfVoicing;

    wxDECLARE_DYNAMIC_CLASS(SyTextInputDialog);
    wxDECLARE_NO_COPY_CLASS(SyTextInputDialog);
};

// As wxGetTextFromUser, spoken: the dialog speaks through the view manager's speech and its
// shortcuts read the entry. The text typed, or "" when cancelled.
wxString SyGetTextFromUser(const wxString& message, const wxString& caption, const wxString& value,
                           wxWindow* parent);
