/*
 * Replaces two steps of the command manager, the host fallback and the popup menu, with versions
 * that record each call and answer from fields the test sets.
 */
#pragma once

#include "commands/editorcommandmanager.h"

#include <wx/menu.h>

#include <functional>

// A store whose host fallback and popup menu are under the test's control.
class TestCommandManager : public wxEditorCommandManager
{
public:
    bool RunDefault(const wxString& file) override
    {
        m_defaultRuns.push_back(file);
        return m_defaultResult;
    }

    int PopUpChooserMenu(wxWindow* window, wxMenu& menu) override
    {
        ++m_popups;
        // Labels and ids describe the latest popup only, while m_popups keeps counting.
        m_menuLabels.clear();
        m_menuIds.clear();
        for (const wxMenuItem* item : menu.GetMenuItems())
        {
            m_menuLabels.push_back(item->GetItemLabelText());
            m_menuIds.push_back(item->GetId());
        }
        // Without an m_answer the result is wxID_NONE, as if nothing had been chosen.
        return m_answer ? m_answer(menu) : wxID_NONE;
    }

    wxArrayString m_defaultRuns;
    bool m_defaultResult = true;
    int m_popups = 0;
    wxArrayString m_menuLabels;
    std::vector<int> m_menuIds;
    std::function<int(wxMenu&)> m_answer;
};
