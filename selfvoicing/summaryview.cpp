/*
 * Shows the summary page in the pager. Activation finds or makes the panel, sets the resource and
 * then shows the window, while deactivation and uninitialization only report success.
 */
#include "selfvoicing/summaryview.h"

#include "core/pagerctrl.h"
#include "core/viewmanager.h"
#include "selfvoicing/summaryviewpanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(SySummaryView, SyView);

bool SySummaryView::Activate(SyViewManager* viewManager, SyResource* resource)
{
    // CreateWindow returns true even without a pager, so its result cannot tell whether there is a
    // panel to show.
    CreateWindow(viewManager);
    SetResource(resource);
    if (GetSummaryPanel())
        ShowWindow(viewManager);
    return true;
}

bool SySummaryView::Deactivate(SyViewManager*)
{
    return true;
}

bool SySummaryView::CreateWindow(SyViewManager* viewManager)
{
    if (m_window)
        return true;
    SyPagerCtrl* pager = viewManager ? viewManager->GetViewPagerCtrl() : nullptr;
    if (!pager)
        return true;
    wxWindow* page = pager->GetPageByText(wxT("Summary"));
    // A page with this title is reused only if it is a SySummaryViewPanel.
    if (!page || !page->IsKindOf(wxCLASSINFO(SySummaryViewPanel)))
    {
        page = new SySummaryViewPanel(pager, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
                                      wxBORDER_NONE | wxTAB_TRAVERSAL);
        pager->AddPage(page, wxT("Summary"), false);
    }
    m_window = page;
    return true;
}

bool SySummaryView::Uninitialize(SyViewManager*)
{
    return true;
}
