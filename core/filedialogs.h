#pragma once

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include <functional>
#include <memory>

class wxFileCtrlEvent;
class wxGenericDirCtrl;
class wxGenericFileCtrl;
class wxTextCtrl;
class wxTreeEvent;

// The folder and file dialogs of the program. GTK's native choosers are not wx windows, so
// nothing of ours can voice them, and Debian's wxWidgets is built without wx's generic
// dialogs; these are built from wx's generic folder tree and file list, which the self-voicing
// adapts like any other control. Every folder or file dialog is made through SyCreateDirDialog
// or SyCreateFileDialog.

// What the self-voicing lends the dialogs made here; the self-voicing module installs it.
struct SyDialogServices
{
    // Readies a dialog before its controls are made.
    std::function<void(wxDialog& dialog)> prepare;
    // Voices a dialog for as long as the object it returns lives.
    std::function<std::unique_ptr<wxObject>(wxDialog& dialog)> voice;
    // A spoken message box: wxMessageBox's arguments and answer.
    std::function<int(const wxString& message, const wxString& caption, int style, wxWindow* parent)> ask;
};
void SySetDialogServices(SyDialogServices services);

// What the folder and file dialogs share: they are voiced while they live.
template <class Base>
class SyVoicedDialog : public Base
{
public:
    ~SyVoicedDialog() override;

protected:
    // Once the controls exist and are set up, so that setting them up is not heard.
    void StartVoicing();

private:
    std::unique_ptr<wxObject> m_voicing;
};

extern template class SyVoicedDialog<wxDirDialogBase>;
extern template class SyVoicedDialog<wxFileDialogBase>;

// A folder chooser: the folder tree, the chosen folder's path, "Show hidden folders", OK and
// Cancel. Return in the tree chooses the selected folder; without a default path the tree starts
// at the home folder.
class SyDirDialog : public SyVoicedDialog<wxDirDialogBase>
{
public:
    SyDirDialog();
    SyDirDialog(wxWindow* parent, const wxString& message, const wxString& defaultPath = wxString(),
                long style = wxDD_DEFAULT_STYLE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, const wxString& name = wxASCII_STR(wxDirDialogNameStr));

    bool Create(wxWindow* parent, const wxString& message, const wxString& defaultPath = wxString(),
                long style = wxDD_DEFAULT_STYLE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, const wxString& name = wxASCII_STR(wxDirDialogNameStr));

    void SetPath(const wxString& path) override;
    wxGenericDirCtrl* GetDirCtrl() const { return m_dirCtrl; }

private:
    void Init();
    void OnTreeSelected(wxTreeEvent& event);
    void OnTreeActivated(wxTreeEvent& event);
    void OnShowHidden(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxGenericDirCtrl* m_dirCtrl;
    wxTextCtrl* m_pathCtrl;

    wxDECLARE_DYNAMIC_CLASS(SyDirDialog);
    wxDECLARE_NO_COPY_CLASS(SyDirDialog);
};

// A file chooser for opening or saving: the file list of one folder with the name field and
// the type filter, Up and Home, OK and Cancel. Return on a folder opens it, on a file chooses it.
class SyFileDialog : public SyVoicedDialog<wxFileDialogBase>
{
public:
    SyFileDialog();
    SyFileDialog(wxWindow* parent, const wxString& message, const wxString& defaultDir = wxString(),
                 const wxString& defaultFile = wxString(),
                 const wxString& wildcard = wxASCII_STR(wxFileSelectorDefaultWildcardStr),
                 long style = wxFD_DEFAULT_STYLE, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, const wxString& name = wxASCII_STR(wxFileDialogNameStr));

    bool Create(wxWindow* parent, const wxString& message, const wxString& defaultDir = wxString(),
                const wxString& defaultFile = wxString(),
                const wxString& wildcard = wxASCII_STR(wxFileSelectorDefaultWildcardStr),
                long style = wxFD_DEFAULT_STYLE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, const wxString& name = wxASCII_STR(wxFileDialogNameStr));

    void SetPath(const wxString& path) override;
    void SetDirectory(const wxString& dir) override;
    void SetFilename(const wxString& name) override;
    void SetWildcard(const wxString& wildcard) override;
    void SetFilterIndex(int filterIndex) override;
    // The file control holds the answer: what it shows when the dialog is accepted.
    wxString GetPath() const override;
    void GetPaths(wxArrayString& paths) const override;
    wxString GetFilename() const override;
    void GetFilenames(wxArrayString& files) const override;
    wxString GetDirectory() const override;
    int GetFilterIndex() const override;
    wxGenericFileCtrl* GetFileCtrl() const { return m_fileCtrl; }

private:
    void Init();
    // Takes the file control's choice when it may be taken; false keeps the dialog open.
    bool Accept();
    void OnFileActivated(wxFileCtrlEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnUp(wxCommandEvent& event);
    void OnHome(wxCommandEvent& event);

    wxGenericFileCtrl* m_fileCtrl;

    wxDECLARE_DYNAMIC_CLASS(SyFileDialog);
    wxDECLARE_NO_COPY_CLASS(SyFileDialog);
};

std::unique_ptr<SyDirDialog> SyCreateDirDialog(wxWindow* parent, const wxString& message,
                                               const wxString& defaultPath = wxString(),
                                               long style = wxDD_DEFAULT_STYLE,
                                               const wxString& name = wxASCII_STR(wxDirDialogNameStr));

std::unique_ptr<SyFileDialog> SyCreateFileDialog(wxWindow* parent, const wxString& message,
                                                 const wxString& defaultDir = wxString(),
                                                 const wxString& defaultFile = wxString(),
                                                 const wxString& wildcard = wxASCII_STR(wxFileSelectorDefaultWildcardStr),
                                                 long style = wxFD_DEFAULT_STYLE,
                                                 const wxString& name = wxASCII_STR(wxFileDialogNameStr));
