/*
 * Builds the folder and file dialogs from wx's generic controls and checks the user's choice
 * before a dialog closes with OK. Creation keeps a fixed order: the wx base, the prepare service,
 * the controls and their handlers, the starting focus, then voicing. The services sit in one
 * shared object whose members may be empty, so the dialogs also work with none installed. The
 * folder dialog stores its answer in the base on acceptance, while the file dialog reads its
 * answer from the file control whenever asked.
 */
#include "core/filedialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirctrl.h>
#include <wx/filectrl.h>
#include <wx/filename.h>
#include <wx/generic/filectrlg.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

namespace
{
// A function-local static is built on first use, so the services can be installed or read without
// depending on the order of static initialisation.
SyDialogServices& Services()
{
    static SyDialogServices services;
    return services;
}

// Null when no voice service is installed. Callers only hold the result, so a null needs no
// special care.
std::unique_ptr<wxObject> Voice(wxDialog& dialog)
{
    const SyDialogServices& services = Services();
    return services.voice ? services.voice(dialog) : nullptr;
}

// Prefers the installed service. Without one it shows a generic box and turns ShowModal's ids into
// wxMessageBox's answers, wxID_YES into wxYES for example, so callers can compare the result the
// same way on both paths.
int Ask(const wxString& message, const wxString& caption, int style, wxWindow* parent)
{
    const SyDialogServices& services = Services();
    if (services.ask)
        return services.ask(message, caption, style, parent);
    wxGenericMessageDialog box(parent, message, caption, style);
    // Declared after the box, so it is destroyed before the box it voices.
    std::unique_ptr<wxObject> voicing = Voice(box);
    switch (box.ShowModal())
    {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_CANCEL:
        return wxCANCEL;
    // The yes/no questions in these dialogs test for wxYES, so an unexpected result is not taken
    // as consent.
    default:
        return wxOK;
    }
}

void Prepare(wxDialog& dialog)
{
    const SyDialogServices& services = Services();
    if (services.prepare)
        services.prepare(dialog);
}

// An empty path, or one that is not an existing folder, gives the home folder instead.
wxString StartingFolder(const wxString& path)
{
    if (!path.empty() && wxFileName::DirExists(path))
        return path;
    return wxGetHomeDir();
}
} // namespace

// Replaces the whole set at once, so a member left empty switches that service off. Dialogs
// already voiced keep the object they hold.
void SySetDialogServices(SyDialogServices services)
{
    Services() = std::move(services);
}

// Runs after the derived dialog's destructor and before Base's, which deletes the child controls.
template <class Base>
SyVoicedDialog<Base>::~SyVoicedDialog()
{
    // The adapters leave before the controls they sit on.
    m_voicing.reset();
}

template <class Base>
void SyVoicedDialog<Base>::StartVoicing()
{
    m_voicing = Voice(*this);
}

// The template bodies are in this file, so each base needs its instantiation here to match the
// extern declaration in the header; a new base needs both, or linking fails.
template class SyVoicedDialog<wxDirDialogBase>;
template class SyVoicedDialog<wxFileDialogBase>;

wxIMPLEMENT_DYNAMIC_CLASS(SyDirDialog, wxDialog);

SyDirDialog::SyDirDialog()
{
    Init();
}

SyDirDialog::SyDirDialog(wxWindow* parent, const wxString& message, const wxString& defaultPath, long style,
                         const wxPoint& pos, const wxSize& size, const wxString& name)
{
    Init();
    Create(parent, message, defaultPath, style, pos, size, name);
}

// SetPath and the tree handlers test m_dirCtrl to learn whether the controls exist, so it must be
// null before Create runs.
void SyDirDialog::Init()
{
    m_dirCtrl = nullptr;
    m_pathCtrl = nullptr;
}

bool SyDirDialog::Create(wxWindow* parent, const wxString& message, const wxString& defaultPath, long style,
                         const wxPoint& pos, const wxSize& size, const wxString& name)
{
    if (!wxDirDialogBase::Create(parent, message, defaultPath, style, pos, size, name))
        return false;
    Prepare(*this);

    auto* top = new wxBoxSizer(wxVERTICAL);
    m_dirCtrl = new wxGenericDirCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(360, 260),
                                     wxDIRCTRL_DIR_ONLY | wxDIRCTRL_3D_INTERNAL);
    top->Add(m_dirCtrl, 1, wxEXPAND | wxALL, 10);

    auto* hidden = new wxCheckBox(this, wxID_ANY, _("Show &hidden folders"));
    hidden->SetValue(HasFlag(wxDD_SHOW_HIDDEN));
    top->Add(hidden, 0, wxLEFT | wxRIGHT, 10);

    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    pathRow->Add(new wxStaticText(this, wxID_STATIC, _("&Folder:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // wxTE_PROCESS_ENTER makes Return in this field send wxEVT_TEXT_ENTER, which is bound to OnOK
    // below.
    m_pathCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    pathRow->Add(m_pathCtrl, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(pathRow, 0, wxEXPAND | wxALL, 10);

    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);

    // The style sets the check box and the check box sets the tree, so the two start in agreement.
    m_dirCtrl->ShowHidden(hidden->GetValue());
    // GTK's Tab order would stop on the folder control itself, silent, besides its tree.
    m_dirCtrl->SetCanFocus(false);
    // Bound on the dialog because the events start at the tree inside the folder control and rise
    // to here; the handlers therefore check which tree sent them.
    Bind(wxEVT_TREE_SEL_CHANGED, &SyDirDialog::OnTreeSelected, this);
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &SyDirDialog::OnTreeActivated, this);
    hidden->Bind(wxEVT_CHECKBOX, &SyDirDialog::OnShowHidden, this);
    m_pathCtrl->Bind(wxEVT_TEXT_ENTER, &SyDirDialog::OnOK, this);
    // This handler runs before wxDialog's own and does not skip the event, so a refused path
    // leaves the dialog open.
    Bind(wxEVT_BUTTON, &SyDirDialog::OnOK, this, wxID_OK);

    // The tree starts somewhere even without a default; the answer stays the default path until
    // the dialog is accepted.
    const wxString start = StartingFolder(defaultPath);
    m_dirCtrl->SetPath(start);
    m_pathCtrl->ChangeValue(start);
    // A blind user starts in the tree, where the folders are.
    m_dirCtrl->GetTreeCtrl()->SetFocus();
    Centre(wxBOTH);
    StartVoicing();
    return true;
}

// The base holds what GetPath returns, so it is updated even before the controls exist.
// ChangeValue, unlike SetValue, sends no text event.
void SyDirDialog::SetPath(const wxString& path)
{
    wxDirDialogBase::SetPath(path);
    if (!m_dirCtrl)
        return;
    m_dirCtrl->SetPath(path);
    m_pathCtrl->ChangeValue(path);
}

void SyDirDialog::OnTreeSelected(wxTreeEvent& event)
{
    event.Skip();
    if (!m_dirCtrl || event.GetEventObject() != m_dirCtrl->GetTreeCtrl())
        return;
    const wxString path = m_dirCtrl->GetPath();
    // A selection without a path leaves the last folder in the field instead of emptying it.
    if (!path.empty())
        m_pathCtrl->ChangeValue(path);
}

void SyDirDialog::OnTreeActivated(wxTreeEvent& event)
{
    if (!m_dirCtrl || event.GetEventObject() != m_dirCtrl->GetTreeCtrl())
    {
        event.Skip();
        return;
    }
    // Runs the same checks as the OK button, on the path field that OnTreeSelected keeps in step
    // with the tree. The event is not skipped, so wx counts the activation as handled.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    OnOK(ok);
}

void SyDirDialog::OnShowHidden(wxCommandEvent& event)
{
    m_dirCtrl->ShowHidden(event.IsChecked());
}

void SyDirDialog::OnOK(wxCommandEvent&)
{
    // The field decides, not the tree, so a typed path counts. Trim() cuts the right end and
    // Trim(false) the left: "  /tmp/new " becomes "/tmp/new".
    const wxString path = wxString(m_pathCtrl->GetValue()).Trim().Trim(false);
    if (path.empty())
        return;
    if (!wxFileName::DirExists(path))
    {
        // With this flag a missing folder is refused outright; without it the user may have it
        // created, and any answer but yes returns to the dialog.
        if (HasFlag(wxDD_DIR_MUST_EXIST))
        {
            Ask(wxString::Format(_("The folder %s does not exist."), path), GetTitle(), wxOK | wxICON_EXCLAMATION,
                this);
            return;
        }
        if (Ask(wxString::Format(_("The folder %s does not exist. Create it now?"), path), GetTitle(),
                wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
        // wxPATH_MKDIR_FULL also makes missing parents: for /a/b/c with only /a present, it
        // creates /a/b and then /a/b/c.
        if (!wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        {
            Ask(wxString::Format(_("The folder %s could not be created."), path), GetTitle(),
                wxOK | wxICON_EXCLAMATION, this);
            return;
        }
    }
    // Both members are set so that GetPath and GetPaths agree. Every refusal has returned by now,
    // so it leaves the earlier answer in place.
    m_path = path;
    m_paths = wxArrayString(1, &path);
    if (HasFlag(wxDD_CHANGE_DIR))
        wxSetWorkingDirectory(path);
    EndModal(wxID_OK);
}

wxIMPLEMENT_DYNAMIC_CLASS(SyFileDialog, wxDialog);

SyFileDialog::SyFileDialog()
{
    Init();
}

SyFileDialog::SyFileDialog(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                           const wxString& defaultFile, const wxString& wildcard, long style, const wxPoint& pos,
                           const wxSize& size, const wxString& name)
{
    Init();
    Create(parent, message, defaultDir, defaultFile, wildcard, style, pos, size, name);
}

// The setters test this pointer and can be called before Create; the getters use it directly and
// need a created dialog.
void SyFileDialog::Init()
{
    m_fileCtrl = nullptr;
}

bool SyFileDialog::Create(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                          const wxString& defaultFile, const wxString& wildcard, long style, const wxPoint& pos,
                          const wxSize& size, const wxString& name)
{
    // This base call only stores the settings, such as m_dir and m_wildCard used below. The window
    // itself comes from wxDialog::Create, whereas wxDirDialogBase::Create makes its own.
    if (!wxFileDialogBase::Create(parent, message, defaultDir, defaultFile, wildcard, style, pos, size, name))
        return false;
    // As wx's own generic dialog does: the dialog's style bits sit beside the window's.
    if (!wxDialog::Create(parent, wxID_ANY, message, pos, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | style,
                          name))
        return false;
    Prepare(*this);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* up = new wxButton(this, wxID_ANY, _("&Up"));
    auto* home = new wxButton(this, wxID_ANY, _("H&ome"));
    buttons->Add(up, 0, wxRIGHT, 5);
    buttons->Add(home, 0);
    top->Add(buttons, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    long fileStyle = HasFdFlag(wxFD_SAVE) ? wxFC_SAVE : wxFC_OPEN;
    if (HasFdFlag(wxFD_MULTIPLE))
        fileStyle |= wxFC_MULTIPLE;
    m_fileCtrl = new wxGenericFileCtrl(this, wxID_ANY, StartingFolder(m_dir), m_fileName, m_wildCard, fileStyle,
                                       wxDefaultPosition, wxSize(480, 300));
    m_fileCtrl->ShowHidden(HasFdFlag(wxFD_SHOW_HIDDEN));
    top->Add(m_fileCtrl, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);

    m_fileCtrl->Bind(wxEVT_FILECTRL_FILEACTIVATED, &SyFileDialog::OnFileActivated, this);
    up->Bind(wxEVT_BUTTON, &SyFileDialog::OnUp, this);
    home->Bind(wxEVT_BUTTON, &SyFileDialog::OnHome, this);
    Bind(wxEVT_BUTTON, &SyFileDialog::OnOK, this, wxID_OK);

    m_fileCtrl->GetFileList()->SetFocus();
    Centre(wxBOTH);
    StartVoicing();
    return true;
}

// Like the other setters, this updates the base first and the file control only once there is one.
void SyFileDialog::SetPath(const wxString& path)
{
    wxFileDialogBase::SetPath(path);
    if (m_fileCtrl)
        m_fileCtrl->SetPath(path);
}

void SyFileDialog::SetDirectory(const wxString& dir)
{
    wxFileDialogBase::SetDirectory(dir);
    if (m_fileCtrl)
        m_fileCtrl->SetDirectory(dir);
}

void SyFileDialog::SetFilename(const wxString& name)
{
    wxFileDialogBase::SetFilename(name);
    if (m_fileCtrl)
        m_fileCtrl->SetFilename(name);
}

void SyFileDialog::SetWildcard(const wxString& wildcard)
{
    wxFileDialogBase::SetWildcard(wildcard);
    if (m_fileCtrl)
        m_fileCtrl->SetWildcard(wildcard);
}

void SyFileDialog::SetFilterIndex(int filterIndex)
{
    wxFileDialogBase::SetFilterIndex(filterIndex);
    if (m_fileCtrl)
        m_fileCtrl->SetFilterIndex(filterIndex);
}

// With several files chosen this is the first; it is empty when the choice names no file.
wxString SyFileDialog::GetPath() const
{
    wxArrayString paths;
    GetPaths(paths);
    return paths.empty() ? wxString() : paths[0];
}

void SyFileDialog::GetPaths(wxArrayString& paths) const
{
    paths.clear();
    wxArrayString chosen;
    m_fileCtrl->GetPaths(chosen);
    // A folder's own path names no file.
    for (const wxString& path : chosen)
    {
        // "/tmp/" has an empty full name and is dropped, while "/tmp/a.txt" is kept.
        if (!wxFileName(path).GetFullName().empty())
            paths.push_back(path);
    }
}

wxString SyFileDialog::GetFilename() const
{
    return wxFileName(GetPath()).GetFullName();
}

// Built from GetPaths, so the names match its paths in number and order.
void SyFileDialog::GetFilenames(wxArrayString& files) const
{
    wxArrayString paths;
    GetPaths(paths);
    files.clear();
    for (const wxString& path : paths)
        files.push_back(wxFileName(path).GetFullName());
}

// Asks the control, so the answer follows the user into other folders.
wxString SyFileDialog::GetDirectory() const
{
    return m_fileCtrl->GetDirectory();
}

int SyFileDialog::GetFilterIndex() const
{
    return m_fileCtrl->GetFilterIndex();
}

// Checks every chosen path before closing; the first one refused keeps the dialog open, and an
// empty choice does so without a message.
bool SyFileDialog::Accept()
{
    wxArrayString paths;
    GetPaths(paths);
    if (paths.empty())
        return false;
    for (const wxString& path : paths)
    {
        if (HasFdFlag(wxFD_FILE_MUST_EXIST) && !wxFileName::FileExists(path))
        {
            Ask(wxString::Format(_("The file %s does not exist."), path), GetTitle(), wxOK | wxICON_EXCLAMATION,
                this);
            return false;
        }
        // The tests run left to right, so the question appears only when saving, with the prompt
        // flag set, over a file that exists.
        if (HasFdFlag(wxFD_SAVE) && HasFdFlag(wxFD_OVERWRITE_PROMPT) && wxFileName::FileExists(path) &&
            Ask(wxString::Format(_("The file %s already exists. Replace it?"), path), GetTitle(),
                wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return false;
    }
    // Done after all the checks, so a refused choice leaves the working directory alone.
    if (HasFdFlag(wxFD_CHANGE_DIR))
        wxSetWorkingDirectory(GetDirectory());
    EndModal(wxID_OK);
    return true;
}

// Activating a file passes the same checks as OK. The result is not needed, since a refusal simply
// leaves the dialog open.
void SyFileDialog::OnFileActivated(wxFileCtrlEvent&)
{
    Accept();
}

void SyFileDialog::OnOK(wxCommandEvent&)
{
    Accept();
}

void SyFileDialog::OnUp(wxCommandEvent&)
{
    m_fileCtrl->GoToParentDir();
}

void SyFileDialog::OnHome(wxCommandEvent&)
{
    m_fileCtrl->GoToHomeDir();
}

// The returned pointer owns the dialog, so callers must not also call Destroy() on it.
std::unique_ptr<SyDirDialog> SyCreateDirDialog(wxWindow* parent, const wxString& message,
                                               const wxString& defaultPath, long style, const wxString& name)
{
    return std::make_unique<SyDirDialog>(parent, message, defaultPath, style, wxDefaultPosition, wxDefaultSize,
                                         name);
}

std::unique_ptr<SyFileDialog> SyCreateFileDialog(wxWindow* parent, const wxString& message,
                                                 const wxString& defaultDir, const wxString& defaultFile,
                                                 const wxString& wildcard, long style, const wxString& name)
{
    return std::make_unique<SyFileDialog>(parent, message, defaultDir, defaultFile, wildcard, style,
                                          wxDefaultPosition, wxDefaultSize, name);
}
