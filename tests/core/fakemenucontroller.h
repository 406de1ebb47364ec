#pragma once

#include "core/menucontroller.h"

#include <vector>

// Counts what the activators ask of the controller.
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
        refreshed.push_back(item);
        return true;
    }

    int goUpCalls = 0;
    std::vector<SyMenuItem*> refreshed;
};
