/*
 * Switches on wxWidgets' layout adaptation for a dialog class and moves the contents of a page
 * into a scrolled window inside it.
 */
#include "commands/scrollingdialog.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(wxScrollingDialog, wxDialog);

void wxScrollingDialog::Init()
{
    SetLayoutAdaptationMode(wxDIALOG_ADAPTATION_MODE_ENABLED);
}

bool wxScrollingDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
{
    return wxDialog::Create(parent, id, title, pos, size, style, wxT("dialog"));
}

wxScrolledWindow* MakePageScrollable(wxWindow* page)
{
    // A page without a sizer has no layout to move, so it is left untouched and the result is
    // null.
    wxSizer* oldSizer = page->GetSizer();
    if (!oldSizer)
        return nullptr;
    auto* scrolled = new wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxTAB_TRAVERSAL | wxVSCROLL | wxHSCROLL | wxBORDER_NONE,
                                          wxT("panel"));
    auto* newSizer = new wxBoxSizer(wxVERTICAL);
    newSizer->Add(scrolled, 1, wxEXPAND, 0);
    // The false keeps the old sizer alive; it is handed to the scrolled window below.
    page->SetSizer(newSizer, false);
    // The controls move first: a sizer checks that the windows it lays out are its window's.
    wxStandardDialogLayoutAdapter::DoReparentControls(page, scrolled);
    scrolled->SetSizer(oldSizer);
    return scrolled;
}
