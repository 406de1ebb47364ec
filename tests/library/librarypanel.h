/*
 * Supplies the fixture for the library menu tests, with helpers that fill the library, show a home
 * menu over it and read back what the panel displays. The list is built when the library row is
 * activated, not when the home menu is shown, so resources may be added before or after
 * ShowLibraryItem.
 */
#pragma once

#include "library/librarymenus.h"
#include "library/resourcelibrary.h"
#include "tests/menuitems/menupanel.h"

#include <vector>

// The menu panel with a library whose modules are running, and a home menu that lists it.
class LibraryMenuTest : public MenuPanelTest
{
protected:
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        m_library.InitModules();
        m_library.GetSettings().m_supportedFiles.Add("txt", "Text files");
    }
    void TearDown() override
    {
        // The panel goes first, because its menus hold activators and rows that point into the
        // library.
        MenuPanelTest::TearDown();
        m_library.CleanupModules();
    }

    // Empty text leaves the property unset instead of storing an empty value. The library takes
    // the resource; the returned pointer lasts until the library is cleared or reloaded.
    SyResource* Add(SyResource* resource, const wxString& title, const wxString& description = wxString())
    {
        if (!title.empty())
            resource->SetProperty("Title", title);
        if (!description.empty())
            resource->SetProperty("Description", description);
        m_library.AddResource(resource);
        return resource;
    }

    // A home menu holding "Library - all items" (rebuilt on every activation) and "Other".
    SyMenuItem* ShowLibraryItem()
    {
        auto* home = new SyMenu("Home", "The home menu");
        m_libraryItem = new SyMenuItem("Library - all items", "Everything in the library", "LIBRARY");
        m_libraryItem->SetActivator(
            new SyResourceLibraryActivator(m_libraryItem, &m_library, SyResourceLibraryActivator::ModeAll));
        m_libraryItem->SetDynamic(true);
        home->AddItem(m_libraryItem);
        home->AddItem(new SyMenuItem("Other", "", "OTHER"));
        ShowHome(home);
        return m_libraryItem;
    }

    std::vector<wxString> Labels() const
    {
        std::vector<wxString> labels;
        for (const SyMenuItem* item : Current()->GetItems())
            labels.push_back(item->GetLabel());
        return labels;
    }

    wxString Description() const { return m_panel->GetDescriptionCtrl()->GetValue(); }

    SyResourceLibrary m_library;
    // Belongs to the home menu; null until ShowLibraryItem runs.
    SyMenuItem* m_libraryItem = nullptr;
};
