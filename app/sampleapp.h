#pragma once

#include "app/windowgeometry.h"
#include "core/shortcutmanager.h"
#include "core/viewmanager.h"

#include <wx/app.h>

class SampleMainFrame;

// The sample application: owns the toolkit's long-lived services for the whole run, starts them
// in a fixed order, creates the main frame and saves everything at exit.
class SySampleApp : public wxApp
{
public:
    SySampleApp();

    void Init();

    bool OnInit() override;
    int OnExit() override;

    void LoadWindowGeometry();
    bool LoadSettings();
    bool SaveSettings();
    bool SetUpShortcuts();
    void LoadPronunciations();

    SyViewManager& GetViewManager() { return m_viewManager; }
    wxShortcutManager& GetShortcutManager() { return m_shortcutManager; }
    SyWindowGeometry& GetWindowGeometry() { return m_geometry; }
    // Null before start-up and once the frame is gone.
    SampleMainFrame* GetMainFrame() const;

    static wxString GetPronunciationFile();

private:
    // Stops speech and ends the engines while the event loop machinery is still there: an
    // external engine waits for its process's end, which needs it.
    void ShutDownSpeech();
    // A termination request is a close that cannot be refused, as at the end of a session.
    static void OnTerminateSignal(int signal);

    SyViewManager m_viewManager;
    wxShortcutManager m_shortcutManager;
    SyWindowGeometry m_geometry;

    wxDECLARE_CLASS(SySampleApp);
    wxDECLARE_NO_COPY_CLASS(SySampleApp);
};

wxDECLARE_APP(SySampleApp);
