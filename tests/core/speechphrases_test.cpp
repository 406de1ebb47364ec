/*
 * Pins the exact text Compose makes from an event's command, reason and verbosity, and the result
 * it returns. Each test builds a small menu, wraps it in an event and calls Compose directly
 * through Say, so no engine, queue or handler chain takes part. For menus, rising verbosity leads
 * from silence to the selected item, then to the full list, then to the list with descriptions.
 */
#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/menuitem.h"
#include "core/speechevent.h"
#include "core/speecheventhandler.h"

#include <gtest/gtest.h>

namespace
{
// Tools: Search (selected), Export (disabled), Go Up.
struct ToolsMenu
{
    ToolsMenu() : menu("Tools", "Tool things")
    {
        search = new SyMenuItem("Search", "Finds things", "SEARCH");
        export_ = new SyMenuItem("Export", "Writes things", "EXPORT");
        // Export stays in the list and keeps its number; only "(disabled)" is added to its line.
        export_->SetEnabled(false);
        menu.AddItem(search);
        menu.AddItem(export_);
        // This item brings its own label and description, which the expected texts below contain.
        menu.AddItem(new SyGoUpMenuItem);
        // Selection counts from 0 while speech counts from 1, so index 0 is spoken as "The
        // selection is 1".
        menu.SetSelection(0);
    }

    SyMenu menu;
    SyMenuItem* search;
    SyMenuItem* export_;
};

// Tests that leave the reason at 0 get the plain "Menu ..." opening for REFRESHMENU.
SySpeechEvent Event(const wxString& command, SyMenu* menu, SyMenuItem* item, int reason = 0)
{
    SySpeechEvent event;
    event.SetCommand(command);
    event.SetMenu(menu);
    event.SetItem(item);
    event.SetReason(reason);
    return event;
}

// The text comes back whatever Compose returns. The result is stored only when the caller passes a
// place for it.
wxString Say(const SySpeechEvent& event, int verbosity, bool* handled = nullptr)
{
    wxString text;
    bool result = SyStandardSpeechEventHandler::Compose(event, verbosity, text);
    if (handled)
        *handled = result;
    return text;
}
} // namespace

TEST(SpeechPhrases, MenuAnnouncements)
{
    ToolsMenu tools;
    // The table below reuses this text through Mid(5), which cuts the five characters of "Menu "
    // so that another opening can go before "Tools;".
    const wxString list = "Menu Tools;\n There are 3 items: \n Item 1, Search (selected).\n"
                          " Item 2, Export (disabled).\n Item 3, Go Up.\n";
    const wxString listDescribed =
        "Menu Tools;\n There are 3 items: \n Item 1, Search (selected).\n Finds things.\n"
        " Item 2, Export (disabled).\n Writes things.\n Item 3, Go Up.\n Go up to the previous menu.\n";
    // The reason matters most at verbosity 3: going down or home reads the whole list, while going
    // up or back reads just the selection. At 2 both directions give the selection, and from 4 on
    // even going up reads the full list with descriptions.
    struct Case
    {
        const char* command;
        int reason;
        int verbosity;
        wxString expected;
    } cases[] = {
        {"REFRESHMENU", SyShowMenuReasonDescend, 3, list},
        {"REFRESHMENU", SyShowMenuReasonHome, 3, list},
        {"REFRESHMENU", SyShowMenuReasonUp, 3, "Up to menu Tools;\n The selection is 1, Search.\n"},
        {"REFRESHMENU", SyShowMenuReasonBack, 3, "Back to menu Tools;\n The selection is 1, Search.\n"},
        {"REFRESHMENU", SyShowMenuReasonDescend, 2, "Menu Tools;\n The selection is 1, Search.\n"},
        {"REFRESHMENU", SyShowMenuReasonUp, 2, "Up to menu Tools;\n The selection is 1, Search.\n"},
        {"REFRESHMENU", SyShowMenuReasonDescend, 1, ""},
        {"REFRESHMENU", SyShowMenuReasonDescend, 4, listDescribed},
        {"REFRESHMENU", SyShowMenuReasonUp, 5, "Up to menu " + listDescribed.Mid(5)},
        {"DESCRIBECONTEXT", SyShowMenuReasonDescend, 2, "Menu Tools;\n The selection is 1, Search.\n"},
        {"DESCRIBECONTEXT", SyShowMenuReasonDescend, 3, list},
        {"INITIALVIEW", SyShowMenuReasonDescend, 3, "Home menu is " + list.Mid(5)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Say(Event(c.command, &tools.menu, nullptr, c.reason), c.verbosity), c.expected)
            << c.command << " reason " << c.reason << " verbosity " << c.verbosity;
}

TEST(SpeechPhrases, ItemAnnouncements)
{
    SyMenu menu("Settings", "");
    menu.AddItem(new SyMenuItem("Voice", "", "VOICE"));
    // Colour has both a kind and a description, which shows where each is spoken. The kind comes
    // between the number and the label.
    auto* colour = new SyMenuItem("Colour", "Pick a colour", "COLOUR");
    colour->SetKind("choice");
    menu.AddItem(colour);
    // The label already ends in a full stop, and the announcement must not add a second one.
    auto* plain = new SyMenuItem("Plain.", "", "PLAIN");
    menu.AddItem(plain);

    // The commands start to speak at different levels: SELECTIONCHANGED at 2, ACTIVATEITEM and
    // ITEMLABELCHANGED at 3. Toggling and label changes leave out the kind, so Colour is "2,
    // Colour" there and "2, choice, Colour" elsewhere. The last two commands produce no text.
    struct Case
    {
        const char* command;
        SyMenuItem* item;
        int verbosity;
        const char* expected;
    } cases[] = {
        {"ACTIVATEITEM", colour, 2, ""},
        {"ACTIVATEITEM", colour, 3, "Activating 2, choice, Colour.\n"},
        {"ACTIVATEITEM", colour, 4, "Activating 2, choice, Colour.\n Pick a colour.\n"},
        {"ACTIVATEITEM", plain, 4, "Activating 3, Plain.\n"},
        {"SELECTIONCHANGED", colour, 1, ""},
        {"SELECTIONCHANGED", colour, 2, "Selecting 2, choice, Colour.\n"},
        {"SELECTIONCHANGED", plain, 3, "Selecting 3, Plain.\n"},
        {"SELECTIONCHANGED", plain, 4, "Selecting 3, Plain.\n .\n"},
        {"DESCRIBEITEM", colour, 5, "Item 2, choice, Colour.\n Pick a colour.\n"},
        {"TOGGLESELECTION", colour, 3, "Toggled 2, Colour.\n"},
        {"ITEMLABELCHANGED", colour, 2, ""},
        {"ITEMLABELCHANGED", colour, 3, "Item changed: 2, Colour.\n"},
        {"CHANGEVALUE", colour, 3, ""},
        {"UNKNOWN", colour, 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Say(Event(c.command, &menu, c.item), c.verbosity), wxString::FromUTF8(c.expected))
            << c.command << " verbosity " << c.verbosity;
}

TEST(SpeechPhrases, ItemCountsAndPunctuation)
{
    SyMenu empty("Empty", "");
    // Zero takes the plural, and the list simply ends after its heading.
    EXPECT_EQ(Say(Event("REFRESHMENU", &empty, nullptr), 3), "Menu Empty;\n There are 0 items: \n");

    SyMenu single("Single", "");
    single.AddItem(new SyMenuItem("Done.", "", "DONE"));
    // -1 means that nothing is selected. The list then marks no item, and going up leaves out the
    // sentence about the selection.
    single.SetSelection(-1);
    EXPECT_EQ(Say(Event("REFRESHMENU", &single, nullptr), 3), "Menu Single;\n There is 1 item: \n Item 1, Done.\n");
    EXPECT_EQ(Say(Event("REFRESHMENU", &single, nullptr, SyShowMenuReasonUp), 3), "Up to menu Single;\n");

    // With the item selected, the label's own full stop moves behind the mark: "Done." becomes
    // "Done (selected).".
    single.SetSelection(0);
    EXPECT_EQ(Say(Event("REFRESHMENU", &single, nullptr), 3),
              "Menu Single;\n There is 1 item: \n Item 1, Done (selected).\n");

    // Numbers past one digit and item kinds in a listed menu.
    SyMenu shelf("Shelf", "");
    // 120 items take the spoken numbers through one, two and three digits. The checks below look
    // at the start, the step from 9 to 10, and the end.
    for (int i = 1; i <= 120; ++i)
        shelf.AddItem(new SyMenuItem(wxString::Format("Book %d", i), "", ""));
    // Index 109 is the item spoken as 110.
    shelf.GetItem(109)->SetKind("choice");
    shelf.SetSelection(-1);
    const wxString text = Say(Event("REFRESHMENU", &shelf, nullptr), 3);
    EXPECT_TRUE(text.StartsWith("Menu Shelf;\n There are 120 items: \n Item 1, Book 1.\n Item 2, Book 2.\n"));
    EXPECT_TRUE(text.Contains(" Item 9, Book 9.\n Item 10, Book 10.\n"));
    EXPECT_TRUE(text.EndsWith(" Item 110, choice, Book 110.\n Item 111, Book 111.\n"
                              " Item 112, Book 112.\n Item 113, Book 113.\n Item 114, Book 114.\n"
                              " Item 115, Book 115.\n Item 116, Book 116.\n Item 117, Book 117.\n"
                              " Item 118, Book 118.\n Item 119, Book 119.\n Item 120, Book 120.\n"));
}

TEST(SpeechPhrases, WhatTheChainIsTold)
{
    ToolsMenu tools;
    // Starts as true, so the first check for false proves that Compose's result was passed on.
    bool handled = true;
    // Nothing to say about a missing item or menu: the next handler may try.
    EXPECT_EQ(Say(Event("SELECTIONCHANGED", &tools.menu, nullptr), 3, &handled), "");
    EXPECT_FALSE(handled);
    EXPECT_EQ(Say(Event("REFRESHMENU", nullptr, nullptr), 3, &handled), "");
    EXPECT_FALSE(handled);
    // Below its verbosity an announcement is settled: nothing is said, by anyone.
    Say(Event("ACTIVATEITEM", &tools.menu, tools.search), 2, &handled);
    EXPECT_TRUE(handled);
    Say(Event("REFRESHMENU", &tools.menu, nullptr), 1, &handled);
    EXPECT_TRUE(handled);
    // An announcement that does produce text also returns false. In this test true comes back only
    // when the verbosity silenced the event.
    Say(Event("REFRESHMENU", &tools.menu, nullptr), 3, &handled);
    EXPECT_FALSE(handled);
}
