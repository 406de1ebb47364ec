/*
 * Finds windows by class or by screen position, and runs a folder chooser that fills a text
 * control. The position search takes the top-level windows from the end of the toolkit's list and
 * hands each to a recursive helper, which tries a window's descendants before the window itself.
 * The first match ends the whole search, so the order of the walk decides which of two overlapping
 * windows is returned.
 */
#include "core/windowutils.h"

#include "core/filedialogs.h"

#include <wx/intl.h>
#include <wx/mdi.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace
{
wxWindow* FindInWindow(wxWindow* window, const wxPoint& point, bool includeHidden, int depth)
{
    bool visible = window->IsShown();
    // Class tests by IsKindOf before any cast: wxDynamicCast downcasts first, which the
    // sanitizers rightly reject for windows of other classes.
    if (window->IsKindOf(wxCLASSINFO(wxMDIChildFrame)))
    {
        auto* child = static_cast<wxMDIChildFrame*>(window);
        wxMDIParentFrame* parent = child->GetMDIParent();
        // Of an MDI parent's children only the active one counts as visible, even when others
        // report themselves shown.
        if (parent && parent->GetActiveChild() != child)
            visible = false;
    }
    // A hidden window closes off its whole branch: its children are not tried either.
    if (!includeHidden && !visible)
        return nullptr;

    if (depth != 0)
    {
        // A negative depth is passed on unchanged and so never reaches 0. A depth of 2 becomes 1
        // for the children and 0 for the grandchildren, where the descent stops.
        const int childDepth = depth > 0 ? depth - 1 : depth;
        if (window->IsKindOf(wxCLASSINFO(wxNotebook)))
        {
            // The current page is tried first, because with includeHidden another page at the same
            // place could match before it.
            if (wxWindow* page = static_cast<wxNotebook*>(window)->GetCurrentPage())
            {
                if (wxWindow* found = FindInWindow(page, point, includeHidden, childDepth))
                    return found;
            }
        }
        const wxWindowList& children = window->GetChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
        {
            if (wxWindow* found = FindInWindow(*it, point, includeHidden, childDepth))
                return found;
        }
    }

    wxPoint position = window->GetPosition();
    // A child's position is relative to its parent's client area, while a top-level window's is
    // already in screen coordinates.
    if (!window->IsTopLevel() && window->GetParent())
        position = window->GetParent()->ClientToScreen(position);
    return wxRect(position, window->GetSize()).Contains(point) ? window : nullptr;
}
} // namespace

long GetThemedBorderStyle()
{
    // The toolkit's theme always applies here, so its border is the right one.
    return wxBORDER_THEME;
}

void ChooseFolder(wxTextCtrl* textCtrl, wxWindow* window)
{
    std::unique_ptr<SyDirDialog> dialog =
        SyCreateDirDialog(window ? wxGetTopLevelParent(window) : nullptr, _("Choose a folder"), textCtrl->GetValue(),
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, wxT("wxDirCtrl"));
    // An empty answer would wipe what the user had typed.
    if (dialog->ShowModal() == wxID_OK && !dialog->GetPath().empty())
        textCtrl->SetValue(dialog->GetPath());
}

wxWindow* FindChildOfClass(wxWindow* window, wxClassInfo* classInfo)
{
    if (!window || !classInfo)
        return nullptr;
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsKindOf(classInfo))
            return child;
    }
    return nullptr;
}

wxWindow* FindWindowAtPoint(const wxPoint& screenPoint, bool includeHidden, int depth)
{
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
    {
        if (wxWindow* found = FindInWindow(*it, screenPoint, includeHidden, depth))
            return found;
    }
    return nullptr;
}
