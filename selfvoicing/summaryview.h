#pragma once

#include "core/view.h"

// The home view: the home text on the page "Summary".
class SySummaryView : public SyView
{
public:
    bool Activate(SyViewManager* viewManager, SyResource* resource) override;
    bool Deactivate(SyViewManager* viewManager) override;
    bool CreateWindow(SyViewManager* viewManager) override;
    bool Uninitialize(SyViewManager* viewManager) override;

    wxDECLARE_DYNAMIC_CLASS(SySummaryView);
};
