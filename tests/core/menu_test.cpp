#include "core/activator.h"
#include "core/menu.h"
#include "core/menuitem.h"
#include "core/stringtoid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Trace = std::vector<std::string>;

// An activator that stays put; it exists to be found on the event's way up.
class StayActivator : public SyActivator
{
public:
    SyActivator* Clone() const override
    {
        auto* copy = new StayActivator;
        // Copy() carries over what the base class holds, which a plain new object would lack.
        copy->Copy(*this);
        return copy;
    }
    SyMenu* Activate(SyMenuController*, SyMenuItem*) override { return nullptr; }
};

class CountingValidator : public SyValidator
{
public:
    // The counter belongs to the caller and must outlive the validator. Clones get the same
    // pointer, so a copy's transfers are added to the same number.
    explicit CountingValidator(int* calls) : m_calls(calls) {}
    bool TransferDataToMenu() override
    {
        ++*m_calls;
        return true;
    }
    SyValidator* Clone() const override
    {
        auto* copy = new CountingValidator(m_calls);
        copy->Copy(*this);
        return copy;
    }

private:
    int* m_calls;
};

// Item data that runs a callback when it is destroyed.
class HookData : public SyMenuItemData
{
public:
    // The callback runs during destruction, so whatever it captures by reference must outlive the
    // item. A clone carries the same callback and fires it once more when it is deleted.
    explicit HookData(std::function<void()> onDelete) : m_onDelete(std::move(onDelete)) {}
    ~HookData() override { m_onDelete(); }
    SyMenuItemData* Clone() const override { return new HookData(m_onDelete); }

private:
    std::function<void()> m_onDelete;
};

template <class EventTag>
void Record(wxEvtHandler* handler, const EventTag& type, const std::string& name, Trace* trace)
{
    handler->Bind(type, [=](wxEvent& event) {
        trace->push_back(name);
        // Without Skip() the event would count as handled at the first recorder, and the climb
        // would end there.
        event.Skip();
    });
}

// home > "one" > submenu "two" > "item two" > submenu "three" > "item three".
struct ThreeLevels
{
    // Objects are made with new and handed over at once: AddItem gives an item to its menu,
    // SetSubMenu a menu to its item, and the item's constructor takes the activator.
    ThreeLevels()
    {
        home = std::make_unique<SyMenu>("Home", "");
        one = new SyMenuItem("one", "", "ONE", new StayActivator);
        home->AddItem(one);
        two = new SyMenu("Two", "");
        one->SetSubMenu(two);
        itemTwo = new SyMenuItem("item two", "", "TWO", new StayActivator);
        two->AddItem(itemTwo);
        three = new SyMenu("Three", "");
        itemTwo->SetSubMenu(three);
        itemThree = new SyMenuItem("item three", "", "THREE", new StayActivator);
        three->AddItem(itemThree);
    }

    template <class EventTag>
    void RecordAll(const EventTag& type, Trace* trace)
    {
        // Each object gets its own recorder, so the trace shows the order in which the event
        // visits them, not the order of these calls.
        Record(itemThree, type, "item3", trace);
        Record(itemThree->GetActivator(), type, "activator3", trace);
        Record(three, type, "menu3", trace);
        Record(itemTwo, type, "item2", trace);
        Record(itemTwo->GetActivator(), type, "activator2", trace);
        Record(two, type, "menu2", trace);
        Record(one, type, "item1", trace);
        Record(one->GetActivator(), type, "activator1", trace);
        Record(home.get(), type, "home", trace);
    }

    // Only home owns; the plain pointers below reach into its tree and dangle once the part they
    // name is deleted.
    std::unique_ptr<SyMenu> home;
    SyMenuItem* one;
    SyMenu* two;
    SyMenuItem* itemTwo;
    SyMenu* three;
    SyMenuItem* itemThree;
};
} // namespace

TEST(MenuEvents, CommandEventClimbsToTheHomeMenu)
{
    ThreeLevels tree;
    Trace trace;
    tree.RecordAll(wxEVT_MENU, &trace);

    wxCommandEvent event(wxEVT_MENU, 1);
    // False because each recorder skips the event, so nobody has handled it. From a menu the path
    // goes on to the item that holds it, then to that item's activator and menu.
    EXPECT_FALSE(tree.itemThree->ProcessEvent(event));
    EXPECT_EQ(trace, (Trace{"item3", "activator3", "menu3", "item2", "activator2", "menu2",
                            "item1", "activator1", "home"}));
}

TEST(MenuEvents, OtherEventsStopAtTheItemAndItsActivator)
{
    ThreeLevels tree;
    Trace trace;
    tree.RecordAll(wxEVT_SET_FOCUS, &trace);

    // A focus event is not a command event, and only command events travel upwards.
    wxFocusEvent event(wxEVT_SET_FOCUS);
    EXPECT_FALSE(tree.itemThree->ProcessEvent(event));
    EXPECT_EQ(trace, (Trace{"item3", "activator3"}));
}

TEST(MenuEvents, HandledEventStopsClimbing)
{
    ThreeLevels tree;
    Trace trace;
    tree.RecordAll(wxEVT_MENU, &trace);
    // wxWidgets calls the handler bound last first, so this one runs before the recorder on the
    // same menu. It does not skip, so "menu2" is never recorded and the trace ends with "handled".
    tree.two->Bind(wxEVT_MENU, [&](wxCommandEvent&) { trace.push_back("handled"); });

    wxCommandEvent event(wxEVT_MENU, 1);
    EXPECT_TRUE(tree.itemThree->ProcessEvent(event));
    EXPECT_EQ(trace.back(), "handled");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "item1"), 0);
}

TEST(MenuOwnership, DeletingAnItemUnlinksItFromItsMenu)
{
    SyMenu menu("Menu", "");
    auto* first = new SyMenuItem("first", "", "FIRST");
    auto* second = new SyMenuItem("second", "", "SECOND");
    menu.AddItem(first);
    menu.AddItem(second);

    // Deletion must take the item out of the menu's list, or the menu would delete it again later.
    // The second item moves from index 1 to 0.
    delete first;
    ASSERT_EQ(menu.GetCount(), 1u);
    EXPECT_EQ(menu.GetItem(0), second);
    EXPECT_EQ(second->GetIndexInMenu(), 0);
}

TEST(MenuOwnership, DeletingASubmenuUnlinksItFromItsItem)
{
    ThreeLevels tree;
    // The item must forget its submenu here, since the rest of the tree is destroyed at the end of
    // the test and would otherwise delete it twice.
    delete tree.three;
    EXPECT_EQ(tree.itemTwo->GetSubMenu(), nullptr);
    EXPECT_EQ(tree.two->GetCount(), 1u);
}

TEST(MenuOwnership, DeletingAMenuDeletesItsSubtree)
{
    // Declared outside the inner block because the callbacks still write to it while the tree is
    // being destroyed.
    int deleted = 0;
    {
        ThreeLevels tree;
        tree.itemThree->SetData(new HookData([&] { ++deleted; }));
        tree.one->SetData(new HookData([&] { ++deleted; }));
    }
    // One callback sits on the top item and one on the deepest, so 2 shows that deletion went all
    // the way down.
    EXPECT_EQ(deleted, 2);
}

TEST(MenuOwnership, SettingTheSameActivatorKeepsIt)
{
    auto* activator = new StayActivator;
    SyMenuItem item("item", "", "ITEM", activator);
    // Setting the pointer the item already has must not delete the old activator first, as old and
    // new are the same object.
    item.SetActivator(activator);
    EXPECT_EQ(item.GetActivator(), activator);
    EXPECT_EQ(activator->GetOwnerItem(), &item);
}

TEST(MenuLookup, FindItemByIdTakesTheFirstExactMatch)
{
    SyMenu menu("Menu", "");
    auto* first = new SyMenuItem("a", "", "SAME");
    menu.AddItem(first);
    menu.AddItem(new SyMenuItem("b", "", "SAME"));
    menu.AddItem(new SyMenuItem("c", "", "Other"));

    EXPECT_EQ(menu.FindItemById("SAME"), first);
    // The comparison respects case: "Other" is in the menu, "OTHER" is not.
    EXPECT_EQ(menu.FindItemById("OTHER"), nullptr);
    EXPECT_EQ(menu.FindItemById("MISSING"), nullptr);
}

TEST(MenuLookup, GetSelectedItem)
{
    // A selection counts if it lies from 0 to count - 1. With three items, 2 is the last valid
    // one, while 3, one past the end, and the negative values give no item.
    struct Case
    {
        int count;
        int selection;
        int expected; // -1: none
    } cases[] = {{0, 0, -1}, {0, -1, -1}, {3, -1, -1}, {3, 3, -1}, {3, -2, -1}, {3, 0, 0}, {3, 2, 2}};

    for (const Case& c : cases)
    {
        SyMenu menu("Menu", "");
        for (int i = 0; i < c.count; ++i)
            menu.AddItem(new SyMenuItem(wxString::Format("%d", i), "", ""));
        menu.SetSelection(c.selection);
        // GetItem is called just for rows that expect an item, so it gets no index outside the
        // menu.
        SyMenuItem* expected = c.expected < 0 ? nullptr : menu.GetItem(c.expected);
        EXPECT_EQ(menu.GetSelectedItem(), expected) << c.count << " items, selection " << c.selection;
    }
}

TEST(MenuLookup, IndexInMenu)
{
    SyMenu menu("Menu", "");
    auto* item = new SyMenuItem("a", "", "");
    menu.AddItem(new SyMenuItem("first", "", ""));
    menu.AddItem(item);
    EXPECT_EQ(item->GetIndexInMenu(), 1);

    SyMenuItem loose("loose", "", "");
    // An item without a menu reports 0, whereas one whose parent menu does not list it reports -1.
    EXPECT_EQ(loose.GetIndexInMenu(), 0);
    loose.SetParentMenu(&menu);
    EXPECT_EQ(loose.GetIndexInMenu(), -1);
    // The menu never held this item, so the one-sided link is undone before either is destroyed.
    loose.SetParentMenu(nullptr);
}

TEST(MenuTransfer, RecurseReachesTheSubtreeOnlyWhenAsked)
{
    ThreeLevels tree;
    int own = 0;
    int below = 0;
    // The validators go to two levels, so the counters tell the item's own transfer from that of
    // its subtree.
    tree.itemTwo->SetValidator(new CountingValidator(&own));
    tree.itemThree->SetValidator(new CountingValidator(&below));

    tree.itemTwo->TransferDataToMenu(false);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(below, 0);

    // Starting at home reaches both items: own rises from 1 to 2 and below from 0 to 1.
    tree.home->TransferDataToMenu(true);
    EXPECT_EQ(own, 2);
    EXPECT_EQ(below, 1);
}

TEST(MenuCopy, CloneOwnsCopiesOfActivatorValidatorAndSubmenu)
{
    ThreeLevels tree;
    int calls = 0;
    tree.itemTwo->SetValidator(new CountingValidator(&calls));
    tree.itemTwo->SetStyle(SyMenuStyleItalic);
    tree.itemTwo->SetKind("choice");
    tree.itemTwo->SetDynamic(true);
    tree.itemTwo->SetEnabled(false);

    // The copy stands alone and belongs to the test, so nothing in it may be shared with the tree,
    // which deletes its own parts.
    std::unique_ptr<SyMenuItem> clone(tree.itemTwo->Clone());
    ASSERT_NE(clone->GetActivator(), nullptr);
    EXPECT_NE(clone->GetActivator(), tree.itemTwo->GetActivator());
    // Owner links must point into the copy. A link carried over from the original would lead back
    // into the other tree.
    EXPECT_EQ(clone->GetActivator()->GetOwnerItem(), clone.get());
    ASSERT_NE(clone->GetValidator(), nullptr);
    EXPECT_EQ(clone->GetValidator()->GetOwnerItem(), clone.get());

    EXPECT_EQ(clone->GetLabel(), "item two");
    EXPECT_EQ(clone->GetId(), "TWO");
    EXPECT_EQ(clone->GetKind(), "choice");
    EXPECT_EQ(clone->GetStyle(), SyMenuStyleItalic);
    EXPECT_TRUE(clone->IsDynamic());
    EXPECT_FALSE(clone->IsEnabled());

    SyMenu* submenu = clone->GetSubMenu();
    ASSERT_NE(submenu, nullptr);
    EXPECT_NE(submenu, tree.three);
    EXPECT_EQ(submenu->GetParentItem(), clone.get());
    ASSERT_EQ(submenu->GetCount(), 1u);
    // The same holds one level down: the copied menu's item names the copied menu as its parent
    // and owns an activator of its own.
    EXPECT_EQ(submenu->GetItem(0)->GetParentMenu(), submenu);
    EXPECT_EQ(submenu->GetItem(0)->GetActivator()->GetOwnerItem(), submenu->GetItem(0));
}

TEST(MenuCopy, GoUpItem)
{
    SyGoUpMenuItem item;
    EXPECT_EQ(item.GetId(), "GO UP");
    EXPECT_EQ(item.GetLabel(), "Go Up");
    EXPECT_EQ(item.GetDescription(), "Go up to the previous menu");
    EXPECT_EQ(item.GetStyle(), SyMenuStyleBold);
    EXPECT_TRUE(wxDynamicCast(item.GetActivator(), SyUpActivator));

    std::unique_ptr<SyMenuItem> clone(item.Clone());
    // Clone() is called through the wxMenu-style base pointer's type, yet the copy must keep the
    // derived class.
    EXPECT_TRUE(wxDynamicCast(clone.get(), SyGoUpMenuItem));
    EXPECT_EQ(clone->GetActivator()->GetOwnerItem(), clone.get());
}

TEST(MenuClassInfo, CreatableByName)
{
    for (const char* name : {"SyMenu", "SyMenuItem", "SyGoUpMenuItem", "SyEventActivator", "SyUpActivator"})
    {
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(name));
        EXPECT_TRUE(object) << name;
    }
    // SyActivator leaves functions for its subclasses to supply, so no object of it can be created
    // by name.
    EXPECT_FALSE(wxCreateDynamicObject("SyActivator"));
}

TEST(StringToId, StableDigitsAndFresh)
{
    // The ids of words are compared with each other and not with fixed numbers; what counts is
    // that the same text gives the same id.
    int goUp = SyStringToId("GO UP");
    EXPECT_EQ(SyStringToId("GO UP"), goUp);
    EXPECT_NE(SyStringToId("GO HOME"), goUp);
    EXPECT_NE(SyStringToId("go up"), goUp);
    EXPECT_EQ(SyStringToId("5006"), 5006);
    EXPECT_EQ(SyStringToId("0"), 0);
    // Only text made up of digits is read as a number. "50a6" must not be cut to 50; it gets an id
    // as a word does, and the same one again.
    EXPECT_NE(SyStringToId("50a6"), 50);
    EXPECT_EQ(SyStringToId("50a6"), SyStringToId("50a6"));
}

TEST(PendingMenus, EmptyListAndNullDoNothing)
{
    // Null is ignored, and running the deletion on an empty list, even twice, does nothing.
    ScheduleMenuDeletion(nullptr);
    DeletePendingMenus();
    DeletePendingMenus();
}

TEST(PendingMenus, ScheduledTwiceIsDeletedOnce)
{
    int deleted = 0;
    auto* menu = new SyMenu("Menu", "");
    auto* item = new SyMenuItem("item", "", "");
    item->SetData(new HookData([&] { ++deleted; }));
    menu->AddItem(item);

    ScheduleMenuDeletion(menu);
    // The second request must not add a second entry, or the menu would be deleted twice.
    ScheduleMenuDeletion(menu);
    EXPECT_TRUE(IsMenuDeletionPending(menu));
    DeletePendingMenus();
    EXPECT_EQ(deleted, 1);
    // The menu is gone by now, so its pointer serves only as a key to look up.
    EXPECT_FALSE(IsMenuDeletionPending(menu));
}

TEST(PendingMenus, DeletingAMenuThatSchedulesAnotherIsSafe)
{
    auto* later = new SyMenu("Later", "");
    auto* first = new SyMenu("First", "");
    auto* item = new SyMenuItem("item", "", "");
    // The callback adds to the pending list while DeletePendingMenus is working, so that function
    // must cope with the list changing under it.
    item->SetData(new HookData([later] { ScheduleMenuDeletion(later); }));
    first->AddItem(item);

    ScheduleMenuDeletion(first);
    DeletePendingMenus();
    // A menu scheduled during a pass waits for the next one: the first call deletes first and
    // leaves later pending, the second deletes later.
    EXPECT_TRUE(IsMenuDeletionPending(later));
    DeletePendingMenus();
    EXPECT_FALSE(IsMenuDeletionPending(later));
}

TEST(PendingMenus, AMenuDeletedElsewhereLeavesTheList)
{
    ThreeLevels tree;
    // The submenu is scheduled, then deleted with its tree before the idle pass.
    ScheduleMenuDeletion(tree.three);
    ScheduleMenuDeletion(tree.two);
    // This deletes three as well, through itemTwo. Both menus must drop off the pending list as
    // they die, or the pass below would delete them again.
    delete tree.two;
    EXPECT_FALSE(IsMenuDeletionPending(tree.three));
    DeletePendingMenus();
}

TEST(PendingMenus, AMenuOwnedByAnotherInTheSameBatchIsDeletedOnce)
{
    ThreeLevels tree;
    // Detaching ends the ownership by one, so the pending list alone decides when two is deleted.
    // The menu three still hangs below two.
    tree.two->DetachFromParentItem();
    ScheduleMenuDeletion(tree.two);
    ScheduleMenuDeletion(tree.three);
    // Deleting two takes three with it, although three has its own entry in the same batch; that
    // entry must be gone before the pass reaches it.
    DeletePendingMenus();
    EXPECT_EQ(tree.one->GetSubMenu(), nullptr);
}
