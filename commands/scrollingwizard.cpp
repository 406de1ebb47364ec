/*
 * Turns layout adaptation on for one wizard and carries it out, wrapping the content of its pages
 * in scrolled windows before the standard adapter fits the dialog.
 */
#include "commands/scrollingwizard.h"

#include "commands/scrollingdialog.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <set>

wxIMPLEMENT_DYNAMIC_CLASS(wxScrollingWizard, wxWizard);

void wxScrollingWizard::Init()
{
    SetLayoutAdaptationMode(wxDIALOG_ADAPTATION_MODE_ENABLED);
}

bool wxScrollingWizard::DoLayoutAdaptation()
{
    wxWindowList scrolledPages;
    std::set<wxWizardPage*> seen;
    for (wxSizerItem* item : GetPageAreaSizer()->GetChildren())
    {
        wxWindow* window = item->GetWindow();
        // The page area's sizer can also hold spacers and other windows; the cast below is valid
        // for wizard pages alone.
        if (!window || !window->IsKindOf(wxCLASSINFO(wxWizardPage)))
            continue;
        // A chain that comes back on itself ends at the first page seen again.
        for (auto* page = static_cast<wxWizardPage*>(window); page && seen.insert(page).second;
             page = page->GetNext())
        {
            // Each page gets here once: with A leading to B and B back to A, the second insert of
            // A fails and ends the walk.
            if (wxScrolledWindow* scrolled = MakePageScrollable(page))
                scrolledPages.Append(scrolled);
        }
    }
    wxStandardDialogLayoutAdapter::DoFitWithScrolling(this, scrolledPages);
    Layout();
    SetLayoutAdaptationDone(true);
    return true;
}
