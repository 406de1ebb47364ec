/*
 * Lets the user edit a settings object and run actions on the library, both handed over by SetData
 * once Create has made the controls. Edits reach the settings in two ways: the add and remove
 * buttons change them at once, while the main path and the check marks wait for
 * TransferDataFromWindow. List rows and settings entries share their numbers, so a change to one
 * must be made to the other. Whether Consolidate is enabled is worked out at a few points and kept
 * in m_consolidateEnabled, which the button's update handler reads.
 */
#include "library/librarysettingspage.h"

#include "core/filedialogs.h"
#include "core/windowutils.h"
#include "library/librarysettings.h"
#include "library/resourcelibrary.h"
#include "selfvoicing/messagedialog.h"
#include "selfvoicing/textinputdialog.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(SyLibrarySettingsPage, wxPanel);

// wxWidgets sends the update events again and again in idle time, so their handlers only read
// state that is already at hand.
wxBEGIN_EVENT_TABLE(SyLibrarySettingsPage, wxPanel)
    EVT_BUTTON(ID_BROWSE, SyLibrarySettingsPage::OnBrowse)
    EVT_BUTTON(ID_ADD_PATH, SyLibrarySettingsPage::OnAddPath)
    EVT_BUTTON(ID_REMOVE_PATH, SyLibrarySettingsPage::OnRemovePath)
    EVT_UPDATE_UI(ID_REMOVE_PATH, SyLibrarySettingsPage::OnUpdateRemovePath)
    EVT_BUTTON(ID_ADD_FILE_TYPE, SyLibrarySettingsPage::OnAddFileType)
    EVT_BUTTON(ID_REMOVE_FILE_TYPE, SyLibrarySettingsPage::OnRemoveFileType)
    EVT_UPDATE_UI(ID_REMOVE_FILE_TYPE, SyLibrarySettingsPage::OnUpdateRemoveFileType)
    EVT_BUTTON(ID_RESET_LIBRARY, SyLibrarySettingsPage::OnResetLibrary)
    EVT_BUTTON(ID_CONSOLIDATE, SyLibrarySettingsPage::OnConsolidate)
    EVT_UPDATE_UI(ID_CONSOLIDATE, SyLibrarySettingsPage::OnUpdateConsolidate)
wxEND_EVENT_TABLE()

SyLibrarySettingsPage::SyLibrarySettingsPage()
{
    Init();
}

SyLibrarySettingsPage::SyLibrarySettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
{
    // Init has to run before Create: afterwards it would set the control pointers that
    // CreateControls stored back to null.
    Init();
    Create(parent, id, pos, size, style);
}

void SyLibrarySettingsPage::Init()
{
    m_mainPathCtrl = nullptr;
    m_pathList = nullptr;
    m_fileTypeList = nullptr;
    m_consolidateEnabled = false;
    m_settings = nullptr;
    m_library = nullptr;
}

bool SyLibrarySettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void SyLibrarySettingsPage::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // Creation order is also the tab order, so each label is made just before the control it
    // names.
    top->Add(new wxStaticText(this, wxID_STATIC, _("&Main library path:")), 0, wxALL, 5);
    auto* mainRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(mainRow, 0, wxEXPAND);
    m_mainPathCtrl = new wxTextCtrl(this, ID_MAIN_PATH, wxEmptyString);
    mainRow->Add(m_mainPathCtrl, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    mainRow->Add(new wxButton(this, ID_BROWSE, _("&Browse")), 0, wxALL, 5);

    top->Add(new wxStaticText(this, wxID_STATIC, _("&Additional paths:")), 0, wxALL, 5);
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    // Both list rows have proportion 1 and the other rows 0, so extra height is shared equally by
    // the two lists.
    top->Add(pathRow, 1, wxEXPAND);
    m_pathList = new wxListBox(this, ID_PATH_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxLB_SINGLE | wxLB_HSCROLL);
    pathRow->Add(m_pathList, 1, wxALL | wxEXPAND, 5);
    auto* pathButtons = new wxBoxSizer(wxVERTICAL);
    pathRow->Add(pathButtons, 0);
    pathButtons->Add(new wxButton(this, ID_ADD_PATH, _("&Add")), 0, wxALL, 5);
    pathButtons->Add(new wxButton(this, ID_REMOVE_PATH, _("&Remove")), 0, wxALL, 5);

    top->Add(new wxStaticText(this, wxID_STATIC, _("&File types managed by this application:")), 0,
             wxALL, 5);
    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(typeRow, 1, wxEXPAND);
    m_fileTypeList = new wxCheckListBox(this, ID_FILE_TYPES, wxDefaultPosition, wxDefaultSize, 0,
                                        nullptr, wxLB_SINGLE);
    typeRow->Add(m_fileTypeList, 1, wxALL | wxEXPAND, 5);
    auto* typeButtons = new wxBoxSizer(wxVERTICAL);
    typeRow->Add(typeButtons, 0);
    typeButtons->Add(new wxButton(this, ID_ADD_FILE_TYPE, _("&Add")), 0, wxALL, 5);
    typeButtons->Add(new wxButton(this, ID_REMOVE_FILE_TYPE, _("&Remove")), 0, wxALL, 5);

    auto* actions = new wxFlexGridSizer(2);
    top->Add(actions, 0, wxALL, 5);
    const struct
    {
        int id;
        wxString label;
        wxString explanation;
    } rows[] = {
        {ID_RESET_LIBRARY, _("&Reset Library"),
         _("This will scan your folders again, deleting all changes you have made.")},
        {ID_DEFAULT_COVER, _("Default &Cover"),
         _("Click to choose a default cover for books with no cover.")},
        {ID_CONSOLIDATE, _("Co&nsolidate"),
         _("Small changes to the library are saved separately - click to consolidate into one file.")},
    };
    for (const auto& row : rows)
    {
        actions->Add(new wxButton(this, row.id, row.label), 0, wxALL | wxEXPAND, 5);
        auto* explanation = new wxStaticText(this, wxID_STATIC, row.explanation);
        // Wrapped at 320 pixels, or a long explanation on one line could set the width of the
        // whole page.
        explanation->Wrap(320);
        actions->Add(explanation, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    }
}

// Needs the controls, so call it after Create. The folder list is filled here; the main path and
// the file types appear with the next TransferDataToWindow.
void SyLibrarySettingsPage::SetData(SyResourceLibrary* library, SyResourceLibrarySettings* settings)
{
    m_library = library;
    m_settings = settings;
    // The validator keeps a pointer into the settings and copies the text through it on each
    // transfer. With null settings the default validator takes its place, so no pointer to earlier
    // settings is left behind.
    if (m_settings)
        m_mainPathCtrl->SetValidator(wxGenericValidator(&m_settings->m_mainLibraryFolder));
    else
        m_mainPathCtrl->SetValidator(wxDefaultValidator);
    UpdatePathList();
    UpdateConsolidateState();
}

bool SyLibrarySettingsPage::TransferDataToWindow()
{
    wxPanel::TransferDataToWindow();
    if (m_settings)
        m_settings->m_supportedFiles.ToCheckListBox(m_fileTypeList, false);
    return true;
}

// The base class runs the validators, which store the main path. The additional folders take no
// part, as OnAddPath and OnRemovePath have already written them to the settings.
bool SyLibrarySettingsPage::TransferDataFromWindow()
{
    wxPanel::TransferDataFromWindow();
    if (m_settings)
        m_settings->m_supportedFiles.FromCheckListBox(m_fileTypeList);
    return true;
}

void SyLibrarySettingsPage::UpdatePathList()
{
    m_pathList->Clear();
    if (m_settings)
        m_pathList->Append(m_settings->m_additionalFolders);
}

// Starts from false, which stands when the library or the settings are missing. A change file on
// disk is enough by itself; without one, the library must be modified and also pass
// HasFewChanges(20).
void SyLibrarySettingsPage::UpdateConsolidateState()
{
    m_consolidateEnabled = false;
    if (!m_library || !m_settings)
        return;
    const wxString changes = m_settings->GetChangesFilename();
    m_consolidateEnabled = (!changes.empty() && wxFileName::FileExists(changes)) ||
                           (m_library->IsModified() && m_library->HasFewChanges(20));
}

// An empty path counts as no choice even after OK, and folder is left untouched when the dialog is
// cancelled.
bool SyLibrarySettingsPage::ChooseAdditionalFolder(wxString& folder)
{
    std::unique_ptr<SyDirDialog> dialog =
        SyCreateDirDialog(wxGetTopLevelParent(this), _("Choose a folder"), wxEmptyString, wxDD_DEFAULT_STYLE,
                          wxT("wxDirCtrl"));
    if (dialog->ShowModal() != wxID_OK)
        return false;
    folder = dialog->GetPath();
    return !folder.empty();
}

void SyLibrarySettingsPage::OnBrowse(wxCommandEvent&)
{
    ChooseFolder(m_mainPathCtrl, this);
}

void SyLibrarySettingsPage::OnAddPath(wxCommandEvent&)
{
    wxString folder;
    if (!m_settings || !ChooseAdditionalFolder(folder))
        return;
    // The folder goes to the end of both the list and the settings, so row and index still agree.
    // With three rows afterwards, row 2 is selected.
    m_pathList->Append(folder);
    m_settings->m_additionalFolders.push_back(folder);
    m_pathList->SetSelection(static_cast<int>(m_pathList->GetCount()) - 1);
}

void SyLibrarySettingsPage::OnRemovePath(wxCommandEvent&)
{
    const int row = m_pathList->GetSelection();
    if (!m_settings || row == wxNOT_FOUND)
        return;
    m_pathList->Delete(static_cast<unsigned>(row));
    if (static_cast<size_t>(row) < m_settings->m_additionalFolders.size())
        m_settings->m_additionalFolders.RemoveAt(static_cast<size_t>(row));
    // Selecting the first row keeps the Remove button enabled, since its update handler asks for a
    // selection.
    if (!m_pathList->IsEmpty())
        m_pathList->SetSelection(0);
}

void SyLibrarySettingsPage::OnUpdateRemovePath(wxUpdateUIEvent& event)
{
    event.Enable(m_pathList->GetSelection() != wxNOT_FOUND);
}

// Nothing changes until both questions are answered; an empty answer to either ends it. Typing TXT
// offers the description 'TXT files', and Add stores the extension as txt.
void SyLibrarySettingsPage::OnAddFileType(wxCommandEvent&)
{
    if (!m_settings)
        return;
    wxWindow* parent = wxGetTopLevelParent(this);
    const wxString caption = _("New File Type");
    const wxString extension =
        SyGetTextFromUser(_("Enter the new file type extension."), caption, wxEmptyString, parent);
    if (extension.empty())
        return;
    SySupportedFiles& files = m_settings->m_supportedFiles;
    // Tested before the description is asked for, since Add would drop a listed extension without
    // a word.
    if (files.HasExtension(extension))
    {
        SyMessageBox(wxString::Format(_("Sorry, extension %s is already listed."), extension),
                     caption, wxOK | wxICON_QUESTION, parent);
        return;
    }
    const wxString description =
        SyGetTextFromUser(_("Enter a description for the new file type."), caption,
                          wxString::Format(_("%s files"), extension.Upper()), parent);
    if (description.empty())
        return;
    // The rebuild below would otherwise undo the marks changed since the last transfer.
    files.FromCheckListBox(m_fileTypeList);
    files.Add(extension, description, true);
    // The rebuild is needed to show the new row: without it, a list that already has rows would
    // only have its marks set.
    files.ToCheckListBox(m_fileTypeList, true);
    if (!m_fileTypeList->IsEmpty())
        m_fileTypeList->SetSelection(0);
}

void SyLibrarySettingsPage::OnRemoveFileType(wxCommandEvent&)
{
    const int row = m_fileTypeList->GetSelection();
    if (!m_settings || row == wxNOT_FOUND)
        return;
    SySupportedFiles& files = m_settings->m_supportedFiles;
    const size_t index = static_cast<size_t>(row);
    if (index >= files.GetCount())
        return;
    // Closing the question or pressing Escape answers Cancel, which must not delete.
    const int answer = SyMessageBox(
        wxString::Format(_("Delete file type %s?"), files.GetExtension(index)),
        _("Delete File Type"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this));
    if (answer != wxYES)
        return;
    // As when adding: the marks the user changed survive the rebuild.
    files.FromCheckListBox(m_fileTypeList);
    // Deleting must follow the reading of the marks, which goes by row number. If entry 1 of three
    // went first, the old entry 2 would become 1 and take the mark of the deleted row.
    files.Delete(index);
    files.ToCheckListBox(m_fileTypeList, true);
    if (!m_fileTypeList->IsEmpty())
        m_fileTypeList->SetSelection(0);
}

void SyLibrarySettingsPage::OnUpdateRemoveFileType(wxUpdateUIEvent& event)
{
    event.Enable(m_fileTypeList->GetSelection() != wxNOT_FOUND);
}

void SyLibrarySettingsPage::OnResetLibrary(wxCommandEvent&)
{
    if (!m_library)
        return;
    wxWindow* parent = wxGetTopLevelParent(this);
    const int answer = SyMessageBox(
        _("Are you sure you want to reset the library?\n\nYou will lose annotations, and it may take some time."),
        _("Reset Library"), wxYES_NO | wxICON_QUESTION, parent);
    if (answer != wxYES)
        return;
    // Brings the settings up to what the page shows before the rescan starts.
    TransferDataFromWindow();
    const bool scanned = m_library->Rescan(true, true, parent);
    UpdateConsolidateState();
    // A rescan takes its time and shows nothing: the user hears that it is over, and how it went.
    const int count = int(m_library->GetRecords().size());
    SyMessageBox(scanned ? wxString::Format(wxPLURAL("The library has been reset. It holds %d item.",
                                                     "The library has been reset. It holds %d items.", count),
                                            count)
                         : _("The library was not reset: there is no library folder to scan."),
                 _("Reset Library"), wxOK, parent);
}

void SyLibrarySettingsPage::OnConsolidate(wxCommandEvent&)
{
    if (!m_library || !m_consolidateEnabled)
        return;
    // A change file alone is enough to enable the button, so the library may be unmodified here;
    // it is marked as modified before the save.
    m_library->SetModified(true);
    m_library->Save(true);
    UpdateConsolidateState();
}

// Reads the kept flag, because working it out looks for a file on disk, which would then happen at
// every update event.
void SyLibrarySettingsPage::OnUpdateConsolidate(wxUpdateUIEvent& event)
{
    event.Enable(m_consolidateEnabled);
}
