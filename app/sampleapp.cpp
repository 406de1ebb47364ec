/*
 * Runs the application from start to exit and owns the long-lived parts: view manager, library,
 * shortcuts, file commands and window geometry. OnInit reads the geometry, builds the frame from
 * it, then loads the settings and pronunciations, arms the first speech, and fills the library and
 * the command store. OnExit saves and takes these down again, with the speech channels last.
 * Settings travel through a store opened afresh for each load or save, while the library and the
 * commands have files of their own in the user data folder.
 */
#include "app/sampleapp.h"

#include "app/filetypes.h"
#include "app/mainframe.h"
#include "app/settingsstore.h"
#include "app/shortcuts.h"
#include "core/fileutils.h"
#include "core/menucontroller.h"
#include "engines/transformer.h"
#include "selfvoicing/adaptedhelpprovider.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/toplevel.h>

#include <csignal>

wxIMPLEMENT_CLASS(SySampleApp, wxApp);

namespace
{
// The command ids of the command chooser's menu.
constexpr int kFirstChooserId = 2100;
constexpr int kLastChooserId = 2150;
} // namespace

// Both speech helpers are built from the view manager's speech, so m_viewManager must be declared
// before them: members are built in the order of declaration, whatever the order of this list.
SySampleApp::SySampleApp()
    : m_startupSpeech(m_viewManager.GetSpeech(), [this] { QueueFirstUtterance(); }),
      m_dialogReturnSpeech(m_viewManager.GetSpeech())
{
    Init();
}

void SySampleApp::Init()
{
    // The data folder and the settings store are named after the application, not the program file.
    SetAppName(SySettingsStore::ApplicationName);
    SetVendorName(SySettingsStore::VendorName);
    m_geometry = SyWindowGeometry();
    // A starting value, in place before the frame is built; LoadSettings later loads the stored
    // settings into the same object.
    m_viewManager.GetVisualSettings().SetTextSize(12);
}

bool SySampleApp::OnInit()
{
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);

    // Set hands back the provider it replaces, which then belongs to the caller; deleting a null
    // one does nothing.
    delete wxHelpProvider::Set(new SyAdaptedHelpProvider(&m_viewManager.GetSpeech()));

    // Read ahead of the other settings because the frame's constructor takes the position and
    // size.
    LoadWindowGeometry();

    auto* frame = new SampleMainFrame(nullptr, wxID_ANY, _("Vantari Sample"), wxPoint(m_geometry.x, m_geometry.y),
                                      wxSize(m_geometry.width, m_geometry.height),
                                      wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX |
                                          wxMAXIMIZE_BOX | wxCLOSE_BOX);
    if (m_geometry.status == SyWindowStatusMaximised)
        frame->Maximize(true);
    else if (m_geometry.status == SyWindowStatusMinimised)
        frame->Iconize(true);
    frame->Layout();
    frame->Show(true);
    frame->Update();
    SetSignalHandler(SIGTERM, &SySampleApp::OnTerminateSignal);

    // The defaults go in before LoadSettings reads the stored shortcuts into the same manager; the
    // other way round they would be added after the user's own.
    SetUpShortcuts();
    LoadSettings();
    LoadPronunciations();
    // Armed after the settings and pronunciations are loaded, so that the first words are spoken
    // with them.
    m_startupSpeech.Arm(frame);

    // The home menu, built with the frame, only holds a pointer to the library, so filling the
    // library now is early enough.
    SetUpLibrary();
    SetUpCommands();
    return true;
}

// Settings are written first, while the parts they come from are still whole. The view manager is
// cleared before the library, because menu items were given pointers to it.
int SySampleApp::OnExit()
{
    SaveSettings();
    ShutDownCommands();
    m_viewManager.Clear();
    ShutDownLibrary();
    ShutDownSpeech();
    return wxApp::OnExit();
}

void SySampleApp::StartSpeaking()
{
    m_startupSpeech.Start();
}

void SySampleApp::QueueFirstUtterance()
{
    SySpeech& speech = m_viewManager.GetSpeech();
    speech.GetPolicy().enabled = true;
    // What was queued while the frame was built is never heard: the first utterance is the
    // welcome together with the home menu.
    speech.EmptyQueue(SySpeechChannelMain);
    // Must follow EmptyQueue, which would otherwise remove the welcome as well.
    speech.Say(_("Welcome to the Ess Why Ell Oh resource sample!"), SySpeechFlagKeep, 2);
    if (SyMenuController* controller = m_viewManager.GetMenuController())
        controller->EmitSpeechEvent(wxT("INITIALVIEW"), wxString(), SyShowMenuReasonDescend, 0);
}

void SySampleApp::ShutDownSpeech()
{
    // The queues are emptied before the channels stop, so that no waiting words are left to follow
    // those being cut off.
    SySpeech& speech = m_viewManager.GetSpeech();
    speech.EmptyQueue(SySpeechChannelMain);
    speech.EmptyQueue(SySpeechChannelContent);
    // Each engine's stop waits a bounded time for the engine to finish.
    for (int channel : {SySpeechChannelMain, SySpeechChannelContent})
    {
        SySpeechChannel& speechChannel = speech.GetChannel(channel, false);
        speechChannel.Stop();
        speechChannel.ClearHandlers();
    }
}

// Load takes no path, so the settings must hold the file, the folder and the extensions before it
// runs. Its result is passed on, but OnInit does not look at it and the program starts either way.
bool SySampleApp::SetUpLibrary()
{
    m_resourceLibrary.InitModules();
    SyResourceLibrarySettings& settings = m_resourceLibrary.GetSettings();
    settings.m_libraryFile = GetLibraryFile();
    const wxString folder = GetLibraryFolder();
    // A folder that cannot be made stays missing, and scanning it finds nothing.
    if (!folder.empty() && !wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    settings.m_mainLibraryFolder = folder;
    SyAddSupportedResourceFiles(settings.m_supportedFiles);
    return m_resourceLibrary.Load();
}

bool SySampleApp::SetUpCommands()
{
    m_commandManager.SetMenuIdRange(kFirstChooserId, kLastChooserId);
    const wxString path = GetCommandsFile();
    // A missing file is a first run: only the default types are there.
    if (!path.empty() && wxFileName::FileExists(path))
        m_commandManager.LoadFile(path);
    // After the load, so that a stored type is found under its name and kept, and only the absent
    // ones are added.
    SyAddDefaultFileTypes(m_commandManager);
    return true;
}

// Saving has to come before Clear, or an emptied store would replace the user's file.
void SySampleApp::ShutDownCommands()
{
    const wxString path = GetCommandsFile();
    if (!path.empty())
        m_commandManager.SaveFile(path);
    m_commandManager.Clear();
}

void SySampleApp::ShutDownLibrary()
{
    m_resourceLibrary.Save(false);
    m_resourceLibrary.Clear();
    m_resourceLibrary.CleanupModules();
}

void SySampleApp::LoadWindowGeometry()
{
    // The opened store lives until the end of this statement, long enough for Load.
    m_geometry.Load(*SySettingsStore::Open());
}

bool SySampleApp::LoadSettings()
{
    std::unique_ptr<wxFileConfig> config = SySettingsStore::Open();
    m_viewManager.GetSpeech().LoadSettings(config.get());
    m_viewManager.GetVisualSettings().Load(*config);
    m_shortcutManager.Load(*config);
    return true;
}

bool SySampleApp::SaveSettings()
{
    std::unique_ptr<wxFileConfig> config = SySettingsStore::Open();
    m_viewManager.GetSpeech().SaveSettings(config.get());
    m_viewManager.GetVisualSettings().Save(*config);
    m_shortcutManager.Save(*config);
    // The frame recorded its place when it closed; by now there is no window left to ask.
    m_geometry.Save(*config);
    // The store reports a failed write itself.
    return config->Flush();
}

bool SySampleApp::SetUpShortcuts()
{
    SyAddDefaultShortcuts(m_shortcutManager);
    return true;
}

// An empty result means there is no data folder, and LoadPronunciations then reads nothing.
wxString SySampleApp::GetPronunciationFile()
{
    const wxString folder = GetUserDataDir();
    return folder.empty() ? wxString() : AppendPath(folder, wxT("pronunciation.txt"));
}

wxString SySampleApp::GetLibraryFile()
{
    const wxString folder = GetUserDataDir();
    return folder.empty() ? wxString() : AppendPath(folder, wxT("library.dat"));
}

wxString SySampleApp::GetLibraryFolder()
{
    const wxString documents = GetDocumentsDir();
    return documents.empty() ? wxString() : AppendPath(documents, wxT("SyLibrary"));
}

wxString SySampleApp::GetCommandsFile()
{
    const wxString folder = GetUserDataDir();
    return folder.empty() ? wxString() : AppendPath(folder, wxT("commands.dat"));
}

void SySampleApp::LoadPronunciations()
{
    const wxString path = GetPronunciationFile();
    wxTTSTransformer* transformer = m_viewManager.GetSpeech().GetTransformer();
    if (path.empty() || !transformer || !wxFileName::FileExists(path))
        return;
    transformer->LoadPronunciations(path);
    // Follows the load, so that the map takes in the entries just read.
    transformer->RebuildMap();
}

SampleMainFrame* SySampleApp::GetMainFrame() const
{
    // A dialog can be the top window while it is shown.
    for (wxWindow* window : wxTopLevelWindows)
    {
        // A frame on its way out can still be listed; passing it over gives the caller null
        // instead of a dying window.
        if (window->IsKindOf(wxCLASSINFO(SampleMainFrame)) && !window->IsBeingDeleted())
            return static_cast<SampleMainFrame*>(window);
    }
    return nullptr;
}

// wx calls this from the event loop, not inside the signal itself, so it may work with windows.
// Close(true) cannot be vetoed: the frame does not wait for its exit words, and it ends open modal
// menus and dialogs before it goes.
void SySampleApp::OnTerminateSignal(int signal)
{
    SySampleApp& app = wxGetApp();
    if (SampleMainFrame* frame = app.GetMainFrame())
        frame->Close(true);
    else
        app.ExitMainLoop();
}
