#include "app/mainframe.h"

#include "app/mainmenu.h"
#include "app/sampleapp.h"
#include "app/settingsdialog.h"
#include "core/containerctrl.h"
#include "core/menucontroller.h"
#include "core/menulistctrl.h"
#include "core/stringtoid.h"
#include "core/viewmanager.h"
#include "selfvoicing/messagedialog.h"

#include <wx/dirdlg.h>
#include <wx/evtloop.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "app/sy.xpm"

wxIMPLEMENT_CLASS(SampleMainFrame, wxFrame);

namespace
{
SyFolderDialogRunner& FolderDialogRunner()
{
    static SyFolderDialogRunner runner;
    return runner;
}

int RunFolderDialog(wxDirDialog& dialog, wxString& path)
{
    if (const SyFolderDialogRunner& runner = FolderDialogRunner())
        return runner(dialog, path);
    const int answer = dialog.ShowModal();
    path = dialog.GetPath();
    return answer;
}
} // namespace

wxBEGIN_EVENT_TABLE(SampleMainFrame, wxFrame)
    EVT_CLOSE(SampleMainFrame::OnCloseWindow)
    EVT_MENU(wxID_EXIT, SampleMainFrame::OnExit)
    EVT_MENU(wxID_PREFERENCES, SampleMainFrame::OnPreferences)
    EVT_MENU(ID_ADD_FROM_FOLDER, SampleMainFrame::OnAddFromFolder)
    EVT_IDLE(SampleMainFrame::OnIdle)
wxEND_EVENT_TABLE()

SampleMainFrame::SampleMainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Init();
    Create(parent, id, title, pos, size, style);
}

SampleMainFrame::~SampleMainFrame()
{
    // The panel and its controls go with the frame; the view manager and the controller outlive it.
    SyViewManager& viewManager = wxGetApp().GetViewManager();
    if (auto* controller = wxDynamicCast(viewManager.GetMenuController(), SyStandardMenuController))
    {
        controller->SetList(nullptr);
        controller->SetTitleBox(nullptr);
    }
    viewManager.ForgetControls();
}

void SampleMainFrame::Init()
{
    m_container = nullptr;
    m_closePending = false;
}

bool SampleMainFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
{
    if (!wxFrame::Create(parent, id, title, pos, size, style, wxT("frame")))
        return false;
    CreateControls();
    SetIcon(GetIconResource(wxT("sy.xpm")));
    Centre(wxBOTH);
    return true;
}

void SampleMainFrame::CreateControls()
{
    auto* menuBar = new wxMenuBar;
    auto* fileMenu = new wxMenu;
    fileMenu->Append(ID_ADD_FROM_FOLDER, _("&Add From Folder..."), wxEmptyString, wxITEM_NORMAL);
    fileMenu->Append(wxID_PREFERENCES, _("&Preferences...\tCtrl+T"), wxEmptyString, wxITEM_NORMAL);
    fileMenu->Append(SyStringToId(wxT("GO UP")), _("Go &Up"), wxEmptyString, wxITEM_NORMAL);
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_EXIT, _("&Exit"), wxEmptyString, wxITEM_NORMAL);
    menuBar->Append(fileMenu, _("&File"));
    SetMenuBar(menuBar);

    m_container = new SyContainerCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxBORDER_NONE | wxTAB_TRAVERSAL);

    SySampleApp& app = wxGetApp();
    SyViewManager& viewManager = app.GetViewManager();
    viewManager.SetContainerCtrl(m_container);
    viewManager.SetViewPagerCtrl(m_container->GetViewPagerCtrl());
    viewManager.SetTitleCtrl(m_container->GetTitleCtrl());
    viewManager.SetDescriptionCtrl(m_container->GetDescriptionCtrl());
    viewManager.SetMenuListCtrl(m_container->GetMenuListCtrl());

    viewManager.SetHomeText(
        _("Welcome to the Vantari resource sample!\n\nBrowse the resource library and use the built-in utilities, "
          "using the simple menu interface.\n\nThe idea behind the framework is to provide a consistent UI for the "
          "user and reusable API for the developer."));
    viewManager.SetShortcutManager(&app.GetShortcutManager());

    auto* controller = new SyStandardMenuController;
    controller->SetTitleBox(m_container->GetTitleCtrl());
    controller->SetList(m_container->GetMenuListCtrl());
    viewManager.SetMenuController(controller);
    controller->SetViewManager(&viewManager);
    m_container->SetController(controller);
    m_container->GetMenuListCtrl()->SetController(controller);

    // Before the tree exists, so that building it speaks nothing.
    m_selfVoicing.Adapt(this, 0);
    viewManager.ShowHomeMenu(CreateMainMenu(this));
    viewManager.ShowHomeView();
    // The panel's pages know the least room they need: the summary page's buttons, for one.
    SetMinClientSize(m_container->GetEffectiveMinSize());
}

wxIcon SampleMainFrame::GetIconResource(const wxString& name)
{
    if (name == wxT("sy.xpm"))
        return wxIcon(sy_xpm);
    return wxNullIcon;
}

void SampleMainFrame::SetFolderDialogRunner(SyFolderDialogRunner runner)
{
    FolderDialogRunner() = std::move(runner);
}

bool SampleMainFrame::EndNestedLoop()
{
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (!active || active == wxTheApp->GetMainLoop())
        return false;
    active->Exit();
    return true;
}

void SampleMainFrame::OnCloseWindow(wxCloseEvent& event)
{
    SySampleApp& app = wxGetApp();
    SyViewManager& viewManager = app.GetViewManager();
    if (viewManager.GetModalCount() > 0)
    {
        if (event.CanVeto())
        {
            SyMessageBox(_("Sorry, cannot quit because a menu choice needs to be made."), _("Message"), wxOK, nullptr);
            event.Veto();
            return;
        }
        // Nothing may be destroyed under the modal menu's running loop: end it, and close on an
        // idle pass once the code that asked has had its answer.
        if (EndNestedLoop())
        {
            m_closePending = true;
            return;
        }
    }
    m_closePending = false;

    app.GetWindowGeometry().Record(IsMaximized(), IsIconized(), GetRect());
    Show(false);
    viewManager.DeleteViews();
    Destroy();
}

void SampleMainFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_closePending)
        return;
    if (wxGetApp().GetViewManager().GetModalCount() > 0 && EndNestedLoop())
        return;
    Close(true);
}

void SampleMainFrame::OnExit(wxCommandEvent& event)
{
    Close(false);
}

void SampleMainFrame::OnPreferences(wxCommandEvent& event)
{
    SampleSettingsDialog dialog(this, ID_SAMPLE_SETTINGS_DIALOG, _("Preferences"), wxDefaultPosition, wxSize(400, 300),
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.ShowModal();
}

void SampleMainFrame::OnAddFromFolder(wxCommandEvent& event)
{
    wxDirDialog dialog(this, _("Choose the folder to search"), wxEmptyString, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                       wxDefaultPosition, wxDefaultSize, wxT("wxDirCtrl"));
    wxString folder;
    // An empty answer names no folder at all.
    if (RunFolderDialog(dialog, folder) != wxID_OK || folder.empty())
        return;
    SyResourceLibrary& library = wxGetApp().GetResourceLibrary();
    library.AddFolder(folder, false, true);
    library.NotifyChanged();
    library.Save(false);
}
