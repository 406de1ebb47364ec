#pragma once

#include <wx/listctrl.h>

class SyMenu;
class SyMenuController;
class SyMenuItem;
class SyVisualSettings;

// Shows one menu, an item a row. Selecting a row tells the controller at once; activating one
// (Enter, Space, double click) is only recorded and carried out at the next idle pass, outside
// the list's own notification, since it may delete the shown menu or run a nested loop.
// The list is virtual: rows are read from the shown menu when drawn, so listing a menu of
// thousands of items costs no more than listing one of ten.
class SyMenuListCtrl : public wxListCtrl
{
public:
    SyMenuListCtrl() { Init(); }
    SyMenuListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxLC_REPORT);

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    virtual void ShowMenu(SyMenu* menu);
    virtual bool RefreshMenuItem(SyMenu* menu, SyMenuItem* item);
    virtual bool FillRow(wxListItem& row, SyMenuItem* item);
    virtual bool SelectItem(SyMenuItem* item);
    virtual SyMenuItem* GetSelectedItem();
    virtual bool ProcessPendingActivation();
    virtual bool ApplyVisualSettings(int flags, SyVisualSettings& visual);

    void SetController(SyMenuController* controller) { m_controller = controller; }
    SyMenuController* GetController() const { return m_controller; }
    SyMenu* GetShownMenu() const { return m_shownMenu; }
    bool HasPendingActivation() const { return m_pendingMenu != nullptr; }

protected:
    wxString OnGetItemText(long row, long column) const override;
    wxItemAttr* OnGetItemAttr(long row) const override;

private:
    // The looks a row can have: normal, bold or italic, each enabled or disabled.
    enum RowFont
    {
        RowFontNormal,
        RowFontBold,
        RowFontItalic,
        RowFontCount
    };
    void BuildRowAttributes();
    wxItemAttr& RowAttributes(const SyMenuItem* item) const;
    SyMenuItem* ItemOfRow(long row) const;

    void OnItemSelected(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnSize(wxSizeEvent& event);
    long FirstSelectedRow() const;

    SyMenuController* m_controller;
    SyMenu* m_shownMenu;
    // The row the controller was last told of; -1 once another menu is shown.
    long m_selectedRow;
    // The activation waiting for the idle pass, with the menu it was asked in.
    SyMenu* m_pendingMenu;
    long m_pendingRow;
    // Fonts and colours of the rows, taken from the visual settings when a menu is listed.
    mutable wxItemAttr m_rowAttributes[RowFontCount][2];

    wxDECLARE_ABSTRACT_CLASS(SyMenuListCtrl);
};
