/*
 * Checks what activators do when an item is activated, selected, about to be shown or updated at
 * idle time. FakeMenuController records the requests that reach the controller, while
 * NumberActivator and TransferCounter supply a label that follows a variable and a count of
 * validator transfers. Both hold plain pointers to variables of the test, so those variables must
 * outlive the items and their clones. Several tests pass a null controller to show that the
 * activators get by without one.
 */
#include "core/activator.h"
#include "core/autoupdateactivator.h"
#include "core/menu.h"
#include "core/menuitem.h"
#include "tests/core/fakemenucontroller.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Shows a bound number in its label: "Volume: %VALUE%%".
class NumberActivator : public SyAutoUpdateActivator
{
public:
    NumberActivator(const wxString& label, const wxString& description, const wxString* value)
        : SyAutoUpdateActivator(label, description), m_value(value)
    {
    }
    SyActivator* Clone() const override
    {
        // The clone is built from the templates and not from expanded text, so it can go on
        // updating; it reads the same bound value.
        auto* copy = new NumberActivator(GetLabelTemplate(), GetDescriptionTemplate(), m_value);
        copy->Copy(*this);
        return copy;
    }
    SyMenu* Activate(SyMenuController*, SyMenuItem*) override { return nullptr; }
    wxString ExpandTemplate(const wxString& text, bool) override
    {
        wxString expanded = text;
        // Only the whole marker is replaced, so with "50" the text "Volume: %VALUE%%" becomes
        // "Volume: 50%" and the last percent sign stays.
        expanded.Replace("%VALUE%", *m_value);
        return expanded;
    }

private:
    const wxString* m_value;
};

class TransferCounter : public SyValidator
{
public:
    explicit TransferCounter(int* calls) : m_calls(calls) {}
    bool TransferDataToMenu() override
    {
        ++*m_calls;
        return true;
    }
    // Clones share the counter, so their transfers are added to the same total.
    SyValidator* Clone() const override { return new TransferCounter(m_calls); }

private:
    int* m_calls;
};
} // namespace

TEST(EventActivator, WithoutTargetDoesNothing)
{
    SyMenuItem item("Exit", "", "EXIT", new SyEventActivator);
    EXPECT_EQ(item.GetActivator()->Activate(nullptr, &item), nullptr);
}

TEST(EventActivator, SendsOneMenuCommandToItsTarget)
{
    wxEvtHandler target;
    int received = 0;
    target.Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        ++received;
        EXPECT_EQ(event.GetId(), 5006);
        EXPECT_EQ(event.GetEventObject(), target.GetClientData());
    });
    SyMenuItem item("Exit", "", "EXIT");
    // The handler above is bound before the item exists, so it gets the expected event object
    // through the target's client data, which does not own the item.
    target.SetClientData(&item);
    item.SetActivator(new SyEventActivator(nullptr, &target, 5006));

    FakeMenuController controller;
    EXPECT_EQ(item.GetActivator()->Activate(&controller, &item), nullptr);
    EXPECT_EQ(received, 1);

    // The clone must keep both target and command id, or a copied menu item would send nothing or
    // the wrong command.
    std::unique_ptr<SyActivator> clone(item.GetActivator()->Clone());
    auto* copy = wxDynamicCast(clone.get(), SyEventActivator);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTarget(), &target);
    EXPECT_EQ(copy->GetCommandId(), 5006);
}

TEST(UpActivator, GoesUpThroughTheController)
{
    SyGoUpMenuItem item;
    // Without a controller there is nowhere to go up to, and the activator just returns null.
    EXPECT_EQ(item.GetActivator()->Activate(nullptr, &item), nullptr);

    FakeMenuController controller;
    EXPECT_EQ(item.GetActivator()->Activate(&controller, &item), nullptr);
    EXPECT_EQ(controller.goUpCalls, 1);
}

TEST(Activator, OnSelectWithoutViewManagerChangesNothing)
{
    SyGoUpMenuItem item;
    FakeMenuController controller;
    // Neither a missing controller nor a controller without a view manager counts as a failure:
    // both selections return true.
    EXPECT_TRUE(item.GetActivator()->OnSelect(nullptr, &item));
    EXPECT_TRUE(item.GetActivator()->OnSelect(&controller, &item));
}

TEST(AutoUpdateActivator, IdleUpdatesRefreshOnlyOnChange)
{
    wxString value = "50";
    int transfers = 0;
    SyMenu menu("Speech", "");
    auto* item = new SyMenuItem("Volume", "The volume", "VOLUME",
                                new NumberActivator("Volume: %VALUE%%", "Volume is %VALUE%", &value));
    item->SetValidator(new TransferCounter(&transfers));
    menu.AddItem(item);
    FakeMenuController controller;

    // The refresh numbers are running totals, since the controller's list is never cleared. The
    // values 50, 50, 70, 70 give 1, 1, 2, 2: a redraw is asked for only when the expanded text
    // differs from the text shown.
    struct Step
    {
        const char* value;
        const char* label;
        size_t refreshes;
    } steps[] = {
        {"50", "Volume: 50%", 1}, // first expansion replaces the plain label
        {"50", "Volume: 50%", 1}, // unchanged: no redraw
        {"70", "Volume: 70%", 2},
        {"70", "Volume: 70%", 2},
    };
    int expectedTransfers = 0;
    for (const Step& step : steps)
    {
        value = step.value;
        EXPECT_TRUE(item->GetActivator()->OnIdleUpdate(&controller, item));
        EXPECT_EQ(item->GetLabel(), step.label);
        EXPECT_EQ(controller.refreshed.size(), step.refreshes) << step.value;
        // The validator transfers its data at every idle update, even when the label stays the
        // same; a change is only noticed because the data is fetched first.
        EXPECT_EQ(transfers, ++expectedTransfers);
    }
    EXPECT_EQ(item->GetDescription(), "Volume is 70");
    for (SyMenuItem* refreshed : controller.refreshed)
        EXPECT_EQ(refreshed, item);
}

TEST(AutoUpdateActivator, EmptyExpansionKeepsLabelAndDescription)
{
    wxString value;
    SyMenuItem item("Name", "The name", "NAME", new NumberActivator("%VALUE%", "%VALUE%", &value));
    FakeMenuController controller;
    // The value is empty, so both templates expand to nothing. The old texts are kept, as a blank
    // label would leave the item without a name, and no redraw is asked for.
    item.GetActivator()->OnIdleUpdate(&controller, &item);
    EXPECT_EQ(item.GetLabel(), "Name");
    EXPECT_EQ(item.GetDescription(), "The name");
    EXPECT_TRUE(controller.refreshed.empty());
}

TEST(AutoUpdateActivator, BeforeShowExpandsWithoutRedraw)
{
    wxString value = "3";
    SyMenuItem item("Verbosity", "", "VERBOSITY", new NumberActivator("Verbosity %VALUE%", "", &value));
    // The null controller proves that the label is expanded without asking for a refresh.
    EXPECT_TRUE(item.GetActivator()->BeforeShow(nullptr, &item));
    EXPECT_EQ(item.GetLabel(), "Verbosity 3");
}

TEST(AutoUpdateActivator, CloneKeepsTemplatesAndTakesTheCloneAsOwner)
{
    wxString value = "1";
    SyMenuItem item("Rate", "", "RATE", new NumberActivator("Rate %VALUE%", "Rate is %VALUE%", &value));
    std::unique_ptr<SyMenuItem> clone(item.Clone());
    auto* activator = wxDynamicCast(clone->GetActivator(), SyAutoUpdateActivator);
    ASSERT_TRUE(activator);
    // The owner must be the cloned item; a pointer still naming the source item would make updates
    // go to the wrong one.
    EXPECT_EQ(activator->GetOwnerItem(), clone.get());
    EXPECT_EQ(activator->GetLabelTemplate(), "Rate %VALUE%");
    EXPECT_EQ(activator->GetDescriptionTemplate(), "Rate is %VALUE%");
}
