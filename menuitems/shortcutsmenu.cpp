/*
 * Builds a menu of the manager's shortcuts grouped by category, and lets the user edit one of them
 * or reset them all. SyShortcutsActivator makes the tree, and each shortcut row gets a
 * SyShortcutTextActivator with a pointer to the manager's item and the untranslated name as its
 * id. An edit writes through that pointer and sends a text event to the owning
 * SyShortcutsMenuItem, which updates the menu bar. A reset goes to the manager directly, after
 * which the existing rows are tied to its items again by name.
 */
#include "menuitems/shortcutsmenu.h"

#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/speechevent.h"
#include "core/shortcutmanager.h"
#include "core/stringtoid.h"
#include "menuitems/kindof.h"
#include "menuitems/modalmenu.h"
#include "menuitems/shortcutinputdialog.h"

#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_CLASS(SyShortcutsMenuItem, SyMenuItem);
wxIMPLEMENT_DYNAMIC_CLASS(SyShortcutsActivator, SyActivator);
wxIMPLEMENT_DYNAMIC_CLASS(SyShortcutTextActivator, SyTextActivator);

SyShortcutsMenuItem::SyShortcutsMenuItem()
    : m_speech(nullptr), m_controller(nullptr), m_manager(nullptr), m_frame(nullptr), m_menuBar(nullptr)
{
}

// The item and its activator keep the same plain pointers and delete none of them, so the speech
// service, manager, frame and menu bar must outlive the menu.
SyShortcutsMenuItem::SyShortcutsMenuItem(SyMenuController* controller, SySpeech* speech, wxShortcutManager* manager,
                                         wxFrame* frame, wxMenuBar* menuBar)
    : SyMenuItem(_("Shortcut Settings"), _("Lets you customize your shortcuts."), wxEmptyString),
      m_speech(speech),
      m_controller(controller),
      m_manager(manager),
      m_frame(frame),
      m_menuBar(menuBar)
{
    SetDynamic(true);
    SetActivator(new SyShortcutsActivator(speech, manager));
}

SyMenuItem* SyShortcutsMenuItem::Clone() const
{
    // The default constructor sets neither services nor an activator; what the clone has comes
    // from Copy.
    SyShortcutsMenuItem* item = new SyShortcutsMenuItem;
    item->Copy(*this);
    return item;
}

void SyShortcutsMenuItem::Copy(const SyShortcutsMenuItem& source)
{
    SyMenuItem::Copy(source);
    m_speech = source.m_speech;
    m_controller = source.m_controller;
    m_manager = source.m_manager;
    m_frame = source.m_frame;
    m_menuBar = source.m_menuBar;
}

// One handler serves all rows: the whole menu bar is updated from the manager, so it need not know
// which shortcut changed.
void SyShortcutsMenuItem::OnShortcutChanged(wxCommandEvent&)
{
    if (m_menuBar && m_manager)
        m_manager->UpdateMenuBar(m_menuBar);
}

// Walks the two levels that Activate builds. Nothing happens before a submenu exists, and the
// reset and go-up rows drop out because they have no submenu or no shortcut of their name.
void SyShortcutsMenuItem::RefreshShortcutItems()
{
    if (!GetSubMenu() || !m_manager)
        return;
    for (SyMenuItem* category : GetSubMenu()->GetItems())
    {
        if (!category->GetSubMenu())
            continue;
        for (SyMenuItem* row : category->GetSubMenu()->GetItems())
        {
            auto* textItem = KindOf<SyTextMenuItem>(row);
            wxShortcutItem* shortcut = textItem ? m_manager->FindByName(textItem->GetId()) : nullptr;
            if (!shortcut)
                continue;
            textItem->SetValue(m_manager->GetReadableShortcutName(*shortcut));
            // Replaces the pointer from before the reset, through which Edit would otherwise go on
            // reading and writing.
            if (auto* activator = KindOf<SyShortcutTextActivator>(textItem->GetActivator()))
                activator->SetShortcut(shortcut);
        }
    }
}

SyActivator* SyShortcutsActivator::Clone() const
{
    SyShortcutsActivator* activator = new SyShortcutsActivator(m_speech, m_manager);
    activator->Copy(*this);
    return activator;
}

SyMenu* SyShortcutsActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    if (!m_manager)
        return nullptr;
    // The owner item, not the argument, is to receive the rows' events. It is null when the
    // activator belongs to another kind of item, and the rows are then built without the binding.
    auto* shortcutsItem = KindOf<SyShortcutsMenuItem>(GetOwnerItem());
    auto* menu = new SyMenu(_("Shortcut Settings"), _("Lets you customize your shortcuts."));

    // Collects each category once: shortcuts in File, Edit, File give two entries, which the sort
    // puts as Edit, File. The sort compares the untranslated names and case counts; inside a
    // category the manager's order is kept.
    std::vector<wxString> categories;
    for (int i = 0; i < m_manager->GetCount(); ++i)
    {
        const wxString& category = m_manager->GetItem(i)->GetCategory();
        if (std::find(categories.begin(), categories.end(), category) == categories.end())
            categories.push_back(category);
    }
    std::sort(categories.begin(), categories.end());

    for (const wxString& category : categories)
    {
        auto* categoryItem = new SyMenuItem(category, category, category);
        auto* categoryMenu = new SyMenu(category, wxEmptyString);
        categoryItem->SetSubMenu(categoryMenu);
        menu->AddItem(categoryItem);

        for (int i = 0; i < m_manager->GetCount(); ++i)
        {
            wxShortcutItem* shortcut = m_manager->GetItem(i);
            if (shortcut->GetCategory() != category)
                continue;
            const wxString name = wxGetTranslation(shortcut->GetName());
            // The placeholder stays in the template, so that the row can show new keys later: a
            // shortcut named Open gets "Open: %VALUE%".
            const wxString labelTemplate = name + wxT(": ") + wxT("%VALUE%");
            const wxString descriptionTemplate = _("Activate to edit this shortcut.");
            // The untranslated name is the id: it finds the shortcut again by name.
            auto* row = new SyTextMenuItem(
                labelTemplate, descriptionTemplate, shortcut->GetName(), _("Enter Shortcut"),
                _("Press alt, shift, control and alphabetic keys one at a time to change the shortcut. Then press "
                  "Return to confirm or Escape to cancel. Shortcut for ") +
                    name + wxT(":"),
                m_manager->GetReadableShortcutName(*shortcut), 0);
            row->SetActivator(new SyShortcutTextActivator(SyShortcutEdit, labelTemplate, descriptionTemplate,
                                                          m_manager, m_speech, shortcut));
            // Bound under the number made from the same name that serves as the row's id. Without
            // an owner the row still edits its shortcut, but no menu bar update follows.
            if (shortcutsItem)
                row->Bind(wxEVT_TEXT, &SyShortcutsMenuItem::OnShortcutChanged, shortcutsItem,
                          SyStringToId(shortcut->GetName()));
            categoryMenu->AddItem(row);
        }
        categoryMenu->AddItem(new SyGoUpMenuItem);
    }

    // This row works on the whole manager, so its activator gets no shortcut; ResetAll does not
    // read that pointer.
    menu->AddItem(new SyMenuItem(_("Reset shortcuts"), _("Resets the shortcuts to factory settings."), wxEmptyString,
                                 new SyShortcutTextActivator(SyShortcutResetAll, wxEmptyString, wxEmptyString,
                                                             m_manager, m_speech, nullptr)));
    menu->AddItem(new SyGoUpMenuItem);
    return menu;
}

// The inherited Copy does not know the four fields of this class, so each is carried over by hand;
// a new field must be added here as well.
SyActivator* SyShortcutTextActivator::Clone() const
{
    SyShortcutTextActivator* activator = new SyShortcutTextActivator;
    activator->Copy(*this);
    activator->m_speech = m_speech;
    activator->m_manager = m_manager;
    activator->m_shortcut = m_shortcut;
    activator->m_mode = m_mode;
    return activator;
}

SyMenu* SyShortcutTextActivator::Activate(SyMenuController* controller, SyMenuItem* item)
{
    if (m_mode == SyShortcutEdit)
        Edit(controller);
    else if (m_mode == SyShortcutResetAll)
        ResetAll(controller, item);
    // Both actions are finished by now and open no submenu, hence null.
    return nullptr;
}

void SyShortcutTextActivator::Edit(SyMenuController* controller)
{
    auto* textItem = KindOf<SyTextMenuItem>(GetOwnerItem());
    if (!textItem || !m_shortcut)
        return;
    SyShortcutInputDialog dialog(nullptr, textItem->GetPrompt(), textItem->GetCaption(), *m_shortcut,
                                 wxDefaultPosition, wxDefaultSize,
                                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Set before ShowModal, because the opening already says the prompt and looks for clashes.
    dialog.SetShortcutManager(m_manager);
    dialog.SetSpeech(m_speech);
    // Cancelling and confirming the same keys both end here, so the shortcut stays as it was and
    // no event is sent.
    if (dialog.ShowModal() != wxID_OK || dialog.GetShortcut() == *m_shortcut)
        return;
    // Changed in place, so the manager's own item has the new keys. This comes before the event,
    // whose handler writes the menu bar from the manager.
    m_shortcut->Copy(dialog.GetShortcut());
    const wxString keys = m_manager ? m_manager->GetReadableShortcutName(*m_shortcut) : wxString();
    textItem->SetValue(keys);
    textItem->SendTextUpdatedEvent(keys);
    // Announced before the dialog opened, with the old keys: heard again with the new ones.
    if (controller)
        controller->EmitSpeechCommand(wxT("ACTIVATEITEM"), SyShowMenuReasonDescend, SySpeechFlagClearChannel);
}

void SyShortcutTextActivator::ResetAll(SyMenuController* controller, SyMenuItem* item)
{
    if (!m_manager)
        return;
    wxString answer;
    {
        wxArrayString labels, ids, descriptions;
        labels.Add(_("Choose this to reset the shortcuts"));
        ids.Add(wxT("RESET"));
        descriptions.Add(_("Select this if you wish to reset the shortcuts to factory settings."));
        // Ended before the answer is acted on, so the menu it came from is listed again first.
        SyModalChoiceMenu question(controller, item, _("Reset shortcuts"),
                                   _("Please choose whether you wish to reset the shortcuts."), labels, ids,
                                   descriptions, wxEmptyString);
        answer = question.ShowModal();
    }
    // The answer is compared by id, which stays the same in every language; any other answer
    // leaves the shortcuts alone.
    if (answer != wxT("RESET"))
        return;

    m_manager->RestoreDefaults();
    // Climbs from the reset row to the menu holding it and on to the item that opened that menu.
    // If either is absent, the defaults are restored but no labels or rows are updated.
    SyMenu* menu = GetOwnerItem() ? GetOwnerItem()->GetParentMenu() : nullptr;
    if (auto* shortcutsItem = KindOf<SyShortcutsMenuItem>(menu ? menu->GetParentItem() : nullptr))
    {
        // Updated directly, not through the text event that an edit sends.
        if (shortcutsItem->GetMenuBar())
            m_manager->UpdateMenuBar(shortcutsItem->GetMenuBar());
        shortcutsItem->RefreshShortcutItems();
    }
    SyModalAlertMenu done(controller, item, _("Done!"), _("Shortcuts have been reset."),
                          _("Shortcuts have been reset."), 0, _("OK"), _("Cancel"), _("Yes"), _("No"), wxT("OK"));
    done.ShowModal();
}
