#pragma once

#include "selfvoicing/selfvoicing.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

class wxComboBox;
class wxEditorCommandManager;
class wxEditorCommands;
class wxUpdateUIEvent;

// The page that edits the store of file types: choose a type, add, delete and edit types, pick
// each type's default viewer and editor, and open the list of its viewer or editor commands.
// Choices of default commands and deletions take effect in the store at once; the dialogs work
// on copies that are written back on OK. It speaks by itself wherever it is placed.
class wxCommandEditorPanel : public wxPanel
{
public:
    enum
    {
        ID_FILE_TYPES = 21001,
        ID_ADD_FILE_TYPE = 21002,
        ID_DELETE_FILE_TYPE = 21003,
        ID_VIEWERS = 21004,
        ID_CONFIGURE_VIEWERS = 21005,
        ID_EDITORS = 21006,
        ID_CONFIGURE_EDITORS = 21007,
        ID_EDIT_FILE_TYPE = 21008
    };

    wxCommandEditorPanel();
    wxCommandEditorPanel(wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Not owned; it stays alive while the page is shown.
    void SetCommandManager(wxEditorCommandManager* manager) { m_manager = manager; }
    wxEditorCommandManager* GetCommandManager() const { return m_manager; }

    // Lists the store's file types and shows the one at selection (-1 means the first).
    void FillFileTypes(int selection);
    // Lists the commands of the file type at index in the default viewer and editor boxes;
    // -1 empties them.
    void ShowFileType(int index);

    wxComboBox* GetFileTypeBox() const { return m_fileTypeBox; }
    wxComboBox* GetViewerBox() const { return m_viewerBox; }
    wxComboBox* GetEditorBox() const { return m_editorBox; }

    // "bitmaps/addnote.xpm", "bitmaps/deletenote.xpm" or "bitmaps/editproperties16x16.xpm";
    // a null bitmap for any other name.
    static wxBitmap GetBitmapResource(const wxString& name);

    // Whether the pages made from now on, and the command dialogs they open, show their help
    // texts as tooltips.
    static bool ShowToolTips() { return sm_showToolTips; }
    static void SetShowToolTips(bool show) { sm_showToolTips = show; }

private:
    void Init();
    // The selected file type, or null; index gets its position.
    wxEditorCommands* GetSelectedFileType(int* index = nullptr) const;
    wxString DescribeFileType(const wxEditorCommands& fileType) const;
    // Runs the type dialog on the file type; false unless it ended with OK and a name.
    bool EditFileTypeInDialog(wxEditorCommands& fileType);
    void ConfigureCommands(bool editors);
    void ChooseDefault(bool editors);

    void OnFileTypeSelected(wxCommandEvent& event);
    void OnAddFileType(wxCommandEvent& event);
    void OnDeleteFileType(wxCommandEvent& event);
    void OnEditFileType(wxCommandEvent& event);
    void OnViewerSelected(wxCommandEvent& event);
    void OnEditorSelected(wxCommandEvent& event);
    void OnConfigureViewers(wxCommandEvent& event);
    void OnConfigureEditors(wxCommandEvent& event);
    void OnUpdateNeedsFileType(wxUpdateUIEvent& event);

    wxEditorCommandManager* m_manager;
    bool m_updating;
    wxComboBox* m_fileTypeBox;
    wxComboBox* m_viewerBox;
    wxComboBox* m_editorBox;
    SySelfVoicing m_selfVoicing;

    static bool sm_showToolTips;

    wxDECLARE_DYNAMIC_CLASS(wxCommandEditorPanel);
    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(wxCommandEditorPanel);
};
