/*
 * Moves the user through the menu tree and keeps view, list and speech in step with it. Activating
 * an item, going up and going home all end in ShowMenu, which asks the current view for
 * permission, links a new menu to the item it came from, makes it current and refreshes the
 * display. Activators attached to items can supply the next menu and are told of selection,
 * display and return. The home menu is owned here, and replaced submenus wait for an idle pass
 * outside modal menus before they are deleted.
 */
#include "core/menucontroller.h"

#include "core/activator.h"
#include "core/menu.h"
#include "core/menuitem.h"
#include "core/menulistctrl.h"
#include "core/speechevent.h"
#include "core/speechservice.h"
#include "core/view.h"
#include "core/viewmanager.h"

#include <wx/log.h>
#include <wx/textctrl.h>

wxIMPLEMENT_ABSTRACT_CLASS(SyMenuController, wxEvtHandler);
wxIMPLEMENT_ABSTRACT_CLASS(SyStandardMenuController, SyMenuController);

namespace
{
// Whether the menu holds the item or one of the items it was reached through.
bool IsMenuAbove(const SyMenu* menu, const SyMenuItem* item)
{
    // Climbs from the item's menu to the item that opened it, and so on, until a menu has no
    // parent item. A null item gives false.
    for (const SyMenu* above = item ? item->GetParentMenu() : nullptr; above;
         above = above->GetParentItem() ? above->GetParentItem()->GetParentMenu() : nullptr)
        if (above == menu)
            return true;
    return false;
}
} // namespace

SyMenuController::~SyMenuController()
{
    delete m_homeMenu;
}

void SyMenuController::Init()
{
    m_homeMenu = nullptr;
    m_currentMenu = nullptr;
    m_viewManager = nullptr;
}

void SyMenuController::SetHomeMenu(SyMenu* menu)
{
    // Setting the same menu again must not delete the tree in use.
    if (m_homeMenu == menu)
        return;
    // Must come before the deletion: the current menu, the speech queue and, in the derived class,
    // the list still point into the old tree.
    if (m_homeMenu)
        ForgetMenus();
    delete m_homeMenu;
    m_homeMenu = menu;
}

void SyMenuController::ForgetMenus()
{
    m_currentMenu = nullptr;
    // Queued requests name menus and items of the old tree.
    if (m_viewManager)
        m_viewManager->GetSpeech().EmptyQueue(SySpeechChannelAll);
}

bool SyMenuController::ShowHomeMenu(SyMenu* menu)
{
    if (menu != m_homeMenu)
        SetHomeMenu(menu);
    return ShowMenu(menu, nullptr, nullptr, SyShowMenuReasonDescend);
}

bool SyMenuController::ActivateItem(SyMenuItem* item)
{
    if (!item || !item->IsEnabled())
        return false;
    // Named after the item activated, which is not the selected one when going up in a modal
    // menu activates its "CANCEL" item.
    SySpeechEvent event;
    event.SetCommand(wxT("ACTIVATEITEM"));
    event.SetFlags(SySpeechFlagClearChannel);
    event.SetMenu(m_currentMenu);
    event.SetItem(item);
    // Sent before the activator runs, so the event names the menu the user was in when choosing
    // the item.
    SendSpeechEvent(event);
    SyMenu* next = item->GetActivator() ? item->GetActivator()->Activate(this, item) : item->GetSubMenu();
    // The activation may have changed the state of items even when it leads to no new menu.
    UpdateItems(m_currentMenu);
    // False here says that no menu was opened, not that the activation failed.
    if (!next)
        return false;
    return ShowMenu(next, item, nullptr, SyShowMenuReasonDescend);
}

bool SyMenuController::SelectionChanged(SyMenuItem* item)
{
    // An item with an activator leaves the description box to that activator; otherwise the item's
    // own description goes there.
    if (item && item->GetActivator())
        item->GetActivator()->OnSelect(this, item);
    else if (item && m_viewManager && m_viewManager->GetDescriptionCtrl())
        m_viewManager->GetDescriptionCtrl()->SetValue(item->GetDescription());
    UpdateItems(m_currentMenu);
    // The event takes its item from the current menu's stored selection, not from the argument, so
    // the selection must be stored before this method is called.
    EmitSpeechCommand(wxT("SELECTIONCHANGED"), 0, SySpeechFlagClearChannel);
    return true;
}

bool SyMenuController::DescribeItem(SyMenuItem* item, int verbosity)
{
    // Brings the items up to date first, so that what is spoken matches their present state.
    UpdateItems(m_currentMenu);
    SySpeechEvent event;
    event.SetCommand(wxT("DESCRIBEITEM"));
    event.SetVerbosity(verbosity);
    event.SetFlags(SySpeechFlagClearChannel);
    event.SetMenu(item ? item->GetParentMenu() : nullptr);
    event.SetItem(item);
    SendSpeechEvent(event);
    return true;
}

bool SyMenuController::DescribeContext(int verbosity)
{
    UpdateItems(m_currentMenu);
    SySpeechEvent event;
    event.SetCommand(wxT("DESCRIBECONTEXT"));
    event.SetVerbosity(verbosity);
    event.SetFlags(SySpeechFlagClearChannel);
    event.SetMenu(m_currentMenu);
    event.SetItem(m_currentMenu ? m_currentMenu->GetSelectedItem() : nullptr);
    SendSpeechEvent(event);
    return true;
}

bool SyMenuController::DescribeCurrentItem(int verbosity)
{
    SyMenuItem* selected = m_currentMenu ? m_currentMenu->GetSelectedItem() : nullptr;
    if (!selected)
        return false;
    DescribeItem(selected, verbosity);
    return true;
}

bool SyMenuController::GoUp()
{
    FocusList();
    if (!CanGoUp())
    {
        // A modal menu cannot be left by going up; its item with the id "CANCEL" is activated
        // instead, if there is one.
        if (m_currentMenu && m_currentMenu->IsModal())
        {
            SyMenuItem* cancel = m_currentMenu->FindItemById(wxT("CANCEL"));
            return cancel ? ActivateItem(cancel) : false;
        }
        return false;
    }

    SyMenu* target = m_currentMenu->GetParentItem()->GetParentMenu();
    if (!ShowMenu(target, nullptr, nullptr, SyShowMenuReasonUp))
        return false;

    // This is the item that opened the menu now shown, not the one whose submenu was left. With
    // item A opening M1 and item B in M1 opening M2, going up from M2 shows M1 and calls OnReturn
    // for A. A target without a parent item notifies nobody.
    SyMenuItem* returnedTo = target ? target->GetParentItem() : nullptr;
    if (returnedTo && returnedTo->GetActivator())
        returnedTo->GetActivator()->OnReturn(this, returnedTo);
    return true;
}

bool SyMenuController::GoHome()
{
    FocusList();
    if (!CanGoHome())
        return false;
    // Done first, so that ShowMenu asks the view that is current afterwards. CanGoHome has already
    // made sure that there is a view manager.
    m_viewManager->ShowHomeView();
    return ShowMenu(m_homeMenu, nullptr, nullptr, SyShowMenuReasonHome);
}

// Links the menu to an item when it is new, then displays it, or showInstead in its place. Linking
// concerns the menu, while permission, title and display concern the one that goes to the list.
// False means that the view refused and the current menu is unchanged.
bool SyMenuController::ShowMenu(SyMenu* menu, SyMenuItem* item, SyMenu* showInstead, int reason)
{
    SyMenu* toList = showInstead ? showInstead : menu;

    if (!CanShowMenu(m_currentMenu, toList))
    {
        // A modal menu's own menu belongs to the modal menu, which deletes it itself.
        if (menu && menu != m_homeMenu && !menu->GetParentItem() && !menu->IsModal())
        {
            menu->DetachFromParentItem();
            ScheduleMenuDeletion(menu);
        }
        return false;
    }

    // A modal menu returns to the code that asked and is linked to nothing; a menu shown again
    // when a modal menu ends was linked, or not, when it was first shown.
    if (menu && !menu->IsModal() && reason != SyShowMenuReasonBack && !menu->GetParentItem() &&
        menu != m_homeMenu && menu != m_currentMenu)
    {
        // Without a given item, the one selected in the list counts as the origin.
        SyMenuItem* it = item ? item : GetSelectedItem();
        // Going up into a menu that could not be linked must not make it a submenu of its own child.
        if (it && it->GetSubMenu() != menu && !IsMenuAbove(menu, it))
        {
            SyMenu* old = it->GetSubMenu();
            if (!old)
            {
                it->SetSubMenu(menu);
            }
            else if (it->IsDynamic())
            {
                old->DetachFromParentItem();
                ScheduleMenuDeletion(old);
                it->SetSubMenu(menu);
            }
            else
            {
                wxLogWarning(wxT("Sorry, this menu could not be linked to the current item and there will be a "
                                 "memory leak.\nProbably your Activator object created a new menu for a second time "
                                 "without marking the menu item dynamic.\nIf your menu item is static, try returning "
                                 "item->GetSubMenu() from Activate() if non-NULL."));
            }
        }
    }

    // Set before the refresh, because the speech event sent from there reads the current menu.
    m_currentMenu = toList;
    SetTitle(toList ? toList->GetTitle() : wxString());
    RefreshMenu(m_currentMenu, reason);
    OnMenuShown(toList);
    return true;
}

bool SyMenuController::UpdateItems(SyMenu* menu)
{
    if (!menu)
        return true;
    // An activator may change the menu while it is walked: index, and re-check the count.
    for (size_t i = 0; i < menu->GetCount(); ++i)
    {
        SyMenuItem* item = menu->GetItem(i);
        if (item->GetActivator())
            item->GetActivator()->OnIdleUpdate(this, item);
    }
    return true;
}

bool SyMenuController::UpdateItemsBeforeShow(SyMenu* menu)
{
    if (!menu)
        return true;
    for (size_t i = 0; i < menu->GetCount(); ++i)
    {
        SyMenuItem* item = menu->GetItem(i);
        if (item->GetActivator())
            item->GetActivator()->BeforeShow(this, item);
    }
    return true;
}

bool SyMenuController::CanGoUp()
{
    return m_currentMenu && m_currentMenu->GetParentItem() && !m_currentMenu->IsModal();
}

bool SyMenuController::CanGoHome()
{
    // Home is out of reach while a modal menu is open, as the code that opened it still awaits its
    // answer.
    return m_viewManager && m_homeMenu && m_viewManager->GetModalCount() <= 0;
}

bool SyMenuController::CanShowMenu(SyMenu* current, SyMenu* next)
{
    if (!m_viewManager || !m_viewManager->GetCurrentView())
        return true;
    return m_viewManager->GetCurrentView()->CanShowMenu(current, next);
}

bool SyMenuController::OnMenuShown(SyMenu* menu)
{
    return true;
}

bool SyMenuController::SendSpeechEvent(SySpeechEvent& event)
{
    // Without a view manager there is no speech service, and the event is dropped.
    if (!m_viewManager)
        return false;
    return m_viewManager->GetSpeech().EmitSpeech(event);
}

bool SyMenuController::EmitSpeechEvent(const wxString& command, const wxString& text, int reason, int flags)
{
    SySpeechEvent event;
    event.SetCommand(command);
    event.SetText(text);
    event.SetReason(reason);
    event.SetFlags(flags);
    // Menu and item come from the current menu, so callers must have updated it first.
    event.SetMenu(m_currentMenu);
    event.SetItem(m_currentMenu ? m_currentMenu->GetSelectedItem() : nullptr);
    return SendSpeechEvent(event);
}

bool SyMenuController::EmitSpeechCommand(const wxString& command, int reason, int flags)
{
    return EmitSpeechEvent(command, wxString(), reason, flags);
}

bool SyMenuController::OnIdle()
{
    if (m_currentMenu)
        UpdateItems(m_currentMenu);
    if (m_viewManager)
        m_viewManager->GetSpeech().FlushSpeech();
    // This pass may run inside a modal menu's loop, nested in an activation that still uses
    // the menus it replaced: they wait until every modal menu has ended.
    if (!m_viewManager || m_viewManager->GetModalCount() <= 0)
        DeletePendingMenus();
    return true;
}

bool SyStandardMenuController::RefreshMenu(SyMenu* menu, int reason)
{
    if (!m_list)
        return false;
    m_list->SetFocus();
    // Activators get their chance to change the items before the list displays them.
    if (menu)
        UpdateItemsBeforeShow(menu);
    m_list->ShowMenu(menu);
    // Sent after the list has the menu, and with the reason, so that speech can tell going up from
    // descending.
    EmitSpeechCommand(wxT("REFRESHMENU"), reason, SySpeechFlagClearChannel);
    return true;
}

bool SyStandardMenuController::SelectItem(SyMenuItem* item)
{
    return m_list && m_list->SelectItem(item);
}

bool SyStandardMenuController::RefreshItem(SyMenuItem* item)
{
    if (!m_list || !item)
        return false;
    m_list->RefreshMenuItem(item->GetParentMenu(), item);
    // The description box belongs to the selected item; refreshing another item must not overwrite
    // it.
    if (item == m_list->GetSelectedItem() && m_viewManager && m_viewManager->GetDescriptionCtrl())
        m_viewManager->GetDescriptionCtrl()->SetValue(item->GetDescription());
    return true;
}

SyMenuItem* SyStandardMenuController::GetSelectedItem()
{
    return m_list ? m_list->GetSelectedItem() : nullptr;
}

void SyStandardMenuController::BeginModal()
{
    if (m_viewManager)
        m_viewManager->SetModal(true);
}

void SyStandardMenuController::EndModal()
{
    if (m_viewManager)
        m_viewManager->SetModal(false);
}

bool SyStandardMenuController::SetTitle(const wxString& title)
{
    // ChangeValue sends no text event, so setting the title does not look like typing.
    if (m_titleBox)
        m_titleBox->ChangeValue(title);
    return false;
}

bool SyStandardMenuController::FocusList()
{
    if (!m_list)
        return false;
    m_list->SetFocus();
    return true;
}

bool SyStandardMenuController::ApplyVisualSettings(int flags)
{
    if (!m_list)
        return false;
    if (m_viewManager)
        m_list->ApplyVisualSettings(flags, m_viewManager->GetVisualSettings());
    // The menu is handed over again after the settings are in place. It goes straight to the list
    // and not through RefreshMenu, so nothing is spoken and the focus is not requested.
    if (m_currentMenu)
        m_list->ShowMenu(m_currentMenu);
    return true;
}

bool SyStandardMenuController::OnIdle()
{
    // Runs before the common idle work, so a menu opened by this activation has its items updated
    // and its speech flushed in the same pass.
    if (m_list)
        m_list->ProcessPendingActivation();
    return SyMenuController::OnIdle();
}

void SyStandardMenuController::ForgetMenus()
{
    SyMenuController::ForgetMenus();
    // The list must let go of the old tree too, since SetHomeMenu deletes it right after this
    // call.
    if (m_list)
        m_list->ShowMenu(nullptr);
}
