#pragma once

#include <wx/event.h>

class SyMenu;
class SyMenuController;
class SyMenuItem;

// The behaviour of one menu item: what happens when it is activated, selected, returned to,
// about to be listed, and on every idle pass while its menu is shown. The controller may be null.
class SyActivator : public wxEvtHandler
{
public:
    explicit SyActivator(SyMenuItem* ownerItem = nullptr) : m_ownerItem(ownerItem) {}

    virtual SyActivator* Clone() const = 0;
    // Does the item's action; returns the menu to show next, or null to stay.
    virtual SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) = 0;
    // The item's submenu became current again by going up.
    virtual bool OnReturn(SyMenuController* controller, SyMenuItem* item) { return false; }
    // Shows the item's description in the description box.
    virtual bool OnSelect(SyMenuController* controller, SyMenuItem* item);
    virtual bool BeforeShow(SyMenuController* controller, SyMenuItem* item) { return false; }
    virtual bool OnIdleUpdate(SyMenuController* controller, SyMenuItem* item) { return false; }

    void Copy(const SyActivator& source) { m_ownerItem = source.m_ownerItem; }

    SyMenuItem* GetOwnerItem() const { return m_ownerItem; }
    void SetOwnerItem(SyMenuItem* item) { m_ownerItem = item; }

private:
    SyMenuItem* m_ownerItem;

    wxDECLARE_ABSTRACT_CLASS(SyActivator);
};

// Sends a menu command event with its command id to a target window or handler.
class SyEventActivator : public SyActivator
{
public:
    SyEventActivator() : m_target(nullptr), m_commandId(-1) {}
    SyEventActivator(SyMenuItem* ownerItem, wxEvtHandler* target, int commandId)
        : SyActivator(ownerItem), m_target(target), m_commandId(commandId)
    {
    }

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;

    wxEvtHandler* GetTarget() const { return m_target; }
    void SetTarget(wxEvtHandler* target) { m_target = target; }
    int GetCommandId() const { return m_commandId; }
    void SetCommandId(int id) { m_commandId = id; }

private:
    wxEvtHandler* m_target;
    int m_commandId;

    wxDECLARE_DYNAMIC_CLASS(SyEventActivator);
};

// Goes up one menu level: the activator of "Go Up".
class SyUpActivator : public SyActivator
{
public:
    SyUpActivator() = default;

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;

    wxDECLARE_DYNAMIC_CLASS(SyUpActivator);
};
