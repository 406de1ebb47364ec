#pragma once

#include "core/activator.h"
#include "core/menuitem.h"
#include "menuitems/textitem.h"

class wxFrame;
class wxMenuBar;
class wxShortcutItem;
class wxShortcutManager;
class SyMenuController;
class SySpeech;

// "Shortcut Settings": a dynamic row whose submenu, rebuilt on every activation, lists the
// shortcuts by category, each edited in a spoken shortcut input dialog, and ends with "Reset
// shortcuts". Changes go to the live shortcut manager and into the menu bar's labels.
class SyShortcutsMenuItem : public SyMenuItem
{
public:
    SyShortcutsMenuItem();
    SyShortcutsMenuItem(SyMenuController* controller, SySpeech* speech, wxShortcutManager* manager, wxFrame* frame,
                        wxMenuBar* menuBar);

    SyMenuItem* Clone() const override;
    void Copy(const SyShortcutsMenuItem& source);

    // A shortcut row changed: the menu bar's labels follow.
    void OnShortcutChanged(wxCommandEvent& event);
    // Every shortcut row of the submenu shows its shortcut's keys again, and edits the manager's
    // item of that name (resetting replaces the manager's items).
    void RefreshShortcutItems();

    SySpeech* GetSpeech() const { return m_speech; }
    SyMenuController* GetController() const { return m_controller; }
    wxShortcutManager* GetShortcutManager() const { return m_manager; }
    wxFrame* GetFrame() const { return m_frame; }
    wxMenuBar* GetMenuBar() const { return m_menuBar; }

private:
    SySpeech* m_speech;
    SyMenuController* m_controller;
    wxShortcutManager* m_manager;
    wxFrame* m_frame;
    wxMenuBar* m_menuBar;

    wxDECLARE_CLASS(SyShortcutsMenuItem);
};

// Builds the shortcut settings submenu.
class SyShortcutsActivator : public SyActivator
{
public:
    SyShortcutsActivator(SySpeech* speech = nullptr, wxShortcutManager* manager = nullptr)
        : m_speech(speech), m_manager(manager)
    {
    }

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;

private:
    SySpeech* m_speech;
    wxShortcutManager* m_manager;

    wxDECLARE_DYNAMIC_CLASS(SyShortcutsActivator);
};

enum SyShortcutTextActivatorMode
{
    SyShortcutEdit = 1,
    SyShortcutResetAll = 2
};

// A shortcut row's activator: edits its shortcut in the input dialog, or (the reset row) asks
// whether to bring back the built-in shortcuts.
class SyShortcutTextActivator : public SyTextActivator
{
public:
    SyShortcutTextActivator() = default;
    SyShortcutTextActivator(int mode, const wxString& labelTemplate, const wxString& descriptionTemplate,
                            wxShortcutManager* manager, SySpeech* speech, wxShortcutItem* shortcut)
        : SyTextActivator(labelTemplate, descriptionTemplate),
          m_speech(speech),
          m_manager(manager),
          m_shortcut(shortcut),
          m_mode(mode)
    {
    }

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;

    wxShortcutItem* GetShortcut() const { return m_shortcut; }
    void SetShortcut(wxShortcutItem* shortcut) { m_shortcut = shortcut; }
    int GetMode() const { return m_mode; }

private:
    void Edit(SyMenuController* controller);
    void ResetAll(SyMenuController* controller, SyMenuItem* item);

    SySpeech* m_speech = nullptr;
    wxShortcutManager* m_manager = nullptr;
    wxShortcutItem* m_shortcut = nullptr;
    int m_mode = SyShortcutEdit;

    wxDECLARE_DYNAMIC_CLASS(SyShortcutTextActivator);
};
