#pragma once

#include <wx/propdlg.h>

// A property sheet whose pages scroll once the sheet reaches the size of the display's work
// area: wxWidgets gives each page that has a sizer a scrolled window of its own when the sheet
// is first shown too large, and this class switches that on for itself alone.
class wxScrollingPropertySheetDialog : public wxPropertySheetDialog
{
public:
    wxScrollingPropertySheetDialog() { Init(); }
    wxScrollingPropertySheetDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos = wxDefaultPosition,
                                   const wxSize& size = wxDefaultSize,
                                   long style = wxDEFAULT_DIALOG_STYLE,
                                   const wxString& name = wxT("dialog"))
    {
        Init();
        Create(parent, id, title, pos, size, style, name);
    }

    void Init();

    bool DoLayoutAdaptation() override;

    wxDECLARE_DYNAMIC_CLASS(wxScrollingPropertySheetDialog);
    wxDECLARE_NO_COPY_CLASS(wxScrollingPropertySheetDialog);
};
