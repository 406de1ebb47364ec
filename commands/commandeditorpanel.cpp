/*
 * Builds a page of boxes and buttons and connects it to the file types held by an unowned manager.
 * The position of an entry in the file type box is also the position of its type in the manager's
 * list, so adding, deleting and refilling have to keep the two in step. Handlers find the current
 * type through GetSelectedFileType and change the store directly or through modal dialogs that
 * edit copies. ShowFileType then refills the viewer and editor boxes, from which ChooseDefault
 * reads a new default. The manager has to be set before FillFileTypes can list anything.
 */
#include "commands/commandeditorpanel.h"

#include "commands/commandeditordialog.h"
#include "commands/commandeditortypedialog.h"
#include "commands/editorcommandmanager.h"
#include "selfvoicing/adapter.h"
#include "selfvoicing/messagedialog.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// A type without its own extensions for the system commands uses its first extension.
void FillDefaultExtensions(wxEditorCommands& fileType)
{
    // BeforeFirst returns the whole string when there is no semicolon, so "txt;log" and "txt" both
    // give "txt". An empty list gives an empty string, and the extensions then stay empty.
    const wxString first = fileType.GetExtensions().BeforeFirst(wxT(';'));
    if (fileType.GetExtensionForDefaultViewing().empty())
        fileType.SetExtensionForDefaultViewing(first);
    if (fileType.GetExtensionForDefaultEditing().empty())
        fileType.SetExtensionForDefaultEditing(first);
}

// Lists the commands' titles and selects the default one, or the first when none has its name.
void FillCommandBox(wxComboBox* box, const wxEditorCommandArray& commands, const wxString& defaultName)
{
    // The titles go in unsorted, so a position in the box is also a position in the commands
    // array. ChooseDefault depends on this.
    for (size_t i = 0; i < commands.GetCount(); ++i)
        box->Append(commands[i].GetTitle());
    if (box->GetCount() == 0)
        return;
    // The search ignores case and stops at the first match, so a default called "notepad" selects
    // "Notepad", and of two commands with the same title the earlier one is shown.
    const int found = box->FindString(defaultName, false);
    box->SetSelection(found == wxNOT_FOUND ? 0 : found);
}
} // namespace

// One setting shared by all pages. CreateControls reads it once, so a change does not reach a page
// whose controls already exist.
bool wxCommandEditorPanel::sm_showToolTips = true;

wxIMPLEMENT_DYNAMIC_CLASS(wxCommandEditorPanel, wxPanel);

// The delete, edit and two configure buttons also have an update handler, because they act on the
// selected type. The add button has none, since it needs no selection.
wxBEGIN_EVENT_TABLE(wxCommandEditorPanel, wxPanel)
    EVT_COMBOBOX(ID_FILE_TYPES, wxCommandEditorPanel::OnFileTypeSelected)
    EVT_BUTTON(ID_ADD_FILE_TYPE, wxCommandEditorPanel::OnAddFileType)
    EVT_BUTTON(ID_DELETE_FILE_TYPE, wxCommandEditorPanel::OnDeleteFileType)
    EVT_UPDATE_UI(ID_DELETE_FILE_TYPE, wxCommandEditorPanel::OnUpdateNeedsFileType)
    EVT_BUTTON(ID_EDIT_FILE_TYPE, wxCommandEditorPanel::OnEditFileType)
    EVT_UPDATE_UI(ID_EDIT_FILE_TYPE, wxCommandEditorPanel::OnUpdateNeedsFileType)
    EVT_COMBOBOX(ID_VIEWERS, wxCommandEditorPanel::OnViewerSelected)
    EVT_COMBOBOX(ID_EDITORS, wxCommandEditorPanel::OnEditorSelected)
    EVT_BUTTON(ID_CONFIGURE_VIEWERS, wxCommandEditorPanel::OnConfigureViewers)
    EVT_UPDATE_UI(ID_CONFIGURE_VIEWERS, wxCommandEditorPanel::OnUpdateNeedsFileType)
    EVT_BUTTON(ID_CONFIGURE_EDITORS, wxCommandEditorPanel::OnConfigureEditors)
    EVT_UPDATE_UI(ID_CONFIGURE_EDITORS, wxCommandEditorPanel::OnUpdateNeedsFileType)
wxEND_EVENT_TABLE()

wxCommandEditorPanel::wxCommandEditorPanel()
{
    Init();
}

wxCommandEditorPanel::wxCommandEditorPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

// Runs before Create in both constructors, so a page made by the default constructor has null
// pointers until CreateControls fills them.
void wxCommandEditorPanel::Init()
{
    m_manager = nullptr;
    m_updating = false;
    m_fileTypeBox = nullptr;
    m_viewerBox = nullptr;
    m_editorBox = nullptr;
}

bool wxCommandEditorPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    // Makes the size that the sizer needs the smallest size of the page.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void wxCommandEditorPanel::CreateControls()
{
    const bool tips = ShowToolTips();
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 1, wxEXPAND | wxALL, 5);

    inner->Add(new wxStaticText(this, wxID_STATIC, _("&File types:")), 0,
               wxLEFT | wxRIGHT | wxTOP, 5);
    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(typeRow, 0, wxEXPAND);
    m_fileTypeBox = new wxComboBox(this, ID_FILE_TYPES, wxString(), wxDefaultPosition,
                                   wxDefaultSize, 0, nullptr, wxCB_READONLY);
    AddControlHelp(m_fileTypeBox, _("Choose a file type to configure."), tips);
    typeRow->Add(m_fileTypeBox, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The table serves two loops: the first creates the buttons, and the last one in this method
    // gives them their spoken names. A new button needs only a row here, besides its id, its image
    // and its event handlers.
    const struct
    {
        int id;
        const char* bitmap;
        wxString name;
        wxString help;
    } typeButtons[] = {
        {ID_ADD_FILE_TYPE, "bitmaps/addnote.xpm", _("Add file type"), _("Add a new file type.")},
        {ID_DELETE_FILE_TYPE, "bitmaps/deletenote.xpm", _("Delete file type"),
         _("Delete the selected file type.")},
        {ID_EDIT_FILE_TYPE, "bitmaps/editproperties16x16.xpm", _("Edit file type"),
         _("Edit the selected file type.")},
    };
    // Kept until the end of the method, because the names can be set only after Adapt has run.
    wxBitmapButton* bitmapButtons[WXSIZEOF(typeButtons)];
    for (size_t i = 0; i < WXSIZEOF(typeButtons); ++i)
    {
        bitmapButtons[i] = new wxBitmapButton(this, typeButtons[i].id,
                                              GetBitmapResource(typeButtons[i].bitmap));
        AddControlHelp(bitmapButtons[i], typeButtons[i].help, tips);
        typeRow->Add(bitmapButtons[i], 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);
    }

    // Three columns, for label, box and button. Each call of addCommandRow adds exactly three
    // items and so fills one row; adding a different number would shift the rows that follow.
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    inner->Add(grid, 0, wxEXPAND);
    auto addCommandRow = [this, grid, tips](const wxString& label, int boxId, const wxString& boxHelp,
                                      int configureId, const wxString& configureHelp) {
        // The label is created just before its box, since the mnemonic of a static text leads to
        // the next control in tab order, which follows the order of creation.
        grid->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* box = new wxComboBox(this, boxId, wxString(), wxDefaultPosition, wxSize(160, -1), 0,
                                   nullptr, wxCB_READONLY);
        AddControlHelp(box, boxHelp, tips);
        grid->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* configure = new wxButton(this, configureId, _("Configure"));
        AddControlHelp(configure, configureHelp, tips);
        grid->Add(configure, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return box;
    };
    m_viewerBox = addCommandRow(_("&Viewers:"), ID_VIEWERS,
                                _("Viewer commands for the current file type."),
                                ID_CONFIGURE_VIEWERS,
                                _("Click to configure viewers for the selected file type."));
    m_editorBox = addCommandRow(_("&Editors:"), ID_EDITORS,
                                _("Editor commands for the current file type."),
                                ID_CONFIGURE_EDITORS,
                                _("Click to configure editors for the selected file type."));

    // Called when the last control has been created, and before the loop below looks up the
    // adapters of the image buttons.
    m_selfVoicing.Adapt(this, 0);
    // The image buttons have no label of their own to be heard by.
    for (size_t i = 0; i < WXSIZEOF(typeButtons); ++i)
    {
        if (SyAdapter* adapter = FindAdapter(bitmapButtons[i]))
            adapter->SetName(typeButtons[i].name);
    }
}

// Gives null without a manager, without a box, without a selection, or when the selection lies
// beyond the manager's list; index is then left untouched. The pointer leads into the store, so
// changes made through it take effect at once.
wxEditorCommands* wxCommandEditorPanel::GetSelectedFileType(int* index) const
{
    const int selection = m_fileTypeBox ? m_fileTypeBox->GetSelection() : wxNOT_FOUND;
    if (!m_manager || selection == wxNOT_FOUND ||
        static_cast<size_t>(selection) >= m_manager->GetFileTypes().GetCount())
        return nullptr;
    if (index)
        *index = selection;
    return &m_manager->GetFileTypes()[static_cast<size_t>(selection)];
}

// A type named "Text" with the extensions "txt;log" reads "Text (txt;log)". Only the shown name is
// translated; the stored one stays as it is, and lookups by name use the stored one.
wxString wxCommandEditorPanel::DescribeFileType(const wxEditorCommands& fileType) const
{
    return wxGetTranslation(fileType.GetName()) + wxT(" (") + fileType.GetExtensions() + wxT(")");
}

void wxCommandEditorPanel::FillFileTypes(int selection)
{
    m_fileTypeBox->Clear();
    if (!m_manager)
        return;
    const wxEditorCommandsArray& fileTypes = m_manager->GetFileTypes();
    for (size_t i = 0; i < fileTypes.GetCount(); ++i)
        m_fileTypeBox->Append(DescribeFileType(fileTypes[i]));
    if (m_fileTypeBox->GetCount() == 0)
        return;
    // A position outside the list falls back to the first entry: with three types, both -1 and 5
    // become 0.
    if (selection < 0 || static_cast<unsigned>(selection) >= m_fileTypeBox->GetCount())
        selection = 0;
    // SetSelection sends no selection event, so the commands have to be shown by an explicit call.
    m_fileTypeBox->SetSelection(selection);
    ShowFileType(selection);
}

void wxCommandEditorPanel::ShowFileType(int index)
{
    // While this is set, ChooseDefault returns at once, so an event caused by clearing or
    // refilling the boxes cannot overwrite the stored default.
    m_updating = true;
    m_viewerBox->Clear();
    m_editorBox->Clear();
    // An index of -1 fails this test, which leaves both boxes empty.
    if (m_manager && index >= 0 && static_cast<size_t>(index) < m_manager->GetFileTypes().GetCount())
    {
        const wxEditorCommands& fileType = m_manager->GetFileTypes()[static_cast<size_t>(index)];
        FillCommandBox(m_viewerBox, fileType.GetViewers(), fileType.GetDefaultViewerName());
        FillCommandBox(m_editorBox, fileType.GetEditors(), fileType.GetDefaultEditorName());
    }
    m_updating = false;
}

// Stores the title of the command selected in the box as the type's default. Because the link is a
// title and not a position, reordering the commands keeps the default, while renaming the command
// breaks it; ConfigureCommands repairs that case.
void wxCommandEditorPanel::ChooseDefault(bool editors)
{
    wxEditorCommands* fileType = GetSelectedFileType();
    wxComboBox* box = editors ? m_editorBox : m_viewerBox;
    if (m_updating || !fileType)
        return;
    const wxEditorCommandArray& commands = editors ? fileType->GetEditors() : fileType->GetViewers();
    const int selection = box->GetSelection();
    // An empty box has no selection, so a type without commands keeps the default name it had.
    if (selection == wxNOT_FOUND || static_cast<size_t>(selection) >= commands.GetCount())
        return;
    const wxString& title = commands[static_cast<size_t>(selection)].GetTitle();
    if (editors)
        fileType->SetDefaultEditorName(title);
    else
        fileType->SetDefaultViewerName(title);
}

// Overwrites the argument on OK even when the name is empty and the result is false. Callers
// therefore pass a copy and not an entry of the store, and drop it on false.
bool wxCommandEditorPanel::EditFileTypeInDialog(wxEditorCommands& fileType)
{
    wxCommandEditorTypeDialog dialog(fileType, wxGetTopLevelParent(this),
                                     wxCommandEditorTypeDialog::ID_TYPE_DIALOG, _("Type Properties"),
                                     wxDefaultPosition, wxSize(400, 300));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    fileType = dialog.GetFileType();
    return !fileType.GetName().empty();
}

// Runs the command dialog on the viewers or editors of the selected type, and replaces the whole
// list in the store when it ends with OK. Cancelling leaves the store and the boxes as they were.
void wxCommandEditorPanel::ConfigureCommands(bool editors)
{
    int index = wxNOT_FOUND;
    wxEditorCommands* fileType = GetSelectedFileType(&index);
    if (!fileType)
        return;
    const wxString name = wxGetTranslation(fileType->GetName());
    const wxString title =
        wxString::Format(editors ? _("Editors for %s:") : _("Viewers for %s:"), name);
    // Set first, so that the dialog about to be made follows the page.
    wxCommandEditorDialog::SetShowToolTips(ShowToolTips());
    wxCommandEditorDialog dialog(editors ? fileType->GetEditors() : fileType->GetViewers(), title,
                                 wxGetTopLevelParent(this),
                                 wxCommandEditorDialog::ID_COMMAND_EDITOR_DIALOG,
                                 _("Command Editor"), wxDefaultPosition, wxSize(400, 300));
    if (dialog.ShowModal() != wxID_OK)
        return;

    // Empties both boxes before the list they mirror is replaced; they are refilled from the new
    // list below.
    ShowFileType(-1);
    // The type is looked up again by its position, so the pointer from before the modal dialog is
    // not used after it.
    fileType = &m_manager->GetFileTypes()[static_cast<size_t>(index)];
    (editors ? fileType->GetEditors() : fileType->GetViewers()) = dialog.GetCommands();
    ShowFileType(index);
    // A default that was renamed or deleted would open nothing: the command shown instead
    // becomes the default.
    if (!(editors ? fileType->GetDefaultEditor() : fileType->GetDefaultViewer()))
        ChooseDefault(editors);
}

void wxCommandEditorPanel::OnFileTypeSelected(wxCommandEvent&)
{
    ShowFileType(m_fileTypeBox->GetSelection());
}

void wxCommandEditorPanel::OnAddFileType(wxCommandEvent&)
{
    if (!m_manager)
        return;
    // This local copy is all that changes until AddFileType, so cancelling, leaving the name empty
    // or choosing a name already taken does not touch the store.
    wxEditorCommands fileType;
    if (!EditFileTypeInDialog(fileType))
        return;
    if (m_manager->FindFileType(fileType.GetName(), wxEDITOR_FIND_BY_NAME))
    {
        SyMessageBox(_("Sorry, a type with this name already exists."), _("Add File Type"),
                     wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(this));
        return;
    }
    // Has to come before SetDefaults, which is given the two extensions that may be filled in
    // here.
    FillDefaultExtensions(fileType);
    fileType.SetDefaults(fileType.GetExtensionForDefaultViewing(),
                         fileType.GetExtensionForDefaultEditing(), false);
    m_manager->AddFileType(fileType);
    // The entry goes to the end of the box; its position there must be the one the new type has in
    // the manager's list.
    m_fileTypeBox->Append(DescribeFileType(fileType));
}

void wxCommandEditorPanel::OnDeleteFileType(wxCommandEvent&)
{
    int index = wxNOT_FOUND;
    wxEditorCommands* fileType = GetSelectedFileType(&index);
    if (!fileType)
        return;
    // Escape or closing the question answers Cancel, which keeps the type.
    const int answer = SyMessageBox(
        wxString::Format(_("Delete file type %s?"), wxGetTranslation(fileType->GetName())),
        _("Delete File Type"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this));
    if (answer != wxYES)
        return;
    m_viewerBox->Clear();
    m_editorBox->Clear();
    // The same index is removed from the store and from the box, which keeps later positions
    // equal: after deleting entry 1, the former entry 2 is entry 1 in both. The fileType pointer
    // must not be used from here on.
    m_manager->RemoveFileType(static_cast<size_t>(index));
    m_fileTypeBox->Delete(static_cast<unsigned>(index));
    if (m_fileTypeBox->GetCount() > 0)
    {
        // Deleting the selected entry leaves no selection, so the first remaining type is selected
        // and shown. When none remains, both command boxes stay empty as cleared above.
        m_fileTypeBox->SetSelection(0);
        ShowFileType(0);
    }
}

void wxCommandEditorPanel::OnEditFileType(wxCommandEvent&)
{
    int index = wxNOT_FOUND;
    wxEditorCommands* fileType = GetSelectedFileType(&index);
    if (!fileType)
        return;
    // The dialog result goes into this copy, so the stored type stays unchanged until the name has
    // been checked.
    wxEditorCommands edited(*fileType);
    if (!EditFileTypeInDialog(edited))
        return;
    fileType = &m_manager->GetFileTypes()[static_cast<size_t>(index)];
    // An unchanged name is not looked up, because the search would find the type being edited and
    // refuse it.
    if (edited.GetName() != fileType->GetName() &&
        m_manager->FindFileType(edited.GetName(), wxEDITOR_FIND_BY_NAME))
    {
        SyMessageBox(_("Sorry, a type with this name already exists."), _("Edit File Type"),
                     wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(this));
        return;
    }
    // Completes the copy first, so the store receives the finished type in a single assignment.
    FillDefaultExtensions(edited);
    *fileType = edited;
    m_updating = true;
    FillFileTypes(index);
    m_updating = false;
}

void wxCommandEditorPanel::OnViewerSelected(wxCommandEvent&)
{
    ChooseDefault(false);
}

void wxCommandEditorPanel::OnEditorSelected(wxCommandEvent&)
{
    ChooseDefault(true);
}

void wxCommandEditorPanel::OnConfigureViewers(wxCommandEvent&)
{
    ConfigureCommands(false);
}

void wxCommandEditorPanel::OnConfigureEditors(wxCommandEvent&)
{
    ConfigureCommands(true);
}

// Greys out the buttons that need a file type while none is selected. Their handlers still test
// for null themselves.
void wxCommandEditorPanel::OnUpdateNeedsFileType(wxUpdateUIEvent& event)
{
    event.Enable(GetSelectedFileType() != nullptr);
}
