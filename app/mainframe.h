#pragma once

#include "selfvoicing/selfvoicing.h"

#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/longlong.h>
#include <wx/modalhook.h>

#include <vector>

class SyContainerCtrl;
class wxEventLoopBase;

enum SampleMainFrameIds
{
    ID_ADD_FROM_FOLDER = 2002
};

// The application's only top-level window: a small menu bar for sighted use and the spoken menu
// panel filling the client area. It refuses to close while a modal menu waits for an answer, and
// lets the words that announced the exit finish first.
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
    bool Layout() override;
    const SySelfVoicing& GetSelfVoicing() const { return m_selfVoicing; }

    // The built-in icon for "sy.xpm"; an empty icon for any other name.
    static wxIcon GetIconResource(const wxString& name);

private:
    void OnCloseWindow(wxCloseEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    // Adds the files of a chosen folder that the library does not hold yet, and saves it.
    void OnAddFromFolder(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnFirstShow(wxShowEvent& event);
    // Once the frame is on screen at its own size: its least size is set again, exactly.
    void OnMenuBarSize(wxSizeEvent& event);
    // The least size is the room the panel's pages need; with grow, a frame that is smaller grows.
    void UpdateMinimumSize(bool grow);
    // "Describe item" from any control of the frame: the menu list's current item.
    void OnDescribeItem(wxCommandEvent& event);
    // Ends the innermost nested event loop so that the close can go on once it has returned;
    // false when only the main loop runs.
    bool EndNestedLoop();
    // Ends the innermost modal dialog with Cancel; false when none is open.
    bool EndInnermostDialog();
    // Whether the Main channel is speaking or has words waiting for the next idle pass.
    bool IsMainChannelBusy() const;

    // Knows whether a dialog's modal loop still runs: after EndModal a dialog no longer says it
    // is modal although its loop has not returned yet, and nothing may be destroyed under it.
    class OpenDialogs : public wxModalDialogHook
    {
    public:
        // How many dialogs' loops have not returned yet.
        size_t OpenCount();

    protected:
        int Enter(wxDialog* dialog) override;
        void Exit(wxDialog* dialog) override;

    private:
        // The loop each open dialog was started from; an entry whose loop is the active one is
        // a dialog that a later hook answered without showing it.
        std::vector<wxEventLoopBase*> m_outerLoops;
    };

    SyContainerCtrl* m_container;
    OpenDialogs m_openDialogs;
    // The text size the least size was last worked out for on screen; 0 before.
    int m_textSize;
    // Undone when the frame goes, taking off the adapters it pushed.
    SySelfVoicing m_selfVoicing;
    // A close that could not be refused waits for the modal menus and dialogs to end.
    bool m_closePending;
    // An exit waits a moment for its own words; a second exit, or the end of the wait, goes on.
    bool m_waitingForWords;
    bool m_wordsWaitOver;
    wxLongLong m_wordsDeadline;

    wxDECLARE_CLASS(SampleMainFrame);
    wxDECLARE_EVENT_TABLE();
};
