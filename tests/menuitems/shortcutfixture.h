#pragma once

#include "core/shortcutctrl.h"
#include "core/shortcutmanager.h"
#include "core/stringtoid.h"
#include "menuitems/kindof.h"
#include "menuitems/shortcutinputdialog.h"
#include "tests/support/dialogscript.h"

#include <wx/accel.h>

// Three shortcuts in two categories, registered out of category order, stored as the defaults.
inline void AddTestShortcuts(wxShortcutManager& manager)
{
    manager.Add(wxShortcutItem(SyStringToId("READALL"), "Read all", "Text Shortcuts", "Reads all the text.",
                               wxACCEL_ALT | wxACCEL_CTRL, WXK_HOME));
    manager.Add(wxShortcutItem(SyStringToId("GO UP"), "Go up", "General Shortcuts", "Goes up.", wxACCEL_CTRL, 'U'));
    manager.Add(wxShortcutItem(SyStringToId("GO HOME"), "Go home", "General Shortcuts", "Goes home.", wxACCEL_CTRL,
                               'H'));
    manager.StoreDefaults();
}

// The shortcut input dialog on screen, if any.
inline SyShortcutInputDialog* OpenShortcutDialog()
{
    return KindOf<SyShortcutInputDialog>(FindShownTopLevel(wxCLASSINFO(SyShortcutInputDialog)));
}

// A key as GTK delivers it to the focused shortcut control.
inline void PressShortcutKey(wxShortcutCtrl* ctrl, int keyCode)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.SetEventObject(ctrl);
    ctrl->GetEventHandler()->ProcessEvent(event);
}
