/*
 * Checks a bag of named values: typed reads, replacing, deep copies and inserting at a given
 * place. Names are matched exactly and the properties keep an order, which the tests read through
 * GetNthProperty to see where one landed. Reading a missing name, or a value that does not
 * convert, gives an empty or zero value instead of an error. The last test checks that cloning a
 * document carries its modified flag over.
 */
#include "core/document.h"
#include "core/properties.h"

#include <gtest/gtest.h>

#include <memory>

TEST(Properties, EmptyBagGivesDefaultsWithoutCreating)
{
    SyProperties bag;
    // A missing name gives back an unnamed string variant, which by its value alone looks like an
    // empty text; FindProperty tells the two apart by returning null.
    const wxVariant value = bag.GetProperty("Title");
    EXPECT_TRUE(value.GetName().empty());
    EXPECT_EQ(value.GetType(), "string");
    EXPECT_TRUE(value.GetString().empty());
    EXPECT_EQ(bag.GetPropertyString("Title"), "");
    EXPECT_EQ(bag.GetPropertyLong("Title"), 0);
    EXPECT_FALSE(bag.GetPropertyBool("Title"));
    EXPECT_EQ(bag.GetPropertyDouble("Title"), 0.0);
    EXPECT_EQ(bag.FindProperty("Title"), nullptr);
    EXPECT_EQ(bag.GetCount(), 0u);
    EXPECT_EQ(bag.GetNthProperty(0), nullptr);
}

TEST(Properties, SameNameIsOnePropertyAndTakesTheNewType)
{
    SyProperties bag;
    bag.SetProperty("Size", wxString("large"));
    bag.SetProperty("Other", true);
    bag.SetProperty("Size", 5L);
    // Setting Size again changes the value and type of the property already there, so it stays
    // first and the count stays 2.
    ASSERT_EQ(bag.GetCount(), 2u);
    EXPECT_EQ(bag.GetNthProperty(0)->GetName(), "Size");
    EXPECT_EQ(bag.GetProperty("Size").GetType(), "long");
    EXPECT_EQ(bag.GetPropertyLong("Size"), 5);
    EXPECT_EQ(bag.GetPropertyString("Size"), "5");
    EXPECT_EQ(bag.GetNthProperty(bag.GetCount()), nullptr);

    // Literals and ints reach the string and long overloads, not bool.
    bag.SetProperty("Title", "Moby Dick");
    bag.SetProperty("Year", 1851);
    EXPECT_EQ(bag.GetProperty("Title").GetType(), "string");
    EXPECT_EQ(bag.GetPropertyString("Title"), "Moby Dick");
    EXPECT_EQ(bag.GetProperty("Year").GetType(), "long");

    // This overload takes the name from the variant itself, so no separate name is passed.
    wxVariant named(2.5, "Rating");
    bag.SetProperty(named);
    EXPECT_DOUBLE_EQ(bag.GetPropertyDouble("Rating"), 2.5);
    EXPECT_EQ(bag.GetProperty("Rating").GetName(), "Rating");
}

TEST(Properties, NamesAreCaseSensitive)
{
    SyProperties bag;
    bag.SetProperty("title", wxString("lower"));
    bag.SetProperty("Title", wxString("upper"));
    EXPECT_EQ(bag.GetCount(), 2u);
    EXPECT_EQ(bag.GetPropertyString("title"), "lower");
    EXPECT_EQ(bag.GetPropertyString("Title"), "upper");
    EXPECT_EQ(bag.FindProperty("TITLE"), nullptr);
}

TEST(Properties, TypedReadsOfTheWrongTypeGiveDefaults)
{
    // The test's assert handler fails the test if any of these asserts.
    SyProperties bag;
    bag.SetProperty("Text", wxString("not a number"));
    bag.SetProperty("Number", wxString("42"));
    bag.SetProperty("Yes", wxString("true"));
    bag.SetProperty(wxVariant(wxArrayString(), "List"));
    bag.SetProperty(wxVariant(wxDateTime(1, wxDateTime::Jan, 2000), "When"));

    // Text that is no number, a list and a date have no reading as a number or bool, whereas the
    // texts 42 and true are converted.
    const char* const names[] = {"Text", "List", "When"};
    for (const char* name : names)
    {
        EXPECT_EQ(bag.GetPropertyLong(name), 0) << name;
        EXPECT_FALSE(bag.GetPropertyBool(name)) << name;
        EXPECT_EQ(bag.GetPropertyDouble(name), 0.0) << name;
    }
    EXPECT_EQ(bag.GetPropertyLong("Number"), 42);
    EXPECT_DOUBLE_EQ(bag.GetPropertyDouble("Number"), 42.0);
    EXPECT_TRUE(bag.GetPropertyBool("Yes"));
}

TEST(Properties, CopyIsDeepAndOrdered)
{
    SyProperties source;
    SyProperty described;
    described.SetName("Genre");
    // The variant has a name of its own, but the property is still found as Genre below.
    described.SetValue(wxVariant(wxString("Fiction"), "ignored"));
    for (int i = 0; i < SyProperty::TextCount; ++i)
        described.SetText(i, wxString::Format("text %d", i));
    described.SetExtraText(1, "extra");
    wxArrayString choices;
    choices.Add("Fiction");
    choices.Add("Poetry");
    described.SetChoices(choices);
    described.SetFlag(false);
    source.SetProperty("Title", wxString("Emma"));
    source.SetProperty(described);
    source.SetProperty("Pages", 474L);

    SyProperties copy;
    copy.Copy(source);
    ASSERT_EQ(copy.GetCount(), 3u);
    for (size_t i = 0; i < copy.GetCount(); ++i)
    {
        const SyProperty* a = source.GetNthProperty(i);
        const SyProperty* b = copy.GetNthProperty(i);
        // The contents must match while the objects differ; a shared property would let an edit in
        // one bag show in the other.
        EXPECT_NE(a, b);
        EXPECT_EQ(a->GetName(), b->GetName());
        EXPECT_TRUE(a->GetValue() == b->GetValue());
        EXPECT_EQ(a->GetFlag(), b->GetFlag());
        EXPECT_EQ(a->GetChoices(), b->GetChoices());
        for (int t = 0; t < SyProperty::TextCount; ++t)
            EXPECT_EQ(a->GetText(t), b->GetText(t));
        for (int t = 0; t < SyProperty::ExtraTextCount; ++t)
            EXPECT_EQ(a->GetExtraText(t), b->GetExtraText(t));
    }
    SyProperty* genre = copy.FindProperty("Genre");
    EXPECT_EQ(genre->GetValue().GetString(), "Fiction");
    EXPECT_EQ(genre->GetText(3), "text 3");
    EXPECT_FALSE(genre->GetFlag());

    genre->SetText(0, "changed");
    // GetValue returns a reference, so this assignment writes straight into the copy's property,
    // and the source has to keep Fiction.
    genre->GetValue() = wxVariant(wxString("Poetry"), "Genre");
    copy.SetProperty("Title", wxString("Persuasion"));
    EXPECT_EQ(source.GetPropertyString("Genre"), "Fiction");
    EXPECT_EQ(source.FindProperty("Genre")->GetText(0), "text 0");
    EXPECT_EQ(source.GetPropertyString("Title"), "Emma");
}

TEST(Properties, InsertAfterANamedPropertyReplacesTheSameName)
{
    SyProperties bag;
    bag.SetProperty("A", wxString("a"));
    bag.SetProperty("B", wxString("b"));
    bag.SetProperty("C", wxString("c"));

    auto* inserted = new SyProperty;
    inserted->SetName("New");
    // The order becomes A, New, B, C. The bag keeps the very object it is handed, as the pointer
    // check shows.
    bag.InsertProperty(inserted, "A");
    ASSERT_EQ(bag.GetCount(), 4u);
    EXPECT_EQ(bag.GetNthProperty(1), inserted);

    // After the last one, or after a missing one, it goes to the end.
    auto* moved = new SyProperty;
    moved->SetName("B");
    // The B already there makes way, so the count stays 4 and the order becomes A, New, C, B. The
    // new property was given no value, yet B still reads "b": it takes over the value of the one
    // it replaces.
    bag.InsertProperty(moved, "C");
    ASSERT_EQ(bag.GetCount(), 4u);
    EXPECT_EQ(bag.GetNthProperty(3), moved);
    EXPECT_EQ(bag.GetPropertyString("B"), "b");
}

TEST(Document, CloneKeepsTheModifiedFlag)
{
    SyDocument document;
    EXPECT_FALSE(document.IsModified());
    document.SetModified(true);
    // Clone returns a new object that the caller has to delete.
    std::unique_ptr<SyDocument> clone(document.Clone());
    EXPECT_TRUE(clone->IsModified());
    EXPECT_TRUE(clone->IsKindOf(wxCLASSINFO(SyDocument)));
    EXPECT_TRUE(wxCLASSINFO(SyProperties)->IsKindOf(wxCLASSINFO(wxObject)));
}
