#include "app/mainmenu.h"

#include "app/mainframe.h"
#include "core/activator.h"
#include "core/menu.h"
#include "core/menuitem.h"

#include <wx/intl.h>

SyMenu* CreateMainMenu(SampleMainFrame* frame)
{
    auto* menu = new SyMenu(_("Main Menu"), _("This is the main menu."));

    // The same command as the menu bar's Exit, so a modal menu refuses it just the same.
    auto* exitItem = new SyMenuItem(_("Exit"), _("Quit the program"), wxEmptyString);
    exitItem->SetActivator(new SyEventActivator(exitItem, frame, wxID_EXIT));
    exitItem->SetStyle(SyMenuStyleBold);
    menu->AddItem(exitItem);
    return menu;
}
