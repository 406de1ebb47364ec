#pragma once

#include <wx/html/htmlwin.h>

// An HTML pane whose web links open in the default browser; other links load in the pane.
class wxTTSHtmlWindow : public wxHtmlWindow
{
    wxDECLARE_DYNAMIC_CLASS(wxTTSHtmlWindow);

public:
    wxTTSHtmlWindow() = default;
    wxTTSHtmlWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxHW_SCROLLBAR_AUTO);

    // "http:" and "externalhttp:" addresses go to the browser, as "http:" addresses.
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

protected:
    virtual void OpenInBrowser(const wxString& url);
};
