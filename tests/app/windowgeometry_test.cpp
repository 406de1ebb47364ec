/*
 * Checks how a window's state and rectangle are recorded, and how they travel through a
 * configuration file. The first test runs every combination of maximised and minimised through a
 * fresh record. The second saves with one configuration object and loads with another on the same
 * path, then spoils some keys.
 */
#include "app/windowgeometry.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <memory>

TEST(WindowGeometry, StatusAndRecordedRectangleFollowTheWindowState)
{
    struct Case
    {
        bool maximised;
        bool minimised;
        int status;
        bool rectangleRecorded;
    };
    const Case cases[] = {
        {false, false, SyWindowStatusNormal, true},
        {true, false, SyWindowStatusMaximised, false},
        {false, true, SyWindowStatusMinimised, false},
        // A minimised window that was maximised counts as maximised.
        {true, true, SyWindowStatusMaximised, false},
    };
    for (const Case& c : cases)
    {
        SyWindowGeometry geometry;
        // A normal window is recorded first, so a second call that must not store its rectangle
        // leaves 10, 20, 640, 480 behind to be seen.
        geometry.Record(false, false, wxRect(10, 20, 640, 480));
        geometry.Record(c.maximised, c.minimised, wxRect(0, 0, 1280, 1024));
        EXPECT_EQ(SyWindowGeometry::StatusOf(c.maximised, c.minimised), c.status);
        EXPECT_EQ(geometry.status, c.status);
        const wxRect kept = c.rectangleRecorded ? wxRect(0, 0, 1280, 1024) : wxRect(10, 20, 640, 480);
        EXPECT_EQ(wxRect(geometry.x, geometry.y, geometry.width, geometry.height), kept)
            << "maximised " << c.maximised << " minimised " << c.minimised;
    }
}

TEST_F(TempHomeTest, WindowGeometryKeysRoundTripAndMissingOrBadKeysKeepValues)
{
    const wxString path = m_home.Join("geometry.ini");
    {
        // The configuration object writes its file when destroyed, so this block must end before
        // the next one reads it.
        wxFileConfig config("", "", path, "", wxCONFIG_USE_LOCAL_FILE);
        SyWindowGeometry geometry;
        geometry.x = 3;
        geometry.y = 4;
        geometry.width = 1000;
        geometry.height = 700;
        geometry.status = SyWindowStatusMaximised;
        geometry.Save(config);
    }
    {
        wxFileConfig config("", "", path, "", wxCONFIG_USE_LOCAL_FILE);
        EXPECT_EQ(config.Read("WindowSize/Width", 0L), 1000);
        SyWindowGeometry geometry;
        geometry.Load(config);
        EXPECT_EQ(wxRect(geometry.x, geometry.y, geometry.width, geometry.height), wxRect(3, 4, 1000, 700));
        EXPECT_EQ(geometry.status, SyWindowStatusMaximised);

        config.DeleteEntry("WindowSize/Height");
        // Not a number, so width keeps its default of 800, as height keeps 500 without its key; x
        // still loads as 3, so one bad key does not stop the others.
        config.Write("WindowSize/Width", "wide");
        SyWindowGeometry defaults;
        defaults.Load(config);
        EXPECT_EQ(defaults.width, 800);
        EXPECT_EQ(defaults.height, 500);
        EXPECT_EQ(defaults.x, 3);
    }
}
