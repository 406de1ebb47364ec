#pragma once

#include <wx/panel.h>

class SyResourceLibrary;
class SyResourceLibrarySettings;
class wxCheckListBox;
class wxListBox;
class wxTextCtrl;
class wxUpdateUIEvent;

// The preferences page of the library: its folders, the file types it takes in, and the
// library actions Reset Library and Consolidate.
class SyLibrarySettingsPage : public wxPanel
{
public:
    enum
    {
        ID_MAIN_PATH = 11001,
        ID_BROWSE = 11002,
        ID_PATH_LIST = 11003,
        ID_ADD_PATH = 11004,
        ID_REMOVE_PATH = 11005,
        ID_FILE_TYPES = 11006,
        ID_ADD_FILE_TYPE = 11007,
        ID_REMOVE_FILE_TYPE = 11008,
        ID_RESET_LIBRARY = 11009,
        ID_DEFAULT_COVER = 11010,
        ID_CONSOLIDATE = 11011
    };

    SyLibrarySettingsPage();
    SyLibrarySettingsPage(wxWindow* parent, wxWindowID id = wxID_ANY,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Neither is owned; both stay alive while the page is shown.
    void SetData(SyResourceLibrary* library, SyResourceLibrarySettings* settings);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void UpdatePathList();
    // Consolidate has something to do when the change file exists or the next save would write it.
    void UpdateConsolidateState();
    bool IsConsolidateEnabled() const { return m_consolidateEnabled; }

    wxTextCtrl* GetMainPathCtrl() const { return m_mainPathCtrl; }
    wxListBox* GetPathList() const { return m_pathList; }
    wxCheckListBox* GetFileTypeList() const { return m_fileTypeList; }

protected:
    // Asks for an additional folder; false when none was chosen.
    virtual bool ChooseAdditionalFolder(wxString& folder);

private:
    void Init();

    void OnBrowse(wxCommandEvent& event);
    void OnAddPath(wxCommandEvent& event);
    void OnRemovePath(wxCommandEvent& event);
    void OnUpdateRemovePath(wxUpdateUIEvent& event);
    void OnAddFileType(wxCommandEvent& event);
    void OnRemoveFileType(wxCommandEvent& event);
    void OnUpdateRemoveFileType(wxUpdateUIEvent& event);
    void OnResetLibrary(wxCommandEvent& event);
    void OnConsolidate(wxCommandEvent& event);
    void OnUpdateConsolidate(wxUpdateUIEvent& event);

    wxTextCtrl* m_mainPathCtrl;
    wxListBox* m_pathList;
    wxCheckListBox* m_fileTypeList;
    bool m_consolidateEnabled;
    SyResourceLibrarySettings* m_settings;
    SyResourceLibrary* m_library;

    wxDECLARE_DYNAMIC_CLASS(SyLibrarySettingsPage);
    wxDECLARE_EVENT_TABLE();
};
