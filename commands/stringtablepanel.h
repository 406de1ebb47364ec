#pragma once

#include <wx/scrolwin.h>

// A scrolled panel registered for creation by name; it has no controls yet, and nothing in the
// program creates it.
class wxStringTablePanel : public wxScrolledWindow
{
public:
    wxStringTablePanel() = default;
    wxStringTablePanel(wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL)
    {
        Create(parent, id, pos, size, style);
    }

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL);

    wxDECLARE_DYNAMIC_CLASS(wxStringTablePanel);
    wxDECLARE_NO_COPY_CLASS(wxStringTablePanel);
};
