/*
 * Turns layout adaptation on for one property sheet and carries it out. DoLayoutAdaptation gathers
 * one scrolled window per book page and hands the list to the standard adapter, which fits the
 * dialog around them.
 */
#include "commands/scrollingpropertysheet.h"

#include "commands/scrollingdialog.h"

#include <wx/bookctrl.h>
#include <wx/scrolwin.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxScrollingPropertySheetDialog, wxPropertySheetDialog);

void wxScrollingPropertySheetDialog::Init()
{
    SetLayoutAdaptationMode(wxDIALOG_ADAPTATION_MODE_ENABLED);
}

bool wxScrollingPropertySheetDialog::DoLayoutAdaptation()
{
    wxWindowList scrolledPages;
    if (wxBookCtrlBase* book = GetBookCtrl())
    {
        for (size_t i = 0; i < book->GetPageCount(); ++i)
        {
            wxWindow* page = book->GetPage(i);
            // A page that is itself a scrolled window is passed on as it is, since wrapping it
            // would nest one scroller in another.
            if (page->IsKindOf(wxCLASSINFO(wxScrolledWindow)))
                scrolledPages.Append(page);
            else if (wxScrolledWindow* scrolled = MakePageScrollable(page))
                scrolledPages.Append(scrolled);
        }
    }
    wxStandardDialogLayoutAdapter::DoFitWithScrolling(this, scrolledPages);
    SetLayoutAdaptationDone(true);
    return true;
}
