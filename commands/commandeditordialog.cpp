/*
 * Lets the user edit a list of commands through one set of fields that shows the selected command.
 * The list box and the command array run in parallel: an index means the same command in both, so
 * each addition or removal is made to both. ShowCommand ties the fields to one array element
 * through validators, and moving to another command first stores what was typed for the last one.
 * The handlers that add or remove elements therefore call ShowCommand(-1) beforehand, which stores
 * the edits and unties the fields. Update events enable the controls according to the selection.
 */
#include "commands/commandeditordialog.h"

#include "commands/accessorvalidator.h"
#include "core/filedialogs.h"
#include "selfvoicing/messagedialog.h"
#include "selfvoicing/textinputdialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// The command runner splits a program command by Unix rules, so a path with blanks, quotes or
// backslashes in it must be quoted to stay one argument.
wxString QuoteCommandArgument(const wxString& argument)
{
    // An empty argument has to be quoted as well, or it would vanish when the command is split.
    if (!argument.empty() && argument.find_first_of(wxT(" \t\r\n\"'\\")) == wxString::npos)
        return argument;
    wxString quoted = wxT("\"");
    // Quotes and backslashes get a backslash in front: a"b becomes "a\"b", while /opt/my app/run
    // only gains the outer quotes.
    for (const wxUniChar c : argument)
    {
        if (c == wxT('"') || c == wxT('\\'))
            quoted << wxT('\\');
        quoted << c;
    }
    quoted << wxT('"');
    return quoted;
}

// Kept untranslated here and passed through wxGetTranslation when shown, because this constant is
// set up before a language can be chosen.
const wxString kDuplicateName = wxT("A command with this name already exists. Please choose another name.");
} // namespace

// CreateControls reads this once, so a later change does not reach a dialog that already has its
// controls.
bool wxCommandEditorDialog::sm_showToolTips = true;

// Creation by class name uses the default constructor, so such a dialog has no window or controls
// until Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(wxCommandEditorDialog, wxScrollingDialog);

wxBEGIN_EVENT_TABLE(wxCommandEditorDialog, wxScrollingDialog)
    EVT_LISTBOX(ID_COMMAND_LIST, wxCommandEditorDialog::OnCommandSelected)
    EVT_BUTTON(ID_ADD_COMMAND, wxCommandEditorDialog::OnAdd)
    EVT_BUTTON(ID_DELETE_COMMAND, wxCommandEditorDialog::OnDelete)
    EVT_UPDATE_UI(ID_DELETE_COMMAND, wxCommandEditorDialog::OnUpdateChangeable)
    EVT_BUTTON(ID_RENAME_COMMAND, wxCommandEditorDialog::OnRename)
    EVT_UPDATE_UI(ID_RENAME_COMMAND, wxCommandEditorDialog::OnUpdateChangeable)
    EVT_UPDATE_UI(ID_COMMAND_NAME, wxCommandEditorDialog::OnUpdateChangeable)
    EVT_UPDATE_UI(ID_COMMAND_TEXT, wxCommandEditorDialog::OnUpdateChangeable)
    EVT_BUTTON(ID_BROWSE, wxCommandEditorDialog::OnBrowse)
    EVT_UPDATE_UI(ID_BROWSE, wxCommandEditorDialog::OnUpdateChangeable)
    EVT_UPDATE_UI(ID_SHOW_COMMAND, wxCommandEditorDialog::OnUpdateShowCommand)
    EVT_UPDATE_UI(wxID_HELP, wxCommandEditorDialog::OnUpdateHelp)
wxEND_EVENT_TABLE()

wxCommandEditorDialog::wxCommandEditorDialog()
{
    Init();
}

wxCommandEditorDialog::wxCommandEditorDialog(const wxEditorCommandArray& commands,
                                             const wxString& title, wxWindow* parent,
                                             wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(commands, title, parent, id, caption, pos, size, style);
}

wxCommandEditorDialog::~wxCommandEditorDialog()
{
    // The controls outlive this class's members, so they must not keep pointing into them.
    for (wxWindow* control : {static_cast<wxWindow*>(m_nameText),
                              static_cast<wxWindow*>(m_commandText),
                              static_cast<wxWindow*>(m_showCommandCheck)})
    {
        // The pointers are still null if Create was never called or failed.
        if (control)
            control->SetValidator(wxDefaultValidator);
    }
}

// Has to run before Create, since the destructor and GetSelectedCommand test these pointers for
// null.
void wxCommandEditorDialog::Init()
{
    m_titleLabel = nullptr;
    m_commandList = nullptr;
    m_nameText = nullptr;
    m_commandText = nullptr;
    m_showCommandCheck = nullptr;
}

bool wxCommandEditorDialog::Create(const wxEditorCommandArray& commands, const wxString& title,
                                   wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
{
    // Copied before the controls exist, because FillCommandList reads the copy further down.
    m_commands = commands;
    m_listTitle = title;
    // Keeps command events from the controls from travelling on to the parent window's handlers.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    if (!wxScrollingDialog::Create(parent, id, caption, pos, size, style))
        return false;
    SySelfVoicing::Prepare(this);
    CreateControls();
    m_titleLabel->SetLabel(m_listTitle);
    FillCommandList();
    // The smallest size is worked out only now, when the title has its real text and the list its
    // entries.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Comes last, when all the controls it is to work on exist and are filled.
    m_selfVoicing.Adapt(this, 0);
    return true;
}

void AddControlHelp(wxWindow* window, const wxString& help, bool showToolTip)
{
    window->SetHelpText(help);
    if (showToolTip)
        window->SetToolTip(help);
}

void wxCommandEditorDialog::CreateControls()
{
    const bool tips = ShowToolTips();
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 1, wxEXPAND | wxALL, 5);

    m_titleLabel = new wxStaticText(this, wxID_STATIC, _("Editing commands for XXX"));
    inner->Add(m_titleLabel, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(listRow, 1, wxEXPAND);
    // The list is not sorted, which keeps its entries in the order of m_commands.
    m_commandList = new wxListBox(this, ID_COMMAND_LIST, wxDefaultPosition, wxSize(-1, 120), 0,
                                  nullptr, wxLB_SINGLE);
    AddControlHelp(m_commandList,
                   _("Available commands for this file type and role (editing or viewing)."), tips);
    listRow->Add(m_commandList, 1, wxEXPAND | wxALL, 5);
    auto* listButtons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(listButtons, 0, wxALIGN_TOP);
    const struct
    {
        int id;
        wxString label;
        wxString help;
    } buttons[] = {
        {ID_ADD_COMMAND, _("&Add"), _("Click to add a new command.")},
        {ID_DELETE_COMMAND, _("&Delete"), _("Click to delete a command.")},
        {ID_RENAME_COMMAND, _("&Rename"), _("Click to rename the selected command.")},
    };
    for (const auto& row : buttons)
    {
        auto* button = new wxButton(this, row.id, row.label);
        AddControlHelp(button, row.help, tips);
        listButtons->Add(button, 0, wxEXPAND | wxALL, 5);
    }

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    // Only the column with the fields grows; the labels keep their width.
    grid->AddGrowableCol(1);
    inner->Add(grid, 0, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Name:")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The name cannot be typed over here. It changes through Rename, which checks for duplicates.
    m_nameText = new wxTextCtrl(this, ID_COMMAND_NAME, wxString(), wxDefaultPosition,
                                wxDefaultSize, wxTE_READONLY);
    AddControlHelp(m_nameText, _("A descriptive name for this command."), tips);
    grid->Add(m_nameText, 1, wxEXPAND | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("C&ommand:")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* commandRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(commandRow, 1, wxEXPAND);
    m_commandText = new wxTextCtrl(this, ID_COMMAND_TEXT, wxString(), wxDefaultPosition,
                                   wxSize(300, -1));
    AddControlHelp(m_commandText, _("The editor or viewer program."), tips);
    commandRow->Add(m_commandText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* browse = new wxButton(this, ID_BROWSE, _("&Browse"));
    AddControlHelp(browse, _("Click to browse for an application."), tips);
    commandRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // An empty cell under the labels, so that the check box lines up with the fields.
    grid->Add(5, 5);
    m_showCommandCheck = new wxCheckBox(this, ID_SHOW_COMMAND, _("&Show this command"));
    AddControlHelp(m_showCommandCheck, _("Check to activate this command."), tips);
    grid->Add(m_showCommandCheck, 0, wxALL, 5);

    auto* buttonRow = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    AddControlHelp(ok, _("Click to confirm your changes."), tips);
    ok->SetDefault();
    buttonRow->AddButton(ok);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    AddControlHelp(cancel, _("Click to cancel your changes."), tips);
    buttonRow->AddButton(cancel);
    buttonRow->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
    // The sizer lays the buttons out in the platform's order only at this call, so it must follow
    // the last AddButton.
    buttonRow->Realize();
    top->Add(buttonRow, 0, wxEXPAND | wxALL, 5);
}

// Unties the fields before the list is rebuilt, then selects the first command. With no commands
// the fields stay blank.
void wxCommandEditorDialog::FillCommandList()
{
    ShowCommand(-1);
    m_commandList->Clear();
    for (size_t i = 0; i < m_commands.GetCount(); ++i)
        m_commandList->Append(m_commands[i].GetTitle());
    if (!m_commandList->IsEmpty())
    {
        m_commandList->SetSelection(0);
        ShowCommand(0);
    }
}

// Each validator holds a pointer to one element of m_commands, so the fields must be untied before
// that element is removed or the array changes.
void wxCommandEditorDialog::ShowCommand(int index)
{
    wxWindow* controls[] = {m_nameText, m_commandText, m_showCommandCheck};
    for (wxWindow* control : controls)
    {
        // A control has no validator before the first command is shown or after an index of -1,
        // and then there is nothing to store.
        if (wxValidator* validator = control->GetValidator())
            validator->TransferFromWindow();
    }
    // The test for a negative index comes first, as the cast would turn -1 into a huge number.
    if (index < 0 || static_cast<size_t>(index) >= m_commands.GetCount())
    {
        // The validators go before the fields are blanked. Otherwise the next call would store the
        // blanks in the command shown last.
        for (wxWindow* control : controls)
            control->SetValidator(wxDefaultValidator);
        m_nameText->ChangeValue(wxString());
        m_commandText->ChangeValue(wxString());
        m_showCommandCheck->SetValue(false);
        return;
    }
    wxEditorCommand* command = &m_commands[static_cast<size_t>(index)];
    // SetValidator keeps a clone and deletes the one before it, so the temporary may go. The clone
    // calls the accessors on the same command.
    m_nameText->SetValidator(
        MakeAccessorValidator(command, &wxEditorCommand::GetTitle, &wxEditorCommand::SetTitle));
    m_commandText->SetValidator(
        MakeAccessorValidator(command, &wxEditorCommand::GetCommand, &wxEditorCommand::SetCommand));
    m_showCommandCheck->SetValidator(
        MakeAccessorValidator(command, &wxEditorCommand::IsEnabled, &wxEditorCommand::SetEnabled));
    // Setting a validator does not fill its control, so the values are brought in here.
    for (wxWindow* control : controls)
        control->GetValidator()->TransferToWindow();
}

bool wxCommandEditorDialog::DoLayoutAdaptation()
{
    const bool done = wxScrollingDialog::DoLayoutAdaptation();
    // Before Create has adapted the dialog there is nothing to renew, so an early layout call only
    // does the base class's work.
    if (m_selfVoicing.IsAdapted())
        m_selfVoicing.AdaptWindow(this, true);
    return done;
}

// Relies on the list and the array having the same order. The result points into m_commands and
// must not be kept across an addition or removal.
wxEditorCommand* wxCommandEditorDialog::GetSelectedCommand() const
{
    const int selection = m_commandList ? m_commandList->GetSelection() : wxNOT_FOUND;
    if (selection == wxNOT_FOUND || static_cast<size_t>(selection) >= m_commands.GetCount())
        return nullptr;
    return &m_commands[static_cast<size_t>(selection)];
}

// The handlers and the update events share this test, so a disabled button and its handler agree
// on what may be changed.
wxEditorCommand* wxCommandEditorDialog::GetChangeableCommand() const
{
    wxEditorCommand* command = GetSelectedCommand();
    return command && command->GetType() != wxEDITOR_COMMAND_DEFAULT ? command : nullptr;
}

wxString wxCommandEditorDialog::AskForName(const wxString& caption, const wxString& name)
{
    return SyGetTextFromUser(_("Please enter a new command name"), caption, name, this);
}

bool wxCommandEditorDialog::ChooseProgramFile(const wxString& folder, const wxString& name,
                                              wxString& path)
{
    // The dialog is destroyed on return. The path is left untouched unless the user confirms.
    std::unique_ptr<SyFileDialog> dialog =
        SyCreateFileDialog(this, _("Choose a command"), folder, name, _("All files (*)|*"), wxFD_OPEN, wxT("filedlg"));
    if (dialog->ShowModal() != wxID_OK)
        return false;
    path = dialog->GetPath();
    return !path.empty();
}

void wxCommandEditorDialog::OnCommandSelected(wxCommandEvent&)
{
    // If the list reports no selection, its index is -1 and the fields go blank.
    ShowCommand(m_commandList->GetSelection());
}

void wxCommandEditorDialog::OnAdd(wxCommandEvent&)
{
    const wxString caption = _("New Command");
    const wxString name = AskForName(caption, wxString());
    if (name.empty())
        return;
    // The search ignores letter case, so "edit" is refused while "Edit" exists.
    if (m_commandList->FindString(name, false) != wxNOT_FOUND)
    {
        SyMessageBox(wxGetTranslation(kDuplicateName), caption, wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Stores the edits of the command on show and unties the fields before the array grows, as
    // growing may move its elements.
    ShowCommand(-1);
    wxEditorCommand command;
    command.SetTitle(name);
    m_commands.Add(command);
    // Both the array and the list add at the end, so the new index fits both.
    const int index = m_commandList->Append(name);
    m_commandList->SetSelection(index);
    ShowCommand(index);
}

void wxCommandEditorDialog::OnDelete(wxCommandEvent&)
{
    wxEditorCommand* command = GetChangeableCommand();
    if (!command)
        return;
    // Escape or closing the question answers Cancel, which keeps the command.
    const int answer =
        SyMessageBox(wxString::Format(_("Delete %s?"), command->GetTitle()), _("Delete Command"),
                     wxYES_NO | wxICON_QUESTION, this);
    if (answer != wxYES)
        return;
    // The index is read before anything is removed, because deleting the entry changes the
    // selection.
    const int index = m_commandList->GetSelection();
    // Without this the validators would be left pointing at the removed command, and the next
    // ShowCommand would write through them.
    ShowCommand(-1);
    m_commands.RemoveAt(static_cast<size_t>(index));
    m_commandList->Delete(static_cast<unsigned>(index));
    // The first command takes over the selection. After the last one is deleted the fields stay
    // blank.
    if (!m_commandList->IsEmpty())
    {
        m_commandList->SetSelection(0);
        ShowCommand(0);
    }
}

void wxCommandEditorDialog::OnRename(wxCommandEvent&)
{
    wxEditorCommand* command = GetChangeableCommand();
    if (!command)
        return;
    const wxString caption = _("Rename Command");
    // A copy, offered as the starting text and compared with the answer below. An unchanged name
    // skips the duplicate check.
    const wxString current = command->GetTitle();
    const wxString name = AskForName(caption, current);
    if (name.empty())
        return;
    // The command's own entry counts, so a change of letter case alone is refused too.
    if (name != current && m_commandList->FindString(name, false) != wxNOT_FOUND)
    {
        SyMessageBox(wxGetTranslation(kDuplicateName), caption, wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    m_commandList->SetString(static_cast<unsigned>(m_commandList->GetSelection()), name);
    // The field has to change together with the command, since its validator later copies the
    // field back and would restore the old name.
    m_nameText->ChangeValue(name);
    command->SetTitle(name);
}

void wxCommandEditorDialog::OnBrowse(wxCommandEvent&)
{
    if (!GetChangeableCommand())
        return;
    // The program is the first argument of the command line.
    const wxArrayString arguments =
        wxCmdLineParser::ConvertStringToArgs(m_commandText->GetValue(), wxCMD_LINE_SPLIT_UNIX);
    // For "/opt/my app/run" -x the first argument is /opt/my app/run, so the file dialog opens in
    // /opt/my app with run as the name. An empty command gives an empty folder and name.
    const wxFileName program(arguments.empty() ? wxString() : arguments[0]);
    wxString path;
    // Replaces the whole command line, arguments included. Only the field changes here; its
    // validator carries the text into the command later.
    if (ChooseProgramFile(program.GetPath(), program.GetFullName(), path))
        m_commandText->SetValue(QuoteCommandArgument(path));
}

// Serves the name and command fields as well as the Delete, Rename and Browse buttons, so they are
// enabled and disabled together.
void wxCommandEditorDialog::OnUpdateChangeable(wxUpdateUIEvent& event)
{
    event.Enable(GetChangeableCommand() != nullptr);
}

void wxCommandEditorDialog::OnUpdateShowCommand(wxUpdateUIEvent& event)
{
    // Needs only a selection, so a default command can be shown or hidden although its name and
    // program are fixed.
    event.Enable(GetSelectedCommand() != nullptr);
}

void wxCommandEditorDialog::OnUpdateHelp(wxUpdateUIEvent& event)
{
    // No help topic exists for these dialogs.
    event.Enable(false);
}
