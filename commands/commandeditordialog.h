#pragma once

#include "commands/editorcommand.h"
#include "commands/scrollingdialog.h"
#include "selfvoicing/selfvoicing.h"

#include <wx/intl.h>

class wxButton;
class wxCheckBox;
class wxListBox;
class wxStaticText;
class wxTextCtrl;
class wxUpdateUIEvent;

// The viewer or editor commands of one file type: adds, deletes and renames commands and edits
// their program and whether they are offered. It works on its own copy of the list, which the
// caller takes on OK.
class wxCommandEditorDialog : public wxScrollingDialog
{
public:
    enum
    {
        ID_COMMAND_EDITOR_DIALOG = 21500,
        ID_COMMAND_LIST = 21501,
        ID_ADD_COMMAND = 21502,
        ID_DELETE_COMMAND = 21503,
        ID_RENAME_COMMAND = 21504,
        ID_COMMAND_NAME = 21505,
        ID_COMMAND_TEXT = 21506,
        ID_BROWSE = 21507,
        ID_SHOW_COMMAND = 21508
    };

    static constexpr long kDefaultStyle =
        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    wxCommandEditorDialog();
    // The title is the text above the list, such as "Viewers for HTML files:".
    wxCommandEditorDialog(const wxEditorCommandArray& commands, const wxString& title,
                          wxWindow* parent, wxWindowID id = ID_COMMAND_EDITOR_DIALOG,
                          const wxString& caption = _("Command Editor"),
                          const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxSize(400, 300), long style = kDefaultStyle);
    ~wxCommandEditorDialog() override;

    bool Create(const wxEditorCommandArray& commands, const wxString& title, wxWindow* parent,
                wxWindowID id = ID_COMMAND_EDITOR_DIALOG,
                const wxString& caption = _("Command Editor"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = kDefaultStyle);
    void CreateControls();

    void FillCommandList();
    // Keeps the edits of the command shown so far, then shows the command at index; -1 shows none.
    void ShowCommand(int index);

    const wxEditorCommandArray& GetCommands() const { return m_commands; }
    const wxString& GetListTitle() const { return m_listTitle; }

    wxListBox* GetCommandList() const { return m_commandList; }
    wxTextCtrl* GetNameText() const { return m_nameText; }
    wxTextCtrl* GetCommandText() const { return m_commandText; }
    wxCheckBox* GetShowCommandCheck() const { return m_showCommandCheck; }

    // Whether the dialogs made from now on show their help texts as tooltips.
    static bool ShowToolTips() { return sm_showToolTips; }
    static void SetShowToolTips(bool show) { sm_showToolTips = show; }

    // The scrolled window that the adaptation makes is voiced like the rest.
    bool DoLayoutAdaptation() override;

private:
    void Init();
    // The selected command, or null.
    wxEditorCommand* GetSelectedCommand() const;
    // The selected command when it is one the user may change (not "Default"), or null.
    wxEditorCommand* GetChangeableCommand() const;
    // What the user typed into the name prompt; empty when cancelled.
    wxString AskForName(const wxString& caption, const wxString& name);
    // Asks for a program file in a dialog that can be voiced; false when none was chosen.
    bool ChooseProgramFile(const wxString& folder, const wxString& name, wxString& path);

    void OnCommandSelected(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnUpdateChangeable(wxUpdateUIEvent& event);
    void OnUpdateShowCommand(wxUpdateUIEvent& event);
    void OnUpdateHelp(wxUpdateUIEvent& event);

    wxEditorCommandArray m_commands;
    wxString m_listTitle;
    wxStaticText* m_titleLabel;
    wxListBox* m_commandList;
    wxTextCtrl* m_nameText;
    wxTextCtrl* m_commandText;
    wxCheckBox* m_showCommandCheck;
    SySelfVoicing m_selfVoicing;

    static bool sm_showToolTips;

    wxDECLARE_DYNAMIC_CLASS(wxCommandEditorDialog);
    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(wxCommandEditorDialog);
};


// Registers the control's help text, for context help to speak, and shows it as the tooltip
// when asked.
void AddControlHelp(wxWindow* window, const wxString& help, bool showToolTip);
