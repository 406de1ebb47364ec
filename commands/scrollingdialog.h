#pragma once

#include <wx/dialog.h>

class wxScrolledWindow;

// A dialog whose content scrolls once it reaches the size of the display's work area: the
// content moves into a scrolled window and the main buttons stay in a row below it. wxWidgets
// does the rebuilding when the dialog is first shown too large; this class only switches it on
// for itself, since the global switch would rebuild every dialog of the program.
class wxScrollingDialog : public wxDialog
{
public:
    wxScrollingDialog() { Init(); }
    wxScrollingDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE)
    {
        Init();
        Create(parent, id, title, pos, size, style);
    }

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    wxDECLARE_CLASS(wxScrollingDialog);
    wxDECLARE_NO_COPY_CLASS(wxScrollingDialog);
};

// Gives a page of a book or wizard a scrolled window holding its controls and its old sizer;
// null, and nothing changed, when the page has no sizer. wxWidgets 3.2 does this for book
// pages and wizard pages in an order that its own sizer check refuses, so ours does it here.
wxScrolledWindow* MakePageScrollable(wxWindow* page);
