/*
 * Gives the activator tests a controller that records requests to go up and to refresh an item,
 * and answers the other calls with fixed values.
 */
#pragma once

#include "core/menucontroller.h"

#include <vector>

// Counts what the activators ask of the controller; lists nothing.
class FakeMenuController : public SyMenuController
{
public:
    bool GoUp() override
    {
        ++goUpCalls;
        return true;
    }
    bool RefreshItem(SyMenuItem* item) override
    {
        // Repeated requests are kept in call order, so the list's size is the number of redraws
        // asked for.
        refreshed.push_back(item);
        return true;
    }

    bool RefreshMenu(SyMenu*, int) override { return true; }
    bool SelectItem(SyMenuItem*) override { return true; }
    SyMenuItem* GetSelectedItem() override { return nullptr; }
    void BeginModal() override {}
    void EndModal() override {}
    bool SetTitle(const wxString&) override { return false; }
    bool FocusList() override { return true; }
    bool ApplyVisualSettings(int) override { return true; }

    int goUpCalls = 0;
    std::vector<SyMenuItem*> refreshed;
};
