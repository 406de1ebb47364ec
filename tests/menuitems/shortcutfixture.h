#pragma once

#include "core/shortcutctrl.h"
#include "core/shortcutmanager.h"
#include "core/stringtoid.h"
#include "menuitems/kindof.h"
#include "menuitems/shortcutinputdialog.h"

#include <wx/accel.h>
#include <wx/toplevel.h>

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

// The shortcut input dialog running modally, if any.
inline SyShortcutInputDialog* OpenShortcutDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* dialog = KindOf<SyShortcutInputDialog>(window);
        if (dialog && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

// A key as GTK delivers it to the focused shortcut control.
inline void PressShortcutKey(wxShortcutCtrl* ctrl, int keyCode)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.SetEventObject(ctrl);
    ctrl->GetEventHandler()->ProcessEvent(event);
}
