#pragma once

#include <wx/wizard.h>

// A wizard whose pages scroll once it reaches the size of the display's work area: when the
// first page is shown, wxWidgets' wizard gives every page along the chain that has a sizer a
// scrolled window of its own, and this class switches that on for itself alone.
class wxScrollingWizard : public wxWizard
{
public:
    wxScrollingWizard() { Init(); }
    wxScrollingWizard(wxWindow* parent, wxWindowID id = wxID_ANY,
                      const wxString& title = wxString(),
                      const wxBitmapBundle& bitmap = wxBitmapBundle(),
                      const wxPoint& pos = wxDefaultPosition, long style = wxDEFAULT_DIALOG_STYLE)
    {
        Init();
        Create(parent, id, title, bitmap, pos, style);
    }

    void Init();

    // Every page in the page area and along its chain of next pages, each once, scrolls.
    bool DoLayoutAdaptation() override;

    // Fits the bitmap to the page area's height as the placement asks; false without a
    // placement.
    using wxWizard::ResizeBitmap;

    wxDECLARE_DYNAMIC_CLASS(wxScrollingWizard);
    wxDECLARE_NO_COPY_CLASS(wxScrollingWizard);
};
