#include "app/mainframe.h"

#include "app/mainmenu.h"
#include "app/sampleapp.h"
#include "app/settingsdialog.h"
#include "core/containerctrl.h"
#include "core/filedialogs.h"
#include "core/menucontroller.h"
#include "core/menulistctrl.h"
#include "core/speechservice.h"
#include "core/stringtoid.h"
#include "core/viewmanager.h"
#include "selfvoicing/messagedialog.h"

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/sy.xpm"

wxIMPLEMENT_CLASS(SampleMainFrame, wxFrame);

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

namespace
{
// How long an exit waits for the words that announced it.
constexpr int kExitWordsMs = 2000;

std::vector<wxDialog*> ModalDialogs()
{
    std::vector<wxDialog*> dialogs;
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (!window->IsKindOf(wxCLASSINFO(wxDialog)))
            continue;
        auto* dialog = static_cast<wxDialog*>(window);
        if (dialog->IsModal())
            dialogs.push_back(dialog);
    }
    return dialogs;
}
} // namespace

void SampleMainFrame::Init()
{
    m_container = nullptr;
    m_openDialogs.Register();
    m_textSize = 0;
    m_closePending = false;
    m_waitingForWords = false;
    m_wordsWaitOver = false;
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
    // Under a window manager GTK lays the frame out once at 2 by 1 pixels before it first shows
    // it, too narrow for the bar's items (a Gtk-CRITICAL at every start): the bar comes once the
    // frame is shown.
    menuBar->Show(false);
    Bind(wxEVT_SHOW, &SampleMainFrame::OnFirstShow, this);
    // Command events of the adapters' shortcuts climb from the focused control to the frame.
    Bind(wxEVT_MENU, &SampleMainFrame::OnDescribeItem, this, SyStringToId(wxT("DESCRIBEITEM")));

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
    UpdateMinimumSize(false);
    // A least size is turned into a window size with the menu bar's height (nothing while it is
    // hidden, and it is measured once it is shown) and the decorations as wx guesses them until
    // the frame is on screen: it is set again once the frame is there at its own size. (Set while
    // GTK still gives the frame a size of nothing at all, it would become the frame's size.)
    menuBar->Bind(wxEVT_SIZE, &SampleMainFrame::OnMenuBarSize, this);
}

void SampleMainFrame::OnMenuBarSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize client = GetClientSize();
    const wxSize least = m_container->GetEffectiveMinSize();
    if (!IsShownOnScreen() || event.GetSize().y <= 0 || client.x < least.x || client.y < least.y)
        return;
    GetMenuBar()->Unbind(wxEVT_SIZE, &SampleMainFrame::OnMenuBarSize, this);
    m_textSize = wxGetApp().GetViewManager().GetVisualSettings().GetTextSize();
    UpdateMinimumSize(false);
}

bool SampleMainFrame::Layout()
{
    // Laid out again when the text size changes: a larger text needs more room, which the frame
    // takes at once. (Every size change lays the frame out too; those leave its least size alone,
    // and so does any before the frame is on screen, which works it out then.)
    const int textSize = wxGetApp().GetViewManager().GetVisualSettings().GetTextSize();
    if (m_textSize != 0 && textSize != m_textSize)
    {
        m_textSize = textSize;
        m_container->Layout();
        UpdateMinimumSize(true);
    }
    return wxFrame::Layout();
}

void SampleMainFrame::UpdateMinimumSize(bool grow)
{
    const wxSize least = m_container->GetEffectiveMinSize();
    SetMinClientSize(least);
    wxSize client = GetClientSize();
    if (grow && (client.x < least.x || client.y < least.y))
    {
        client.IncTo(least);
        SetClientSize(client);
    }
}

wxIcon SampleMainFrame::GetIconResource(const wxString& name)
{
    if (name == wxT("sy.xpm"))
        return wxIcon(sy_xpm);
    return wxNullIcon;
}

bool SampleMainFrame::EndNestedLoop()
{
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (!active || active == wxTheApp->GetMainLoop())
        return false;
    active->Exit();
    return true;
}

size_t SampleMainFrame::OpenDialogs::OpenCount()
{
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    m_outerLoops.erase(std::remove(m_outerLoops.begin(), m_outerLoops.end(), active), m_outerLoops.end());
    return m_outerLoops.size();
}

int SampleMainFrame::OpenDialogs::Enter(wxDialog*)
{
    m_outerLoops.push_back(wxEventLoopBase::GetActive());
    return wxID_NONE;
}

void SampleMainFrame::OpenDialogs::Exit(wxDialog*)
{
    auto last = std::find(m_outerLoops.rbegin(), m_outerLoops.rend(), wxEventLoopBase::GetActive());
    if (last != m_outerLoops.rend())
        m_outerLoops.erase(std::next(last).base());
}

bool SampleMainFrame::EndInnermostDialog()
{
    // Only the innermost loop can be ended: GTK ends the innermost whichever is asked. The last
    // made is the innermost; the one outside it is ended once this one's ShowModal has returned.
    const std::vector<wxDialog*> dialogs = ModalDialogs();
    if (dialogs.empty())
        return false;
    dialogs.back()->EndModal(wxID_CANCEL);
    return true;
}

bool SampleMainFrame::IsMainChannelBusy() const
{
    SySpeech& speech = wxGetApp().GetViewManager().GetSpeech();
    return speech.GetQueueLength(SySpeechChannelMain) > 0 ||
           speech.GetChannel(SySpeechChannelMain, false).IsSpeaking();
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
    // A dialog waits for an answer: the close waits for the dialog, or ends it when it cannot wait.
    if (event.CanVeto() && !ModalDialogs().empty())
    {
        event.Veto();
        return;
    }
    if (EndInnermostDialog())
    {
        m_closePending = true;
        return;
    }
    m_closePending = false;

    // The words that announced the exit ("Activating 1, Exit.", "Menu command: Exit.") are heard
    // to their end, a moment at most; a second exit meanwhile goes at once.
    if (event.CanVeto() && !m_wordsWaitOver && !m_waitingForWords && IsMainChannelBusy())
    {
        m_waitingForWords = true;
        m_wordsDeadline = wxGetLocalTimeMillis() + kExitWordsMs;
        event.Veto();
        return;
    }
    m_waitingForWords = false;

    app.GetWindowGeometry().Record(IsMaximized(), IsIconized(), GetRect());
    Show(false);
    viewManager.DeleteViews();
    Destroy();
}

void SampleMainFrame::OnFirstShow(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown())
        return;
    Unbind(wxEVT_SHOW, &SampleMainFrame::OnFirstShow, this);
    if (wxMenuBar* menuBar = GetMenuBar())
        menuBar->Show(true);
}

void SampleMainFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (m_waitingForWords)
    {
        // The panel's timer brings an idle pass at least every 100 ms.
        if (IsMainChannelBusy() && wxGetLocalTimeMillis() < m_wordsDeadline)
            return;
        m_wordsWaitOver = true;
        Close(true);
        return;
    }
    if (!m_closePending)
        return;
    if (wxGetApp().GetViewManager().GetModalCount() > 0 && EndNestedLoop())
        return;
    // A dialog that a close ended runs its loop until it returns; then the next one out is ended,
    // and the frame goes once none is open.
    const size_t open = m_openDialogs.OpenCount();
    if (open > ModalDialogs().size() || EndInnermostDialog() || open > 0)
        return;
    Close(true);
}

void SampleMainFrame::OnDescribeItem(wxCommandEvent&)
{
    if (SyMenuController* controller = wxGetApp().GetViewManager().GetMenuController())
        controller->DescribeCurrentItem(-1);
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
    std::unique_ptr<SyDirDialog> dialog = SyCreateDirDialog(this, _("Choose the folder to search"), wxEmptyString,
                                                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, wxT("wxDirCtrl"));
    // An empty answer names no folder at all.
    if (dialog->ShowModal() != wxID_OK || dialog->GetPath().empty())
        return;
    const wxString folder = dialog->GetPath();
    SyResourceLibrary& library = wxGetApp().GetResourceLibrary();
    library.AddFolder(folder, false, true);
    library.NotifyChanged();
    library.Save(false);
}
