/*
 * Records the main window's place and state and moves them to and from the configuration, with
 * Load and Save using the same five keys.
 */
#include "app/windowgeometry.h"

#include <wx/config.h>

namespace
{
// Reads into a local first, so value changes only when the key was read.
void ReadInt(wxConfigBase& config, const wxString& key, int& value)
{
    long read = 0;
    if (config.Read(key, &read))
        value = static_cast<int>(read);
}
} // namespace

// Maximised is tested first and wins when both are set: StatusOf(true, true) gives 0.
int SyWindowGeometry::StatusOf(bool maximised, bool minimised)
{
    if (maximised)
        return SyWindowStatusMaximised;
    if (minimised)
        return SyWindowStatusMinimised;
    return SyWindowStatusNormal;
}

void SyWindowGeometry::Record(bool maximised, bool minimised, const wxRect& rect)
{
    status = StatusOf(maximised, minimised);
    // With 800 by 500 recorded and the window then maximised, the status becomes 0 while the size
    // stays 800 by 500.
    if (status != SyWindowStatusNormal)
        return;
    x = rect.x;
    y = rect.y;
    width = rect.width;
    height = rect.height;
}

void SyWindowGeometry::Load(wxConfigBase& config)
{
    ReadInt(config, wxT("WindowSize/X"), x);
    ReadInt(config, wxT("WindowSize/Y"), y);
    ReadInt(config, wxT("WindowSize/Width"), width);
    ReadInt(config, wxT("WindowSize/Height"), height);
    ReadInt(config, wxT("WindowSize/Status"), status);
}

void SyWindowGeometry::Save(wxConfigBase& config) const
{
    config.Write(wxT("WindowSize/X"), static_cast<long>(x));
    config.Write(wxT("WindowSize/Y"), static_cast<long>(y));
    config.Write(wxT("WindowSize/Width"), static_cast<long>(width));
    config.Write(wxT("WindowSize/Height"), static_cast<long>(height));
    config.Write(wxT("WindowSize/Status"), static_cast<long>(status));
}
