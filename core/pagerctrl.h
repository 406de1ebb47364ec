#pragma once

#include <wx/arrstr.h>
#include <wx/bookctrl.h>
#include <wx/control.h>
#include <wx/containr.h>

#include <vector>

class wxHelpEvent;

// A book control without tabs: one named page at a time fills it. Page changes send the
// notebook's page-changing and page-changed events.
class SyPagerCtrl : public wxNavigationEnabled<wxControl>
{
public:
    SyPagerCtrl() { Init(); }
    SyPagerCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = "pagerCtrl")
    {
        Init();
        Create(parent, id, pos, size, style, name);
    }

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = "pagerCtrl");

    virtual size_t GetPageCount() const { return m_pages.size(); }
    // The first page whose text equals the text exactly, or wxNOT_FOUND.
    virtual int FindPageByText(const wxString& text) const;
    virtual int FindPage(const wxWindow* page) const;
    virtual wxWindow* GetPageByText(const wxString& text) const;
    wxWindow* GetPage(size_t index) const { return index < m_pages.size() ? m_pages[index] : nullptr; }
    wxWindow* GetCurrentPage() const { return GetPage(size_t(m_selection)); }
    virtual int GetSelection() const { return m_selection; }

    virtual bool SetPageText(size_t index, const wxString& text);
    virtual wxString GetPageText(size_t index) const;
    virtual void SetPageSize(const wxSize& size);
    virtual wxSize CalcSizeFromPage(const wxSize& pageSize) const;
    // At least the largest minimum size of its pages.
    wxSize GetMinSize() const override;
    // The client area below the separator.
    wxRect GetPageRect() const;

    virtual bool DeletePage(size_t index);
    // Takes the page out without deleting it.
    virtual bool RemovePage(size_t index);
    virtual bool DeleteAllPages();
    virtual bool AddPage(wxWindow* page, const wxString& text, bool select = false, int imageId = -1);
    virtual bool InsertPage(size_t index, wxWindow* page, const wxString& text, bool select = false,
                            int imageId = -1);

    // Both return the previous selection, or wxNOT_FOUND; only SetSelection sends events.
    virtual int SetSelection(size_t index) { return DoSetSelection(index, true); }
    virtual int ChangeSelection(size_t index) { return DoSetSelection(index, false); }

    // There are no tabs to hit.
    virtual int HitTest(const wxPoint& point, long* flags = nullptr) const;

    void SetFitToCurrentPage(bool fit) { m_fitToCurrentPage = fit; }
    bool GetFitToCurrentPage() const { return m_fitToCurrentPage; }
    void ShowSeparator(bool show);
    bool IsSeparatorShown() const { return m_showSeparator; }

protected:
    virtual int DoSetSelection(size_t index, bool sendEvents);
    virtual void UpdateSelectedPage(size_t index) { m_selection = int(index); }
    virtual wxBookCtrlEvent* CreatePageChangingEvent() const;
    virtual void MakeChangedEvent(wxBookCtrlEvent& event);
    virtual wxWindow* DoRemovePage(size_t index);
    wxSize DoGetBestSize() const override;

private:
    int SeparatorHeight() const { return m_showSeparator ? m_separatorHeight : 0; }
    // The current page's size when the control fits it, else the largest of all pages'.
    wxSize LargestPageSize(wxSize (wxWindowBase::*size)() const) const;
    // After a page at index went: keep the same page selected, or pick a neighbour.
    void SelectAfterRemoval(size_t index);

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event) {}
    void OnHelp(wxHelpEvent& event);

    std::vector<wxWindow*> m_pages;
    wxArrayString m_pageTexts;
    int m_selection;
    bool m_fitToCurrentPage;
    bool m_showSeparator;
    int m_separatorHeight;

    wxDECLARE_ABSTRACT_CLASS(SyPagerCtrl);
    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(SyPagerCtrl);
};
