/*
 * Checks the command lists of a single file type in memory: what SetDefaults puts in them, how
 * names and titles are looked up, and that a copy shares nothing with its source.
 */
#include "commands/editorcommands.h"

#include <gtest/gtest.h>

TEST(EditorCommands, SetDefaultsAndNames)
{
    wxEditorCommands type("Image files", "", "png;jpg", wxEDITOR_MEDIA_IMAGE);
    wxEditorCommand extra;
    extra.SetTitle("Viewer");
    type.GetViewers().Add(extra);

    // Replaces the viewers instead of adding to them: "Viewer" is gone and only "Default" is left.
    type.SetDefaults("png", "png", false);
    wxArrayString names;
    type.GetViewerNames(names, false);
    EXPECT_EQ(names, wxArrayString(1, wxString("Default")));
    type.GetEditorNames(names, false);
    EXPECT_EQ(names, wxArrayString(1, wxString("Default")));
    ASSERT_NE(type.GetDefaultViewer(), nullptr);
    EXPECT_EQ(type.GetDefaultViewer()->GetType(), wxEDITOR_COMMAND_DEFAULT);

    type.SetDefaults("html", "txt", true);
    EXPECT_EQ(type.GetExtensionForDefaultViewing(), "html");
    EXPECT_EQ(type.GetExtensionForDefaultEditing(), "txt");
    // With true only enabled commands are listed, which hides "Internal"; false lists both. The
    // array is refilled on each call, not appended to.
    type.GetViewerNames(names, true);
    EXPECT_EQ(names, wxArrayString(1, wxString("Default")));
    type.GetEditorNames(names, false);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], "Internal");
    const wxEditorCommand* internal = type.FindEditor("Internal");
    ASSERT_NE(internal, nullptr);
    EXPECT_FALSE(internal->IsEnabled());
    EXPECT_EQ(internal->GetType(), wxEDITOR_COMMAND_INTERNAL);
    // Titles match exactly.
    EXPECT_EQ(type.FindViewer("internal"), nullptr);
}

TEST(EditorCommands, CopiesOwnTheirCommands)
{
    wxEditorCommands original("HTML files", "", "html", wxEDITOR_MEDIA_EBOOK);
    original.SetDefaults("html", "txt", true);
    EXPECT_EQ(original.GetDefaultViewerName(), "Default");

    wxEditorCommands copy(original);
    copy.GetViewers()[0].SetTitle("Changed");
    copy.GetEditors().RemoveAt(0);
    // An index past the end is ignored, so the copy still has one editor.
    copy.GetEditors().RemoveAt(7);
    EXPECT_EQ(original.GetViewers()[0].GetTitle(), "Default");
    EXPECT_EQ(original.GetEditors().GetCount(), 2u);
    EXPECT_EQ(copy.GetEditors().GetCount(), 1u);

    // Assignment also replaces: the changed title is undone and the removed editor is back, two in
    // all.
    copy = original;
    EXPECT_EQ(copy.GetViewers()[0].GetTitle(), "Default");
    EXPECT_EQ(copy.GetEditors().GetCount(), 2u);
    EXPECT_EQ(copy.GetMediaType(), wxEDITOR_MEDIA_EBOOK);
}
