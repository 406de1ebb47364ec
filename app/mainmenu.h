#pragma once

class SyMenu;
class SampleMainFrame;

// The home menu the user walks by keyboard: the whole library, the settings, adding resources
// and exit. Built after the frame is adapted, so building it speaks nothing; the caller owns it
// until it hands it to the menu controller.
SyMenu* CreateMainMenu(SampleMainFrame* frame);
