/*
 * Describes lists, trees, combo boxes, choices and book controls in words, and announces what is
 * selected or changed in them. The adapters fetch their control anew through SyWindowAs on each
 * call, and a null result gives an empty text or silence. GetContentText has two forms: the brief
 * one stops at the count and the current selection or value, the full one goes through the items.
 * The selection handlers skip the event, drop it if it is not the control's own or names no usable
 * item, and then speak through Say. Only the list box keeps state between events, in
 * m_focusPending, to hold its focus description back.
 */
#include "selfvoicing/listadapters.h"

#include "core/helpprovider.h"
#include "core/menulistctrl.h"
#include "core/speechevent.h"
#include "core/viewmanager.h"
#include "selfvoicing/adapterwords.h"
#include "selfvoicing/choicefocus.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/combobox.h>
#include <wx/listbook.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>

#include <functional>

namespace
{
// " Selection is %d: %s." with the index counted from 0.
void AppendSelectionIndex(wxString& text, int selection, const wxString& item)
{
    // The index is spoken as the control counts it: the third item, "Red", gives "Selection is 2:
    // Red". The announcements of a new selection count from 1 instead.
    text << wxT(" ") << wxString::Format(_("Selection is %d: %s"), selection, item);
    SyAppendFullStop(text);
}

// Every item numbered from 1, the selected ones marked.
void AppendItems(wxString& text, const wxItemContainerImmutable& items,
                 const std::function<bool(unsigned)>& isSelected)
{
    // The spoken number is one more than the index given to isSelected: for the items Red and Blue
    // the numbers are 1 and 2, the indexes 0 and 1.
    for (unsigned i = 0; i < items.GetCount(); ++i)
    {
        text << wxT(" ") << (i + 1) << wxT(". ") << items.GetString(i);
        EndDescriptionSentence(text, wxT(";"));
        if (isSelected(i))
            text << wxT(" ") << _("Selected.");
    }
}

// The item must be below the list's count; the callers check this or loop within it.
wxString CheckMark(const wxCheckListBox& list, unsigned item)
{
    return list.IsChecked(item) ? _("Checked.") : _("Not checked.");
}

// Shared by the combo box and the choice, whose handlers check that the selection names an item.
// It counts from 0 and is spoken from 1, so 0 with "Red" gives "selected item 1, Red".
void SayItemSelected(SyAdapter& adapter, int selection, const wxString& item)
{
    adapter.Say(wxString::Format(_("selected item %d, %s"), selection + 1, item),
                SySpeechFlagClearChannel, SySpeechLevelReading);
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(SyListBoxAdapter, SyAdapter);

SyListBoxAdapter::SyListBoxAdapter() : m_focusPending(false)
{
    // Bound after the base's focus handler, so it runs first.
    Bind(wxEVT_SET_FOCUS, &SyListBoxAdapter::OnFocus, this);
    Bind(wxEVT_LISTBOX, &SyListBoxAdapter::OnListBox, this);
    // Moving through a check list and ticking an item are separate events with separate words.
    Bind(wxEVT_CHECKLISTBOX, &SyListBoxAdapter::OnCheckListBox, this);
}

wxString SyListBoxAdapter::GetTypeName()
{
    // A wxCheckListBox is a wxListBox as well, so the narrower class has to be tested for.
    if (SyWindowAs<wxCheckListBox>(GetWindow()))
        return _("check list box");
    return _("list box");
}

wxString SyListBoxAdapter::GetStateText(bool brief)
{
    return SyWindowAs<wxListBox>(GetWindow()) ? SyListStateText(*this, brief) : wxString();
}

wxString SyListBoxAdapter::GetContentText(bool brief)
{
    wxListBox* list = SyWindowAs<wxListBox>(GetWindow());
    if (!list)
        return wxString();
    wxString text = SyItemCountText(int(list->GetCount()));
    if (brief)
    {
        // GetSelection asserts on a list that allows several selections.
        if (!list->HasMultipleSelection() && list->GetSelection() != wxNOT_FOUND)
            AppendSelectionIndex(text, list->GetSelection(), list->GetString(list->GetSelection()));
        // With several selections allowed, or with nothing selected, the brief text is the count
        // alone.
        return text;
    }
    wxCheckListBox* checkList = SyWindowAs<wxCheckListBox>(GetWindow());
    // AppendItems does not serve here: a check list's mark has to come between the item and
    // "Selected.", as an item can be ticked without being selected and the other way round.
    for (unsigned i = 0; i < list->GetCount(); ++i)
    {
        text << wxT(" ") << (i + 1) << wxT(". ") << list->GetString(i);
        EndDescriptionSentence(text, wxT(";"));
        if (checkList)
            text << wxT(" ") << CheckMark(*checkList, i);
        if (list->IsSelected(int(i)))
            text << wxT(" ") << _("Selected.");
    }
    return text;
}

// While a focus description is pending, a brief request is answered with true and no words; a full
// one is spoken at once. DescribeFocused clears the flag before it calls this, so its own brief
// request gets through.
bool SyListBoxAdapter::Describe(bool withType, bool brief)
{
    // The focus description is spoken once the selection it waits for has come.
    if (m_focusPending && brief)
        return true;
    return SyAdapter::Describe(withType, brief);
}

void SyListBoxAdapter::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    // A second focus event before the queued call has run must not queue another description.
    if (m_focusPending || !SyWindowAs<wxListBox>(GetWindow()))
        return;
    m_focusPending = true;
    // The call waits in the event queue, so the selection GTK makes after the focus event arrives
    // while the flag is still set, and OnListBox drops it.
    CallAfter(&SyListBoxAdapter::DescribeFocused);
}

void SyListBoxAdapter::DescribeFocused()
{
    // Cleared before anything can return: Describe below would hold itself back otherwise, and a
    // flag left set would keep OnFocus and OnListBox silent from then on.
    m_focusPending = false;
    // The window may have gone between the focus event and this queued call.
    if (!GetWindow())
        return;
    SyHelpProvider::DestroyToolTip();
    Describe(true, true);
}

void SyListBoxAdapter::OnListBox(wxCommandEvent& event)
{
    event.Skip();
    wxListBox* list = SyWindowAs<wxListBox>(GetWindow());
    // A selection made while the focus description is pending is not announced by itself, since
    // the description comes after it and reads the list as it then stands.
    if (!SyIsOwnEvent(*this, event) || !list || m_focusPending || event.GetSelection() == wxNOT_FOUND)
        return;
    // A check list's item is named with its mark: moving is how the user finds what to tick.
    if (wxCheckListBox* checkList = SyWindowAs<wxCheckListBox>(list))
    {
        const unsigned item = unsigned(event.GetSelection());
        if (item >= checkList->GetCount())
            return;
        // Row 0, "Red", when ticked gives "selected item 1, Red. Checked."
        Say(SyFormatSentence(_("selected item %d, %s."), int(item) + 1, checkList->GetString(item)) + wxT(" ") +
                CheckMark(*checkList, item),
            SySpeechFlagClearChannel, SySpeechLevelReading);
        return;
    }
    // A plain list box names the number only: index 2 is spoken as "selected item 3".
    Say(wxString::Format(_("selected item %d"), event.GetSelection() + 1),
        SySpeechFlagClearChannel, SySpeechLevelReading);
}

void SyListBoxAdapter::OnCheckListBox(wxCommandEvent& event)
{
    event.Skip();
    wxCheckListBox* checkList = SyWindowAs<wxCheckListBox>(GetWindow());
    // The event's integer is the index of the item whose mark changed. Its sign is tested before
    // it is converted to unsigned for the comparison with the count.
    if (!SyIsOwnEvent(*this, event) || !checkList || event.GetInt() < 0 ||
        unsigned(event.GetInt()) >= checkList->GetCount())
        return;
    const unsigned item = unsigned(event.GetInt());
    // The event carries no mark, so CheckMark asks the list for the state the item has now.
    Say(SyFormatSentence(wxT("%s."), checkList->GetString(item)) + wxT(" ") + CheckMark(*checkList, item),
        SySpeechFlagClearChannel, SySpeechLevelReading);
}

wxIMPLEMENT_DYNAMIC_CLASS(SyListCtrlAdapter, SyAdapter);

SyListCtrlAdapter::SyListCtrlAdapter()
{
    Bind(wxEVT_LIST_ITEM_SELECTED, &SyListCtrlAdapter::OnItemSelected, this);
}

wxString SyListCtrlAdapter::GetTypeName()
{
    return _("list control");
}

wxString SyListCtrlAdapter::GetStateText(bool brief)
{
    return SyWindowAs<wxListCtrl>(GetWindow()) ? SyListStateText(*this, brief) : wxString();
}

wxString SyListCtrlAdapter::GetContentText(bool brief)
{
    wxListCtrl* list = SyWindowAs<wxListCtrl>(GetWindow());
    if (!list)
        return wxString();
    const int count = list->GetItemCount();
    wxString text = SyItemCountText(count);
    // Outside report mode the description ends with the count, in the full form as well.
    if (!list->HasFlag(wxLC_REPORT))
        return text;
    if (brief)
    {
        if (!list->HasFlag(wxLC_SINGLE_SEL))
        {
            // Searching from -1 finds the first selected row, or gives -1 if there is none.
            // Further selected rows are not named in the brief text.
            const long first = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
            if (first != -1 && !list->GetItemText(first).empty())
                AppendSelectionIndex(text, int(first), list->GetItemText(first));
        }
        return text;
    }
    for (int i = 0; i < count; ++i)
    {
        // The number is written even if the row's text is empty, so that the spoken numbers keep
        // matching the rows. Only the first column is read.
        text << wxT(" ") << (i + 1) << wxT(".");
        const wxString item = list->GetItemText(i);
        if (!item.empty())
            text << wxT(" ") << item;
        EndDescriptionSentence(text, wxT(";"));
        // GetItemState returns a set of state bits, of which only the selected one matters here.
        if (list->GetItemState(i, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)
            text << wxT(" ") << _("Selected.");
    }
    return text;
}

void SyListCtrlAdapter::OnItemSelected(wxListEvent& event)
{
    event.Skip();
    if (!SyIsOwnEvent(*this, event) || !SyWindowAs<wxListCtrl>(GetWindow()) || event.GetIndex() == -1)
        return;
    // The menu list's selections are the menu controller's to say; a type-ahead that selects the
    // same row again would otherwise cut its words short with these.
    SyViewManager* viewManager = SyViewManager::Get();
    // Without a view manager there is no menu list to leave out, and the selection is announced.
    if (viewManager && GetWindow() == viewManager->GetMenuListCtrl())
        return;
    // Index 0 is spoken as "selected item 1".
    Say(wxString::Format(_("selected item %d"), int(event.GetIndex()) + 1),
        SySpeechFlagClearChannel, SySpeechLevelReading);
}

wxIMPLEMENT_DYNAMIC_CLASS(SyTreeCtrlAdapter, SyAdapter);

SyTreeCtrlAdapter::SyTreeCtrlAdapter()
{
    Bind(wxEVT_TREE_SEL_CHANGED, &SyTreeCtrlAdapter::OnSelChanged, this);
}

wxString SyTreeCtrlAdapter::GetTypeName()
{
    return _("tree control");
}

wxString SyTreeCtrlAdapter::GetStateText(bool brief)
{
    return SyWindowAs<wxTreeCtrl>(GetWindow()) ? SyListStateText(*this, brief) : wxString();
}

wxString SyTreeCtrlAdapter::GetContentText(bool brief)
{
    wxTreeCtrl* tree = SyWindowAs<wxTreeCtrl>(GetWindow());
    if (!tree)
        return wxString();
    const wxTreeItemId root = tree->GetRootItem();
    // Passing false counts the root's direct children only, so neither deeper levels nor the root
    // itself are included. A tree without a root counts as 0.
    const size_t count = root.IsOk() ? tree->GetChildrenCount(root, false) : 0;
    wxString text;
    if (count == 0)
        text = _("There are no items.");
    else if (count == 1)
        text = _("There is 1 top-level item.");
    else
        text = wxString::Format(_("There are %d top-level items."), int(count));
    if (brief)
    {
        // GetSelection asserts on a tree that allows several selections.
        const wxTreeItemId current =
            tree->HasFlag(wxTR_MULTIPLE) ? tree->GetFocusedItem() : tree->GetSelection();
        // In a tree that allows several selections the focused item stands for the selection.
        // Without a current item, or if it has no text, the brief description is the count alone.
        if (current.IsOk() && !tree->GetItemText(current).empty())
        {
            text << wxT(" ") << wxString::Format(_("Selection is %s"), tree->GetItemText(current));
            SyAppendFullStop(text);
        }
        return text;
    }
    // An empty tree has no root to walk from, so the text ends with "There are no items."
    if (!root.IsOk())
        return text;
    text << wxT(" ") << _("Top level items are:") << wxT(" ");
    wxTreeItemIdValue cookie;
    // The cookie holds the place in the walk and has to go from GetFirstChild to each GetNextChild
    // unchanged by other code. An id that is not valid ends the loop. Children are not numbered
    // here, and their own children are not listed.
    for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk();
         child = tree->GetNextChild(root, cookie))
    {
        const wxString item = tree->GetItemText(child);
        if (!item.empty())
            text << wxT(" ") << item;
        EndDescriptionSentence(text, wxT(";"));
        if (tree->IsSelected(child))
            text << wxT(" ") << _("Selected.");
    }
    return text;
}

void SyTreeCtrlAdapter::OnSelChanged(wxTreeEvent& event)
{
    event.Skip();
    wxTreeCtrl* tree = SyWindowAs<wxTreeCtrl>(GetWindow());
    // The selection can change to nothing, in which case the event has no item to name.
    if (!SyIsOwnEvent(*this, event) || !tree || !event.GetItem().IsOk())
        return;
    const wxString item = tree->GetItemText(event.GetItem());
    if (item.empty())
        return;
    Say(SyFormatSentence(_("selected item %s."), item), SySpeechFlagClearChannel,
        SySpeechLevelReading);
}

wxIMPLEMENT_DYNAMIC_CLASS(SyComboBoxAdapter, SyAdapter);

SyComboBoxAdapter::SyComboBoxAdapter()
{
    // Picking an item from the list and a change of the text arrive as different events, and each
    // has its own wording.
    Bind(wxEVT_COMBOBOX, &SyComboBoxAdapter::OnComboBox, this);
    Bind(wxEVT_TEXT, &SyComboBoxAdapter::OnText, this);
}

wxString SyComboBoxAdapter::GetTypeName()
{
    return _("combobox");
}

wxString SyComboBoxAdapter::GetStateText(bool brief)
{
    return SyWindowAs<wxComboBox>(GetWindow()) ? SyListStateText(*this, brief) : wxString();
}

wxString SyComboBoxAdapter::GetContentText(bool brief)
{
    wxComboBox* combo = SyWindowAs<wxComboBox>(GetWindow());
    if (!combo)
        return wxString();
    wxString text = SyItemCountText(int(combo->GetCount()));
    if (brief)
    {
        // The brief form gives the value and not the selection, because typed text need not match
        // an item in the list.
        const wxString value = combo->GetValue();
        if (value.empty())
            text << wxT(" ") << _("There is no value.");
        else
        {
            text << wxT(" ") << wxString::Format(_("The current value is %s"), value);
            SyAppendFullStop(text);
        }
        return text;
    }
    const int selection = combo->GetSelection();
    // If no item is selected the selection is wxNOT_FOUND, which is -1. No index from 0 upwards
    // equals it, so nothing is marked.
    AppendItems(text, *combo, [selection](unsigned i) { return int(i) == selection; });
    return text;
}

void SyComboBoxAdapter::OnComboBox(wxCommandEvent& event)
{
    event.Skip();
    wxComboBox* combo = SyWindowAs<wxComboBox>(GetWindow());
    // GetString needs an index within the list, so both ends of the range are checked before it is
    // used.
    if (!SyIsOwnEvent(*this, event) || !combo || event.GetSelection() == wxNOT_FOUND ||
        event.GetSelection() >= int(combo->GetCount()))
        return;
    SayItemSelected(*this, event.GetSelection(), combo->GetString(event.GetSelection()));
}

bool SyComboBoxAdapter::UpdateAppearance(int flags)
{
    // This runs at every appearance update and not just the first, so the call must bear being
    // repeated for the same window. The base's update follows in any case.
    if (SyWindowAs<wxComboBox>(GetWindow()))
        SyKeepComboFocusInEntry(GetWindow());
    return SyAdapter::UpdateAppearance(flags);
}

void SyComboBoxAdapter::OnText(wxCommandEvent& event)
{
    event.Skip();
    wxComboBox* combo = SyWindowAs<wxComboBox>(GetWindow());
    // A box the program refills while the user is elsewhere (a file type's commands) changes
    // nothing the user did.
    if (!SyIsOwnEvent(*this, event) || !combo || wxWindow::FindFocus() != combo)
        return;
    // The whole value is spoken after every change: typing "a" and then "b" gives "changed value
    // a" and "changed value ab".
    Say(wxString::Format(_("changed value %s"), combo->GetValue()), SySpeechFlagClearChannel,
        SySpeechLevelReading);
}

wxIMPLEMENT_DYNAMIC_CLASS(SyChoiceAdapter, SyAdapter);

SyChoiceAdapter::SyChoiceAdapter()
{
    Bind(wxEVT_CHOICE, &SyChoiceAdapter::OnChoice, this);
}

wxString SyChoiceAdapter::GetTypeName()
{
    return _("choice");
}

wxString SyChoiceAdapter::GetStateText(bool brief)
{
    return SyWindowAs<wxChoice>(GetWindow()) ? SyListStateText(*this, brief) : wxString();
}

wxString SyChoiceAdapter::GetContentText(bool brief)
{
    wxChoice* choice = SyWindowAs<wxChoice>(GetWindow());
    if (!choice)
        return wxString();
    wxString text = SyItemCountText(int(choice->GetCount()));
    // Read once for both forms. With wxNOT_FOUND the brief text stays at the count, and the full
    // list marks no item.
    const int selection = choice->GetSelection();
    if (brief)
    {
        if (selection != wxNOT_FOUND)
            AppendSelectionIndex(text, selection, choice->GetString(selection));
        return text;
    }
    AppendItems(text, *choice, [selection](unsigned i) { return int(i) == selection; });
    return text;
}

bool SyChoiceAdapter::UpdateAppearance(int flags)
{
    // Called again at every appearance update, before the base's own, so connecting must bear
    // repetition.
    if (SyWindowAs<wxChoice>(GetWindow()))
        SyConnectChoiceFocus(GetWindow());
    return SyAdapter::UpdateAppearance(flags);
}

void SyChoiceAdapter::OnChoice(wxCommandEvent& event)
{
    event.Skip();
    wxChoice* choice = SyWindowAs<wxChoice>(GetWindow());
    // An event without a selection, or with one past the end of the list, is dropped before
    // GetString is asked for it.
    if (!SyIsOwnEvent(*this, event) || !choice || event.GetSelection() == wxNOT_FOUND ||
        event.GetSelection() >= int(choice->GetCount()))
        return;
    SayItemSelected(*this, event.GetSelection(), choice->GetString(event.GetSelection()));
}

wxIMPLEMENT_DYNAMIC_CLASS(SyNotebookAdapter, SyAdapter);

SyNotebookAdapter::SyNotebookAdapter()
{
    // Each kind of book control sends an event type of its own. All four carry a wxBookCtrlEvent,
    // so a single handler serves them.
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &SyNotebookAdapter::OnPageChanged, this);
    Bind(wxEVT_CHOICEBOOK_PAGE_CHANGED, &SyNotebookAdapter::OnPageChanged, this);
    Bind(wxEVT_LISTBOOK_PAGE_CHANGED, &SyNotebookAdapter::OnPageChanged, this);
    Bind(wxEVT_TREEBOOK_PAGE_CHANGED, &SyNotebookAdapter::OnPageChanged, this);
}

wxString SyNotebookAdapter::GetTypeName()
{
    return _("tab control");
}

wxString SyNotebookAdapter::GetStateText(bool brief)
{
    return SyWindowAs<wxNotebook>(GetWindow()) ? SyListStateText(*this, brief) : wxString();
}

wxString SyNotebookAdapter::GetContentText(bool brief)
{
    // The common base class is enough to read pages and their titles, so this works for any of the
    // book kinds.
    wxBookCtrlBase* book = SyWindowAs<wxBookCtrlBase>(GetWindow());
    if (!book)
        return wxString();
    wxString text;
    if (!brief)
    {
        text << _("These are the tabs:") << wxT(" ");
        // The tabs are listed without numbers or marks; the sentence about the current tab follows
        // them.
        for (size_t i = 0; i < book->GetPageCount(); ++i)
        {
            text << wxT(" ") << book->GetPageText(i);
            EndDescriptionSentence(text);
        }
    }
    // Spoken in both forms, counted from 1: selection 0 on the page "General" gives "The current
    // tab is 1, General." With no page selected the brief text is empty.
    const int selection = book->GetSelection();
    if (selection != wxNOT_FOUND)
        text << SyFormatSentence(_(" The current tab is %d, %s."), selection + 1,
                                 book->GetPageText(size_t(selection)));
    return text;
}

void SyNotebookAdapter::OnPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    wxBookCtrlBase* book = SyWindowAs<wxBookCtrlBase>(GetWindow());
    const int selection = event.GetSelection();
    if (!SyIsOwnEvent(*this, event) || !book || selection == wxNOT_FOUND ||
        selection >= int(book->GetPageCount()))
        return;
    const wxString page = book->GetPageText(size_t(selection));
    // A page without a title would leave the sentence without its object, so nothing is said.
    if (page.empty())
        return;
    Say(SyFormatSentence(_("changed page to %s."), page), SySpeechFlagClearChannel,
        SySpeechLevelReading);
}
