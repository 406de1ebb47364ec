/*
 * An adapter with empty help counts as no answer, and the search goes on to GetHelp.
 */
#include "selfvoicing/adaptedhelpprovider.h"

#include "selfvoicing/adapter.h"

wxString SyAdaptedHelpProvider::FindHelpText(wxWindow* window)
{
    if (SyAdapter* adapter = FindAdapter(window))
    {
        const wxString text = adapter->GetHelpText();
        if (!text.empty())
            return text;
    }
    return GetHelp(window);
}
