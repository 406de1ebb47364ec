/*
 * Lists a menu in a virtual list control and turns the list's events into calls to the menu
 * controller. ShowMenu() sets the row count and the starting selection; text and looks are then
 * fetched through ItemOfRow(), which maps a row to the menu item of the same index. A selection
 * comes back through OnItemSelected(), which stores it in the menu and tells the controller. An
 * activation takes two steps: OnItemActivated() notes menu and row, and ProcessPendingActivation()
 * later hands the item over. Without a controller, selections and activations have no effect.
 */
#include "core/menulistctrl.h"

#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/menuitem.h"
#include "core/viewmanager.h"
#include "core/visualsettings.h"

#include <wx/intl.h>
#include <wx/settings.h>

wxIMPLEMENT_ABSTRACT_CLASS(SyMenuListCtrl, wxListCtrl);

SyMenuListCtrl::SyMenuListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

void SyMenuListCtrl::Init()
{
    m_controller = nullptr;
    m_shownMenu = nullptr;
    m_selectedRow = -1;
    m_pendingMenu = nullptr;
    m_pendingRow = -1;
}

bool SyMenuListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxListCtrl::Create(parent, id, pos, size, style | wxLC_VIRTUAL, wxDefaultValidator, wxT("listCtrl")))
        return false;
    InsertColumn(0, _("Title"));
    BuildRowAttributes();
    // Bound after the window is created, because GetId() gives the final id only then when
    // wxID_ANY was asked for.
    Bind(wxEVT_LIST_ITEM_SELECTED, &SyMenuListCtrl::OnItemSelected, this, GetId());
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &SyMenuListCtrl::OnItemActivated, this, GetId());
    Bind(wxEVT_SIZE, &SyMenuListCtrl::OnSize, this);
    return true;
}

void SyMenuListCtrl::ShowMenu(SyMenu* menu)
{
    // Drops the old menu's selection too, so selecting the new menu's row always tells the
    // controller, even when it is the row selected before.
    DeleteAllItems();
    // Both fields must be set before the row is selected below: that raises the event handled by
    // OnItemSelected(), which reads them.
    m_shownMenu = menu;
    m_selectedRow = -1;
    BuildRowAttributes();
    const long count = menu ? static_cast<long>(menu->GetCount()) : 0;
    SetItemCount(count);
    Refresh();
    // An empty menu leaves no row selected, and the controller hears of no selection.
    if (count == 0)
        return;
    // Returns to the row the menu remembers. A remembered 7 in a menu that now has 5 items falls
    // back to row 0, as does -1.
    long selection = menu->GetSelection();
    if (selection < 0 || selection >= count)
        selection = 0;
    SetItemState(selection, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(selection);
}

bool SyMenuListCtrl::RefreshMenuItem(SyMenu* menu, SyMenuItem* item)
{
    if (!menu || !item || menu != m_shownMenu)
        return false;
    // GetIndexInMenu() gives 0 for an item without a menu, which would redraw the first row for a
    // stranger; hence the test of the parent menu.
    int index = item->GetParentMenu() == menu ? item->GetIndexInMenu() : -1;
    if (index < 0 || index >= GetItemCount())
        return false;
    // The row reads its label and looks from the item when it is drawn again.
    RefreshItem(index);
    return true;
}

bool SyMenuListCtrl::FillRow(wxListItem& row, SyMenuItem* item)
{
    // The item must not be null, and the caller must have set the row's id, which is copied into
    // its data.
    const wxItemAttr& looks = RowAttributes(item);
    row.SetText(item->GetLabel());
    row.SetData(row.GetId());
    row.SetColumn(0);
    row.SetFont(looks.GetFont());
    row.SetTextColour(looks.GetTextColour());
    row.SetBackgroundColour(looks.GetBackgroundColour());
    return true;
}

void SyMenuListCtrl::BuildRowAttributes()
{
    SyViewManager* viewManager = m_controller ? m_controller->GetViewManager() : nullptr;
    SyVisualSettings* visual = viewManager ? &viewManager->GetVisualSettings() : nullptr;

    wxFont base = GetFont().IsOk() ? GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // A size of zero or less keeps the base font's own size.
    const int size = visual ? visual->GetTextSize() : base.GetPointSize();
    if (size > 0)
        base.SetPointSize(size);
    wxFont fonts[RowFontCount] = {base, base, base};
    fonts[RowFontBold].SetWeight(wxFONTWEIGHT_BOLD);
    fonts[RowFontItalic].SetStyle(wxFONTSTYLE_ITALIC);

    const wxColour text = visual ? visual->GetTextColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const wxColour window = visual ? visual->GetWindowColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour disabledText =
        visual ? visual->GetDisabledTextColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const wxColour disabledBack =
        visual ? visual->GetDisabledBackgroundColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);

    // Both colours are always set, so a re-enabled row loses the disabled row's colours.
    for (int font = 0; font < RowFontCount; ++font)
    {
        m_rowAttributes[font][1] = wxItemAttr(text, window, fonts[font]);
        m_rowAttributes[font][0] = wxItemAttr(disabledText, disabledBack, fonts[font]);
    }
}

wxItemAttr& SyMenuListCtrl::RowAttributes(const SyMenuItem* item) const
{
    // Picks font first, then state. Style 0x03 has both bits and gives bold; if that item is
    // disabled, the result is m_rowAttributes[RowFontBold][0]. The reference is to a member, so
    // OnGetItemAttr() can hand out its address.
    const int style = item->GetStyle();
    const int font = style & SyMenuStyleBold ? RowFontBold : style & SyMenuStyleItalic ? RowFontItalic : RowFontNormal;
    return m_rowAttributes[font][item->IsEnabled() ? 1 : 0];
}

SyMenuItem* SyMenuListCtrl::ItemOfRow(long row) const
{
    // Covers the -1 that FirstSelectedRow() gives when nothing is selected, and rows past the end
    // of a menu that has shrunk since it was listed.
    if (!m_shownMenu || row < 0 || row >= static_cast<long>(m_shownMenu->GetCount()))
        return nullptr;
    return m_shownMenu->GetItem(static_cast<size_t>(row));
}

wxString SyMenuListCtrl::OnGetItemText(long row, long) const
{
    const SyMenuItem* item = ItemOfRow(row);
    return item ? item->GetLabel() : wxString();
}

wxItemAttr* SyMenuListCtrl::OnGetItemAttr(long row) const
{
    const SyMenuItem* item = ItemOfRow(row);
    return item ? &RowAttributes(item) : nullptr;
}

bool SyMenuListCtrl::SelectItem(SyMenuItem* item)
{
    if (!m_shownMenu || !item || item->GetParentMenu() != m_shownMenu)
        return true;
    // The other rows are cleared before the new one is set, because OnItemSelected() asks for the
    // first selected row. Going from row 2 to row 5 with row 2 still selected would report row 2.
    const long index = item->GetIndexInMenu();
    for (long row = FirstSelectedRow(); row >= 0; row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (row != index)
            SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (index >= 0 && index < GetItemCount())
    {
        SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        EnsureVisible(index);
    }
    return true;
}

long SyMenuListCtrl::FirstSelectedRow() const
{
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

SyMenuItem* SyMenuListCtrl::GetSelectedItem()
{
    return ItemOfRow(FirstSelectedRow());
}

bool SyMenuListCtrl::ProcessPendingActivation()
{
    // The request is taken out of the fields before it is carried out: an activation may run a
    // nested loop, whose idle pass would otherwise activate the same row again. The menu is
    // compared with the shown one before it is used, since it may have been deleted meanwhile.
    SyMenu* menu = m_pendingMenu;
    const long row = m_pendingRow;
    m_pendingMenu = nullptr;
    m_pendingRow = -1;

    // Only a request made in the menu still shown counts: Escape before the idle pass must not
    // activate a row of another menu.
    if (!menu || !m_controller || menu != m_shownMenu || row < 0 || row >= static_cast<long>(menu->GetCount()))
        return true;
    SyMenuItem* item = menu->GetItem(static_cast<size_t>(row));
    if (item->IsEnabled())
        m_controller->ActivateItem(item);
    return true;
}

bool SyMenuListCtrl::ApplyVisualSettings(int flags, SyVisualSettings& visual)
{
    // Changes the control's own colours only; the rows take theirs from m_rowAttributes, which
    // ShowMenu() builds anew.
    if (flags & SyAppearanceWindowColour)
        SetBackgroundColour(visual.GetWindowColour());
    if (flags & SyAppearanceTextColour)
        SetForegroundColour(visual.GetTextColour());
    return true;
}

void SyMenuListCtrl::OnItemSelected(wxListEvent& event)
{
    if (!m_controller || !m_shownMenu)
        return;
    const long row = FirstSelectedRow();
    if (row < 0 || row >= static_cast<long>(m_shownMenu->GetCount()))
        return;
    // The list's type-ahead clears the selection and selects the row again for each further
    // letter that matches it: saying it again would only restart the words.
    if (row == m_selectedRow)
        return;
    // Recorded before the controller is told, so a repeated event for this row during that call
    // returns early. The menu keeps the row as well, for ShowMenu() to come back to.
    m_selectedRow = row;
    m_shownMenu->SetSelection(static_cast<int>(row));
    m_controller->SelectionChanged(m_shownMenu->GetItem(static_cast<size_t>(row)));
}

void SyMenuListCtrl::OnItemActivated(wxListEvent& event)
{
    // A second activation before the idle pass replaces the first, so one item at most is
    // activated. With nothing selected the row is -1 and the request is dropped later.
    m_pendingMenu = m_shownMenu;
    m_pendingRow = FirstSelectedRow();
}

void SyMenuListCtrl::OnSize(wxSizeEvent& event)
{
    // The single column follows the client width less 4 pixels: 300 gives 296. Skipping the event
    // lets the list do its own sizing too.
    if (GetColumnCount() > 0)
        SetColumnWidth(0, GetClientSize().GetWidth() - 4);
    event.Skip();
}
