/*
 * Saves and loads the text size and colours through a wxFileConfig in a temporary home folder. A
 * value that was never chosen is stored as unset and read back as the system's, so the tests tell
 * the stored value from the one in effect. Each test presets values before Load(), to show whether
 * loading replaced them or left them alone.
 */
#include "core/visualsettings.h"
#include "tests/support/logcapture.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/font.h>
#include <wx/settings.h>

#include <memory>

namespace
{
class VisualSettingsTest : public TempHomeTest
{
protected:
    // Opens the same file anew on each call, so a later call sees only what an earlier one has
    // written to disk.
    std::unique_ptr<wxFileConfig> OpenConfig()
    {
        return std::make_unique<wxFileConfig>("", "", m_home.Join("settings.ini"), "",
                                              wxCONFIG_USE_LOCAL_FILE);
    }
};
} // namespace

TEST_F(VisualSettingsTest, EmptyStoreKeepsTheDefaultsAndSystemColours)
{
    SyVisualSettings settings;
    settings.SetTextSize(12);
    auto config = OpenConfig();
    EXPECT_TRUE(settings.Load(*config));
    // The store has no such key, so the size set before loading remains.
    EXPECT_EQ(settings.GetTextSize(), 12);
    EXPECT_EQ(settings.GetTextColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    EXPECT_EQ(settings.GetWindowColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    EXPECT_EQ(settings.GetPanelColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE));
    EXPECT_EQ(settings.GetDisabledTextColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));

    // Minus one asks for the system's size, which is looked up when the size is read.
    settings.SetTextSize(-1);
    EXPECT_EQ(settings.GetTextSize(),
              wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize());
}

TEST_F(VisualSettingsTest, RoundTripInTheHtmlForm)
{
    {
        SyVisualSettings settings;
        settings.SetTextSize(18);
        settings.SetTextColour(wxColour(0x10, 0x20, 0x30));
        settings.SetPanelColour(wxColour(0xA0, 0xB0, 0xC0));
        auto config = OpenConfig();
        EXPECT_TRUE(settings.Save(*config));
        EXPECT_EQ(config->Read("VisualSettings/TextSize", 0L), 18);
        EXPECT_EQ(config->Read("VisualSettings/TextColour", "?"), "#102030");
        // An unset colour is written as an empty string. The default "?" tells that apart from a
        // key that was not written.
        EXPECT_EQ(config->Read("VisualSettings/WindowColour", "?"), "");
        EXPECT_EQ(config->Read("VisualSettings/PanelColour", "?"), "#A0B0C0");
        EXPECT_TRUE(config->Flush());
    }
    SyVisualSettings loaded;
    loaded.SetTextSize(12);
    auto config = OpenConfig();
    EXPECT_TRUE(loaded.Load(*config));
    EXPECT_EQ(loaded.GetTextSize(), 18);
    EXPECT_EQ(loaded.GetTextColour(), wxColour(0x10, 0x20, 0x30));
    // The stored colour is still unset, although GetWindowColour() would give a usable system
    // colour.
    EXPECT_FALSE(loaded.GetStoredWindowColour().IsOk());
    EXPECT_EQ(loaded.GetPanelColour(), wxColour(0xA0, 0xB0, 0xC0));

    auto again = std::make_unique<wxFileConfig>("", "", m_home.Join("again.ini"), "",
                                                wxCONFIG_USE_LOCAL_FILE);
    // Saving what was loaded must not turn the system's colour into a fixed one, so the key is
    // empty again.
    loaded.Save(*again);
    EXPECT_EQ(again->Read("VisualSettings/TextColour", "?"), "#102030");
    EXPECT_EQ(again->Read("VisualSettings/WindowColour", "?"), "");
    EXPECT_EQ(again->Read("VisualSettings/TextSize", 0L), 18);
}

TEST_F(VisualSettingsTest, BadStoredValuesAreIgnoredQuietly)
{
    struct Case
    {
        const char* size;
        const char* colour;
        int expectedSize; // 0: the system default
        bool colourKept;
    };
    // Numbers out of range, such as 0, -7 or 99999, fall back to the system's size, while "abc" is
    // no number and leaves the preset 14. A colour that cannot be read leaves the preset one; a
    // name such as "red" is accepted.
    const Case cases[] = {
        {"0", "not a colour", 0, true},
        {"-7", "#12", 0, true},
        {"-1", "#GGHHII", 0, true},
        {"abc", "", 14, true},
        {"99999", "red", 0, false},
        {"20", "#FFFFFF", 20, false},
    };
    for (const Case& c : cases)
    {
        auto config = OpenConfig();
        // Load() reads from this same object, so no flush is needed. Both keys are written for
        // each case, so nothing carries over from the one before.
        config->Write("VisualSettings/TextSize", c.size);
        config->Write("VisualSettings/TextColour", c.colour);
        SyVisualSettings settings;
        settings.SetTextSize(14);
        settings.SetTextColour(wxColour(1, 2, 3));
        ScopedLogCapture log;
        EXPECT_TRUE(settings.Load(*config));
        const int system = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize();
        EXPECT_EQ(settings.GetTextSize(), c.expectedSize ? c.expectedSize : system) << c.size;
        EXPECT_EQ(settings.GetTextColour() == wxColour(1, 2, 3), c.colourKept) << c.colour;
        EXPECT_TRUE(log->Messages().empty()) << c.size << " " << c.colour;
    }
}
