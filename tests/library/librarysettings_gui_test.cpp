/*
 * Checks that a SySupportedFiles table and a wxCheckListBox pass their rows and marks to each
 * other in both directions, matched by position.
 */
#include "library/librarysettings.h"

#include "tests/support/eventloop.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/frame.h>

TEST(SupportedFilesGui, CheckListShowsAndTakesTheFlags)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Test");
    auto* list = new wxCheckListBox(frame, wxID_ANY);
    frame->Show();

    SySupportedFiles files;
    files.Add(wxT("mp3"), wxT("MP3 audio files"));
    files.Add(wxT("ogg"), wxT("MP3 audio files"), false);
    files.Add(wxT("epub"), wxT("Epub books"));
    files.ToCheckListBox(list, false);
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(1), wxT("MP3 audio files"));
    EXPECT_TRUE(list->IsChecked(0));
    EXPECT_FALSE(list->IsChecked(1));

    // Changing the mark by code touches only the control; the table learns of it in
    // FromCheckListBox.
    list->Check(0, false);
    files.FromCheckListBox(list);
    EXPECT_FALSE(files.IsEnabled(wxT("mp3")));
    EXPECT_TRUE(files.IsEnabled(wxT("epub")));

    // Without a rebuild the rows stay; the marks follow the table.
    files.Add(wxT("cbz"), wxT("CBZ files"));
    files.SetEnabled(1, true);
    // The table now has 4 types and the list still 3 rows, so only rows 0 to 2 get their marks.
    files.ToCheckListBox(list, false);
    EXPECT_EQ(list->GetCount(), 3u);
    EXPECT_TRUE(list->IsChecked(1));
    files.ToCheckListBox(list, true);
    EXPECT_EQ(list->GetCount(), 4u);
    EXPECT_EQ(list->GetString(3), wxT("CBZ files"));

    frame->Destroy();
    // Destroy only schedules the deletion, so the loop runs until the frame is really gone.
    RunLoopUntil([] { return wxTopLevelWindows.empty(); });
}
