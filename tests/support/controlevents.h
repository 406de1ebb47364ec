#pragma once

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>

// The command events that controls send when the user works them, sent by hand.

// As a click on the button with the id among the window's descendants does.
inline void ClickButton(wxWindow* window, int id)
{
    wxWindow* button = window->FindWindow(id);
    ASSERT_TRUE(button) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// As the user's choice of the entry in the list does.
inline void ChooseEntry(wxChoice* choice, const wxString& entry)
{
    ASSERT_TRUE(choice->SetStringSelection(entry)) << entry;
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(choice->GetSelection());
    event.SetString(entry);
    choice->GetEventHandler()->ProcessEvent(event);
}
