#pragma once

#include <wx/string.h>

class wxFrame;
class SyContainerCtrl;
class SyStandardMenuController;
class SyViewManager;

// A shown frame holding the menu panel, wired as the main frame wires it: the standard
// controller over the panel's list and title box, handed to the view manager (which owns it)
// together with the panel's controls.
struct MenuPanelFrame
{
    wxFrame* frame;
    SyContainerCtrl* panel;
    SyStandardMenuController* controller;
};

MenuPanelFrame CreateMenuPanelFrame(SyViewManager& viewManager, const wxString& title);
