#pragma once

#include "selfvoicing/selfvoicing.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>

// Message box style bits of our own, beside wxMessageBox's.
enum
{
    SyYES_TO_ALL = 0x100000,
    SyNO_TO_ALL = 0x200000,
    SyDISPLAY_NEXT_TIME = 0x400000
};

// A message box made of ordinary controls, so that it speaks: as it opens it says the kind of
// message, the message and the answers to choose from.
class SyMessageDialog : public wxDialog
{
public:
    SyMessageDialog();
    SyMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                    int style = wxOK, const wxPoint& pos = wxDefaultPosition);
    ~SyMessageDialog() override;

    bool Create(wxWindow* parent, const wxString& message, const wxString& caption,
                int style = wxOK, const wxPoint& pos = wxDefaultPosition);
    void CreateControls();

    // "info.xpm", "question.xpm" or "exclamation.xpm"; a null bitmap for any other name.
    static wxBitmap GetBitmapResource(const wxString& name);
    // What the dialog says when it is created.
    static wxString ComposeSummary(const wxString& message, int style);

    const wxString& GetMessage() const { return m_message; }
    void SetMessage(const wxString& message) { m_message = message; }
    int GetMessageStyle() const { return m_style; }
    void SetMessageStyle(int style) { m_style = style; }
    bool GetDisplayNextTime() const { return m_displayNextTime; }
    void SetDisplayNextTime(bool display) { m_displayNextTime = display; }
    const SySelfVoicing& GetSelfVoicing() const { return m_selfVoicing; }

private:
    void Init();
    void OnOpening(wxCommandEvent& event);
    void OnAnswer(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxString m_message;
    int m_style;
    bool m_displayNextTime;
    SySelfVoicing m_selfVoicing;

    wxDECLARE_DYNAMIC_CLASS(SyMessageDialog);
    wxDECLARE_NO_COPY_CLASS(SyMessageDialog);
};

// Shows the message dialog modally; the answer as wxMessageBox gives it (wxOK, wxYES, wxNO,
// SyYES_TO_ALL, SyNO_TO_ALL), and wxCANCEL for Cancel or closing the window.
int SyMessageBox(const wxString& message, const wxString& caption = wxT("Message"),
                 int style = wxOK, wxWindow* parent = nullptr);
