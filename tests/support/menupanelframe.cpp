/*
 * Builds a frame with the menu panel and connects panel, controller and view manager, so that
 * tests can drive the menu without the main frame. The returned struct holds plain pointers and
 * frees nothing.
 */
#include "tests/support/menupanelframe.h"

#include "core/containerctrl.h"
#include "core/menucontroller.h"
#include "core/menulistctrl.h"
#include "core/viewmanager.h"

#include <wx/frame.h>

MenuPanelFrame CreateMenuPanelFrame(SyViewManager& viewManager, const wxString& title)
{
    MenuPanelFrame wired;
    // Without a parent, the frame has to be destroyed by the caller; the panel, as its child, goes
    // with it.
    wired.frame = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(600, 400));
    wired.panel = new SyContainerCtrl(wired.frame);
    wired.controller = new SyStandardMenuController;
    wired.controller->SetViewManager(&viewManager);
    wired.controller->SetList(wired.panel->GetMenuListCtrl());
    wired.controller->SetTitleBox(wired.panel->GetTitleCtrl());
    wired.panel->SetController(wired.controller);
    // List and controller refer to each other, so both directions are set.
    wired.panel->GetMenuListCtrl()->SetController(wired.controller);
    viewManager.SetMenuController(wired.controller);
    viewManager.SetMenuListCtrl(wired.panel->GetMenuListCtrl());
    viewManager.SetContainerCtrl(wired.panel);
    viewManager.SetViewPagerCtrl(wired.panel->GetViewPagerCtrl());
    viewManager.SetTitleCtrl(wired.panel->GetTitleCtrl());
    viewManager.SetDescriptionCtrl(wired.panel->GetDescriptionCtrl());
    wired.frame->Show();
    return wired;
}
