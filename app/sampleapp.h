#pragma once

#include "app/dialogreturnspeech.h"
#include "app/editorcommandmanager.h"
#include "app/startupspeech.h"
#include "app/windowgeometry.h"
#include "core/shortcutmanager.h"
#include "core/viewmanager.h"
#include "library/resourcelibrary.h"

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
    // Starts the resource modules, points the library at its file and folder, registers the
    // supported files and loads the library with its change file.
    bool SetUpLibrary();
    // Loads commands.dat and adds the default file types it lacks.
    bool SetUpCommands();
    // Switches speech on and queues the first utterance, the welcome with the home menu; once.
    // Start-up calls it at the first idle pass after the frame is shown.
    void StartSpeaking();

    SyViewManager& GetViewManager() { return m_viewManager; }
    SyResourceLibrary& GetResourceLibrary() { return m_resourceLibrary; }
    SyEditorCommandManager& GetCommandManager() { return m_commandManager; }
    wxShortcutManager& GetShortcutManager() { return m_shortcutManager; }
    SyWindowGeometry& GetWindowGeometry() { return m_geometry; }
    // Null before start-up and once the frame is gone.
    SampleMainFrame* GetMainFrame() const;

    // Each is empty when the folder it lies in cannot be found or made.
    static wxString GetPronunciationFile();
    static wxString GetLibraryFile();
    static wxString GetLibraryFolder();
    static wxString GetCommandsFile();

private:
    // Switches speech on, empties the Main channel's queue and queues the welcome and the
    // initial view.
    void QueueFirstUtterance();
    // Stops speech and ends the engines while the event loop machinery is still there: an
    // external engine waits for its process's end, which needs it.
    void ShutDownSpeech();
    // commands.dat is written at every exit, changed or not; then the store is emptied.
    void ShutDownCommands();
    // The library is saved only when modified; then emptied, and the modules ended.
    void ShutDownLibrary();
    // A termination request is a close that cannot be refused, as at the end of a session.
    static void OnTerminateSignal(int signal);

    SyViewManager m_viewManager;
    SyResourceLibrary m_resourceLibrary;
    SyEditorCommandManager m_commandManager;
    wxShortcutManager m_shortcutManager;
    SyWindowGeometry m_geometry;
    SyStartupSpeech m_startupSpeech;
    SyDialogReturnSpeech m_dialogReturnSpeech;

    wxDECLARE_CLASS(SySampleApp);
    wxDECLARE_NO_COPY_CLASS(SySampleApp);
};

wxDECLARE_APP(SySampleApp);
