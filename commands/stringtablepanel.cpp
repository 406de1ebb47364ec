/*
 * Creates a scrolled window under the name "panel" and registers its class for creation by name.
 */
#include "commands/stringtablepanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxStringTablePanel, wxScrolledWindow);

bool wxStringTablePanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                const wxSize& size, long style)
{
    return wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
}
