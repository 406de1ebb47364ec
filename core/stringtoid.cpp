/*
 * Turns string ids into numeric command ids and remembers each answer in a table, so a string is
 * converted or given a new id only once.
 */
#include "core/stringtoid.h"

#include <wx/window.h>
#include <wx/windowid.h>

#include <unordered_map>

namespace
{
bool IsDecimalNumber(const wxString& s, long* value)
{
    wxString digits = s;
    if (digits.StartsWith(wxT("-")))
        digits = digits.Mid(1);
    if (digits.empty())
        return false;
    // ToLong alone would also take " 5" or "+5"; here those get fresh ids.
    for (wxUniChar c : digits)
        if (c < wxT('0') || c > wxT('9'))
            return false;
    return s.ToLong(value);
}
} // namespace

int SyStringToId(const wxString& stringId)
{
    static std::unordered_map<wxString, int> ids;

    auto found = ids.find(stringId);
    if (found != ids.end())
        return found->second;

    long number = 0;
    int id = IsDecimalNumber(stringId, &number) ? static_cast<int>(number) : wxWindow::NewControlId();
    ids.emplace(stringId, id);
    return id;
}
