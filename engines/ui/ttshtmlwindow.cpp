#include "engines/ui/ttshtmlwindow.h"

#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxTTSHtmlWindow, wxHtmlWindow);

wxTTSHtmlWindow::wxTTSHtmlWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : wxHtmlWindow(parent, id, pos, size, style, wxT("htmlWindow"))
{
}

void wxTTSHtmlWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    const wxString href = link.GetHref();
    const wxString scheme = href.BeforeFirst(wxT(':'));
    // The whole rest of the address: a port or a colon in the path belongs to it.
    if (href.Contains(wxT(":")) && (scheme == wxT("http") || scheme == wxT("externalhttp")))
        OpenInBrowser(wxT("http:") + href.AfterFirst(wxT(':')));
    else
        wxHtmlWindow::OnLinkClicked(link);
}

void wxTTSHtmlWindow::OpenInBrowser(const wxString& url)
{
    wxLaunchDefaultBrowser(url);
}
