#pragma once

#include <wx/gdicmn.h>

class wxConfigBase;

// How the main window was left.
enum SyWindowStatus
{
    SyWindowStatusMaximised = 0,
    SyWindowStatusMinimised = 1,
    SyWindowStatusNormal = 2
};

// The main window's last normal position and size and its state, kept between runs under the
// "WindowSize/..." keys.
struct SyWindowGeometry
{
    int x = -1;
    int y = -1;
    int width = 800;
    int height = 500;
    int status = SyWindowStatusNormal;

    static int StatusOf(bool maximised, bool minimised);
    // The state always; the rectangle only for a normal window, so a maximised or minimised
    // window keeps the last normal geometry.
    void Record(bool maximised, bool minimised, const wxRect& rect);

    // Missing keys leave the current values.
    void Load(wxConfigBase& config);
    void Save(wxConfigBase& config) const;
};
