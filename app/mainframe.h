#pragma once

#include "selfvoicing/selfvoicing.h"

#include <wx/frame.h>
#include <wx/icon.h>

#include <functional>

class SyContainerCtrl;
class wxDirDialog;

// Shows the folder dialog: returns its answer and puts the folder chosen into path.
using SyFolderDialogRunner = std::function<int(wxDirDialog& dialog, wxString& path)>;

enum SampleMainFrameIds
{
    ID_ADD_FROM_FOLDER = 2002
};

// The application's only top-level window: a small menu bar for sighted use and the spoken menu
// panel filling the client area. It refuses to close while a modal menu waits for an answer.
class SampleMainFrame : public wxFrame
{
public:
    SampleMainFrame() { Init(); }
    SampleMainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    ~SampleMainFrame() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    void CreateControls();

    SyContainerCtrl* GetContainer() const { return m_container; }
    const SySelfVoicing& GetSelfVoicing() const { return m_selfVoicing; }

    // The built-in icon for "sy.xpm"; an empty icon for any other name.
    static wxIcon GetIconResource(const wxString& name);

    // Replaces how the folder dialog is shown, so that tests can answer it; an empty runner
    // shows the dialog itself.
    static void SetFolderDialogRunner(SyFolderDialogRunner runner);

private:
    void OnCloseWindow(wxCloseEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    // Adds the files of a chosen folder that the library does not hold yet, and saves it.
    void OnAddFromFolder(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    // Ends the innermost nested event loop so that the close can go on once it has returned;
    // false when only the main loop runs.
    bool EndNestedLoop();

    SyContainerCtrl* m_container;
    // Undone when the frame goes, taking off the adapters it pushed.
    SySelfVoicing m_selfVoicing;
    // A close that could not be refused waits for the modal menus to end.
    bool m_closePending;

    wxDECLARE_CLASS(SampleMainFrame);
    wxDECLARE_EVENT_TABLE();
};
