/*
 * Shows one of several child windows at a time, like a notebook without tabs, with an optional
 * separator line above the page. Pages and their texts sit in two parallel arrays, and m_selection
 * is an index into them that inserting and removing must keep on the same page. User-visible
 * changes of page go through DoSetSelection(), which asks permission, swaps the windows and
 * reports the change with notebook events. Sizes are worked out from the pages plus the separator,
 * and GetPageRect() places each page below it.
 */
#include "core/pagerctrl.h"

#include <wx/dcclient.h>
#include <wx/event.h>
#include <wx/notebook.h>
#include <wx/settings.h>

#include <algorithm>
#include <memory>

wxIMPLEMENT_ABSTRACT_CLASS(SyPagerCtrl, wxControl);

wxBEGIN_EVENT_TABLE(SyPagerCtrl, wxControl)
    EVT_SIZE(SyPagerCtrl::OnSize)
    EVT_PAINT(SyPagerCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(SyPagerCtrl::OnEraseBackground)
    EVT_HELP(wxID_ANY, SyPagerCtrl::OnHelp)
wxEND_EVENT_TABLE()

void SyPagerCtrl::Init()
{
    m_selection = wxNOT_FOUND;
    m_fitToCurrentPage = false;
    m_showSeparator = false;
    // Matches the two one-pixel lines that OnPaint() draws at y 0 and 1; change them together.
    m_separatorHeight = 2;
}

bool SyPagerCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style, const wxString& name)
{
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return true;
}

int SyPagerCtrl::FindPageByText(const wxString& text) const
{
    // The match is exact, case included, and with duplicate texts the lowest index wins.
    for (size_t i = 0; i < m_pageTexts.size(); ++i)
    {
        if (m_pageTexts[i] == text)
            return int(i);
    }
    return wxNOT_FOUND;
}

int SyPagerCtrl::FindPage(const wxWindow* page) const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? wxNOT_FOUND : int(it - m_pages.begin());
}

wxWindow* SyPagerCtrl::GetPageByText(const wxString& text) const
{
    const int index = FindPageByText(text);
    return index == wxNOT_FOUND ? nullptr : m_pages[index];
}

bool SyPagerCtrl::SetPageText(size_t index, const wxString& text)
{
    wxCHECK_MSG(index < m_pageTexts.size(), false, "no such page");
    m_pageTexts[index] = text;
    return true;
}

wxString SyPagerCtrl::GetPageText(size_t index) const
{
    wxCHECK_MSG(index < m_pageTexts.size(), wxString(), "no such page");
    return m_pageTexts[index];
}

wxRect SyPagerCtrl::GetPageRect() const
{
    const wxSize client = GetClientSize();
    // With a separator height of 2, a client area of 200 by 150 gives a page of 200 by 148 at y 2.
    // A client area lower than the separator gives height 0, not a negative one.
    const int top = SeparatorHeight();
    return wxRect(0, top, client.x, std::max(0, client.y - top));
}

wxSize SyPagerCtrl::CalcSizeFromPage(const wxSize& pageSize) const
{
    return wxSize(pageSize.x, pageSize.y + SeparatorHeight());
}

void SyPagerCtrl::SetPageSize(const wxSize& size)
{
    SetClientSize(CalcSizeFromPage(size));
}

void SyPagerCtrl::ShowSeparator(bool show)
{
    m_showSeparator = show;
    // The separator counts in the best size and moves the top of the page area, so the cached size
    // is dropped and the pages are placed again.
    InvalidateBestSize();
    for (wxWindow* page : m_pages)
        page->SetSize(GetPageRect(), wxSIZE_FORCE);
    Refresh();
}

bool SyPagerCtrl::InsertPage(size_t index, wxWindow* page, const wxString& text, bool select,
                             int imageId)
{
    if (!page || index > m_pages.size())
        return false;
    // An index equal to the page count appends. Both arrays must change together, as one index
    // serves for both.
    m_pages.insert(m_pages.begin() + index, page);
    m_pageTexts.Insert(text, index);
    page->SetSize(GetPageRect(), wxSIZE_FORCE);

    // The selected page keeps its selection when pages go in before it.
    if (m_selection != wxNOT_FOUND && size_t(m_selection) >= index)
        ++m_selection;
    // The selection has already been shifted, so it still names the old page: with B selected in
    // A, B, C, inserting at 0 moves it from 1 to 2. Without select the new page stays hidden, even
    // when it is the only one.
    if (select)
    {
        // The new page replaces the shown one, quietly.
        if (m_selection != wxNOT_FOUND)
            m_pages[m_selection]->Hide();
        page->Show();
        UpdateSelectedPage(index);
    }
    else
        page->Hide();
    InvalidateBestSize();
    return true;
}

bool SyPagerCtrl::AddPage(wxWindow* page, const wxString& text, bool select, int imageId)
{
    InvalidateBestSize();
    return InsertPage(m_pages.size(), page, text, select, imageId);
}

wxWindow* SyPagerCtrl::DoRemovePage(size_t index)
{
    if (index >= m_pages.size())
        return nullptr;
    // The window is handed back alive: DeletePage() deletes it, RemovePage() leaves it to the
    // caller. The arrays are shortened before a new selection is made, since that selection is an
    // index into what remains.
    wxWindow* page = m_pages[index];
    m_pages.erase(m_pages.begin() + index);
    m_pageTexts.RemoveAt(index);
    InvalidateBestSize();
    SelectAfterRemoval(index);
    return page;
}

void SyPagerCtrl::SelectAfterRemoval(size_t index)
{
    // With C selected in A, B, C, D (index 2), removing D changes nothing, removing A makes the
    // index 1, still C, and removing C selects B.
    if (m_selection == wxNOT_FOUND || size_t(m_selection) < index)
        return;
    if (size_t(m_selection) > index)
    {
        --m_selection;
        return;
    }
    // The selected page went: its neighbour before it (or the new first page) takes over.
    m_selection = wxNOT_FOUND;
    // The selection had to be cleared first: DoSetSelection() would hide whatever page now has the
    // old index, or, when the first page went, take 0 as already selected and show nothing.
    if (!m_pages.empty())
        SetSelection(index > 0 ? index - 1 : 0);
}

bool SyPagerCtrl::RemovePage(size_t index)
{
    InvalidateBestSize();
    return DoRemovePage(index) != nullptr;
}

bool SyPagerCtrl::DeletePage(size_t index)
{
    wxWindow* page = DoRemovePage(index);
    if (!page)
        return false;
    delete page;
    return true;
}

bool SyPagerCtrl::DeleteAllPages()
{
    InvalidateBestSize();
    std::vector<wxWindow*> pages;
    // The arrays are emptied before the windows are deleted, so a handler that runs during a
    // deletion finds no page or selection to follow.
    pages.swap(m_pages);
    m_pageTexts.clear();
    m_selection = wxNOT_FOUND;
    for (wxWindow* page : pages)
        delete page;
    return true;
}

int SyPagerCtrl::HitTest(const wxPoint& point, long* flags) const
{
    // There are no tabs to hit, so every point is nowhere. The flags pointer may be null.
    if (flags)
        *flags = wxBK_HITTEST_NOWHERE;
    return wxNOT_FOUND;
}

wxBookCtrlEvent* SyPagerCtrl::CreatePageChangingEvent() const
{
    return new wxBookCtrlEvent(wxEVT_NOTEBOOK_PAGE_CHANGING, GetId());
}

void SyPagerCtrl::MakeChangedEvent(wxBookCtrlEvent& event)
{
    event.SetEventType(wxEVT_NOTEBOOK_PAGE_CHANGED);
}

int SyPagerCtrl::DoSetSelection(size_t index, bool sendEvents)
{
    if (index >= m_pages.size())
        return wxNOT_FOUND;
    const int old = m_selection;
    if (int(index) == old)
        return old;

    // One event object serves both notifications; MakeChangedEvent() only switches its type, so
    // the old and new selection carry over.
    std::unique_ptr<wxBookCtrlEvent> event(CreatePageChangingEvent());
    if (sendEvents)
    {
        event->SetSelection(int(index));
        event->SetOldSelection(old);
        event->SetEventObject(this);
        // A veto comes before anything has changed, so returning the old selection is enough. An
        // event that nobody handles counts as consent.
        if (GetEventHandler()->ProcessEvent(*event) && !event->IsAllowed())
            return old;
    }

    // The new page takes the focus from the old one, or when nothing has it; a control outside
    // the pager keeps it, since a focus that went to the page and came back would be spoken twice.
    wxWindow* focus = FindFocus();
    // Decided before the old page is hidden, because hiding a window can move the focus.
    const bool takeFocus = !focus || IsDescendant(focus);
    if (old != wxNOT_FOUND)
        m_pages[old]->Hide();
    wxWindow* page = m_pages[index];
    page->SetSize(GetPageRect(), wxSIZE_FORCE);
    page->Show();
    if (takeFocus)
        page->SetFocus();
    // Comes before the changed event, so its handlers already see the new selection.
    UpdateSelectedPage(index);

    if (sendEvents)
    {
        MakeChangedEvent(*event);
        GetEventHandler()->ProcessEvent(*event);
    }
    return old;
}

wxSize SyPagerCtrl::LargestPageSize(wxSize (wxWindowBase::*size)() const) const
{
    // The argument picks the measure, best or minimum size. Width and height are maximised
    // separately: pages of 100 by 50 and 80 by 90 give 100 by 90.
    if (m_fitToCurrentPage && m_selection != wxNOT_FOUND)
        return (m_pages[m_selection]->*size)();
    wxSize largest;
    for (const wxWindow* page : m_pages)
        largest.IncTo((page->*size)());
    return largest;
}

wxSize SyPagerCtrl::DoGetBestSize() const
{
    const wxSize best = CalcSizeFromPage(LargestPageSize(&wxWindowBase::GetBestSize));
    // The cached value stands until InvalidateBestSize(), which is why inserting, removing and the
    // separator switch call it.
    CacheBestSize(best);
    return best;
}

wxSize SyPagerCtrl::GetMinSize() const
{
    // Any page may be shown, so the control needs room for the largest page minimum, as it
    // does for the largest best size.
    const wxSize pages = LargestPageSize(&wxWindowBase::GetMinSize);
    // The separator is added only when a page has a minimum; otherwise the control's own minimum
    // stands. A page minimum of 100 by 90 with a separator height of 2 asks for at least 100 by
    // 92.
    wxSize minimum = wxControl::GetMinSize();
    if (pages.x > 0 || pages.y > 0)
        minimum.IncTo(CalcSizeFromPage(pages));
    return minimum;
}

void SyPagerCtrl::OnSize(wxSizeEvent& event)
{
    if (GetAutoLayout())
        Layout();
    // Hidden pages are resized too, so they keep to the current page area.
    for (wxWindow* page : m_pages)
        page->SetSize(GetPageRect(), wxSIZE_FORCE);
}

void SyPagerCtrl::OnPaint(wxPaintEvent& event)
{
    // The paint DC must be created even when nothing is drawn, since wxWidgets requires one in
    // every paint handler.
    wxPaintDC dc(this);
    if (!m_showSeparator)
        return;
    const int width = GetClientSize().x;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(0, 0, width, 0);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW)));
    dc.DrawLine(0, 1, width, 1);
}

void SyPagerCtrl::OnHelp(wxHelpEvent& event)
{
    wxObject* object = event.GetEventObject();
    wxWindow* source = object && object->IsKindOf(wxCLASSINFO(wxWindow))
                           ? static_cast<wxWindow*>(object)
                           : nullptr;
    // Climbs from the window that raised the event to the pager itself or its direct child; a
    // window outside the pager ends as null.
    while (source && source != this && source->GetParent() != this)
        source = source->GetParent();
    // Help from outside the pager, or from a page (it already travels through the page).
    if (!source || (source != this && FindPage(source) != wxNOT_FOUND))
    {
        event.Skip();
        return;
    }

    wxWindow* page = nullptr;
    if (event.GetOrigin() == wxHelpEvent::Origin_HelpButton)
        page = GetPage(size_t(HitTest(ScreenToClient(event.GetPosition()))));
    else
        page = GetCurrentPage();

    if (page)
    {
        // With the page as its source, an event that climbs back here is skipped by the FindPage()
        // test above instead of being sent to the page again.
        event.SetEventObject(page);
        if (page->GetEventHandler()->ProcessEvent(event))
            return;
    }
    event.Skip();
}
