#pragma once

#include "core/activator.h"

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/string.h>

class wxEventLoopBase;
class SyMenu;
class SyMenuController;
class SyMenuItem;

// A question asked inside the menu list: a menu of answers is listed and a nested event loop
// runs until one is activated; its id goes back to the code that asked. Created on the stack
// by that code: when it goes out of scope the menu that was current before is listed again.
class SyModalMenu : public wxEvtHandler
{
public:
    SyModalMenu(SyMenuController* controller, SyMenuItem* openingItem);
    ~SyModalMenu() override;

    // Lists the menu (or showInstead, a menu inside it) and runs until an answer is chosen.
    // Returns the id of the item that ended it, or an empty string when it could not run.
    virtual wxString ShowModal(SyMenu* showInstead = nullptr);
    virtual bool EndModal(const wxString& id);
    virtual bool RestorePreviousMenu();

    SyMenu* GetMenu() const { return m_menu; }
    SyMenuController* GetController() const { return m_controller; }
    SyMenuItem* GetOpeningItem() const { return m_openingItem; }
    const wxString& GetResult() const { return m_result; }
    bool IsRunning() const { return m_running; }

protected:
    bool DoRestorePreviousMenu();
    // Takes ownership of the menu the derived class built.
    void SetMenu(SyMenu* menu) { m_menu = menu; }

private:
    bool IsLoopActive() const;

    SyMenuItem* m_openingItem;
    SyMenuController* m_controller;
    wxString m_result;
    wxEventLoopBase* m_eventLoop;
    bool m_running;
    SyMenu* m_menu;
    SyMenu* m_previousMenu;
    bool m_shown;

    wxDECLARE_CLASS(SyModalMenu);
    wxDECLARE_NO_COPY_CLASS(SyModalMenu);
};

// Which fixed answers an alert offers beside its main item.
enum SyAlertMenuFlags
{
    SyAlertMenuYesNo = 0x1,
    SyAlertMenuOk = 0x2,
    SyAlertMenuCancel = 0x4
};

// A message with fixed answers: "MAINITEM" first, then as the flags ask "YES", "NO", "OK" and
// "CANCEL", all bold. Without "CANCEL" only its items can end it.
class SyModalAlertMenu : public SyModalMenu
{
public:
    SyModalAlertMenu(SyMenuController* controller, SyMenuItem* openingItem, const wxString& title,
                     const wxString& message, const wxString& mainLabel, int flags,
                     const wxString& okLabel, const wxString& cancelLabel, const wxString& yesLabel,
                     const wxString& noLabel, const wxString& defaultId);

    wxDECLARE_CLASS(SyModalAlertMenu);
};

// One item per choice, the current one selected, then a bold "CANCEL".
class SyModalChoiceMenu : public SyModalMenu
{
public:
    SyModalChoiceMenu(SyMenuController* controller, SyMenuItem* openingItem, const wxString& title,
                      const wxString& description, const wxArrayString& labels, const wxArrayString& ids,
                      const wxArrayString& descriptions, const wxString& currentId);

    wxDECLARE_CLASS(SyModalChoiceMenu);
};

// Activating an answer ends its modal menu with the answer's id and shows no menu.
class SyModalAnswerActivator : public SyActivator
{
public:
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;

    SyModalMenu* GetModalMenu() const { return m_modalMenu; }
    void SetModalMenu(SyModalMenu* modalMenu) { m_modalMenu = modalMenu; }

protected:
    explicit SyModalAnswerActivator(SyModalMenu* modalMenu) : m_modalMenu(modalMenu) {}
    void Copy(const SyModalAnswerActivator& source);

private:
    SyModalMenu* m_modalMenu;
};

// The answers of an alert.
class SyAlertMenuActivator : public SyModalAnswerActivator
{
public:
    explicit SyAlertMenuActivator(SyModalMenu* modalMenu = nullptr) : SyModalAnswerActivator(modalMenu) {}

    SyActivator* Clone() const override;

    wxDECLARE_DYNAMIC_CLASS(SyAlertMenuActivator);
};

// The entries of a choice menu and its "CANCEL".
class SyChoiceMenuActivator : public SyModalAnswerActivator
{
public:
    explicit SyChoiceMenuActivator(SyModalMenu* modalMenu = nullptr) : SyModalAnswerActivator(modalMenu) {}

    SyActivator* Clone() const override;

    wxDECLARE_DYNAMIC_CLASS(SyChoiceMenuActivator);
};
