/*
 * Builds the home menu's tree of menus and items and returns its root. The items reach the program
 * through plain pointers to the library, the speech, the menu controller, the shortcut manager and
 * the frame. The view manager must therefore have its controller, and the frame its menu bar,
 * before CreateMainMenu is called, since both are read while the settings branch is built.
 */
#include "app/mainmenu.h"

#include "app/mainframe.h"
#include "app/sampleapp.h"
#include "core/activator.h"
#include "core/menu.h"
#include "core/menuitem.h"
#include "library/librarymenus.h"
#include "menuitems/shortcutsmenu.h"
#include "menuitems/speechsettingsmenu.h"
#include "menuitems/visualsettingsmenu.h"

#include <wx/intl.h>

namespace
{
// A menu takes items, not menus, so the settings menu is hung as a submenu under an item of the
// same title, and that item is returned for the main menu.
SyMenuItem* CreateSettingsItem(SampleMainFrame* frame)
{
    SySampleApp& app = wxGetApp();
    SyViewManager& viewManager = app.GetViewManager();
    // Read once for the items below: a controller set later would not be passed to them.
    SyMenuController* controller = viewManager.GetMenuController();
    SySpeech* speech = &viewManager.GetSpeech();

    auto* settings = new SyMenu(_("Settings"), _("Change program settings"));
    settings->AddItem(new SyResourceLibrarySettingsMenuItem(&app.GetResourceLibrary()));
    settings->AddItem(new SySpeechSettingsMenuItem(controller, speech));
    settings->AddItem(new SyVisualSettingsMenuItem(controller, speech));
    settings->AddItem(
        new SyShortcutsMenuItem(controller, speech, &app.GetShortcutManager(), frame, frame->GetMenuBar()));
    settings->AddItem(new SyGoUpMenuItem);

    auto* item = new SyMenuItem(_("Settings"), _("Change program settings"), wxEmptyString);
    item->SetSubMenu(settings);
    return item;
}
} // namespace

SyMenu* CreateMainMenu(SampleMainFrame* frame)
{
    SyResourceLibrary* library = &wxGetApp().GetResourceLibrary();
    auto* menu = new SyMenu(_("Main Menu"), _("This is the main menu."));

    // Rebuilt on every activation, so it lists the library as it is then.
    auto* allItems = new SyMenuItem(_("Library - all items"), _("All your resources"), wxEmptyString);
    // The activator is given the item it serves, so the item has to exist first.
    allItems->SetActivator(
        new SyResourceLibraryActivator(allItems, library, SyResourceLibraryActivator::ModeAll));
    allItems->SetDynamic(true);
    menu->AddItem(allItems);

    menu->AddItem(CreateSettingsItem(frame));
    menu->AddItem(new SyResourceLibraryAddByFolderMenuItem(library));
    menu->AddItem(new SyResourceLibraryAddByFileMenuItem(library));

    // The same command as the menu bar's Exit, so a modal menu refuses it just the same.
    auto* exitItem = new SyMenuItem(_("Exit"), _("Quit the program"), wxEmptyString);
    // The frame answers wxID_EXIT with Close(false), a close that can be refused.
    exitItem->SetActivator(new SyEventActivator(exitItem, frame, wxID_EXIT));
    exitItem->SetStyle(SyMenuStyleBold);
    menu->AddItem(exitItem);
    return menu;
}
