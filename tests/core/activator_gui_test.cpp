/*
 * Checks that selecting an item puts its description into the text control that the activator
 * reaches through the controller's view manager.
 */
#include "core/activator.h"
#include "core/menuitem.h"
#include "core/viewmanager.h"
#include "tests/core/fakemenucontroller.h"
#include "tests/support/eventloop.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

TEST(ActivatorGui, OnSelectShowsTheDescription)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Test");
    auto* description = new wxTextCtrl(frame, wxID_ANY);
    frame->Show();

    SyViewManager viewManager;
    viewManager.SetDescriptionCtrl(description);
    FakeMenuController controller;
    controller.SetViewManager(&viewManager);

    SyGoUpMenuItem item;
    EXPECT_TRUE(item.GetActivator()->OnSelect(&controller, &item));
    EXPECT_EQ(description->GetValue(), "Go up to the previous menu");

    // Destroy only queues the frame; the loop runs until it is really gone, so no window is left
    // for later tests.
    frame->Destroy();
    RunLoopUntil([] { return wxTopLevelWindows.empty(); });
}
