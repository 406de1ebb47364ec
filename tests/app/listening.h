#pragma once

// The fixture of the listening tests: real keys pressed in the menu list of the running
// application, the words of the channels checked.
#include "core/containerctrl.h"
#include "core/fileutils.h"
#include "core/menu.h"
#include "core/menucontroller.h"
#include "core/menulistctrl.h"
#include "core/pagerctrl.h"
#include "core/viewmanager.h"
#include "menuitems/kindof.h"
#include "selfvoicing/summaryviewpanel.h"
#include "selfvoicing/textctrl.h"
#include "selfvoicing/textinputdialog.h"
#include "tests/app/apptest.h"
#include "tests/library/epubbuilder.h"
#include "tests/support/dialogscript.h"
#include "tests/support/eventloop.h"
#include "tests/support/recordingengine.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/time.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

class Listening : public SampleAppTest
{
protected:
    // Starts the program with the menu list focused as the user finds it.
    void StartFocused()
    {
        ASSERT_TRUE(Start());
        RunUntilSpoken();
        ASSERT_TRUE(FocusFor(m_frame->GetContainer()->GetMenuListCtrl()));
        RunLoopFor(200);
    }

    // Presses the key and waits until the Main channel says something containing the words.
    bool PressAndHear(int key, const wxString& words) { return PressAndHearOn(SySpeechChannelMain, key, 0, words); }

    // Presses the key with the modifiers and waits until the channel says something containing
    // the words.
    bool PressAndHearOn(int channel, int key, int modifiers, const wxString& words)
    {
        const size_t before = TextsOn(channel).size();
        m_keys.Char(key, modifiers);
        const bool heard = RunLoopUntil([&] {
            const std::vector<wxString> texts = TextsOn(channel);
            for (size_t i = before; i < texts.size(); ++i)
                if (texts[i].Contains(words))
                    return true;
            return false;
        }, 3000);
        if (!heard)
        {
            const std::vector<wxString> texts = TextsOn(channel);
            ADD_FAILURE() << "never heard \"" << words << "\"; last said: " << (texts.empty() ? "" : texts.back());
        }
        return heard;
    }

    std::vector<wxString> TextsOn(int channel)
    {
        return channel == SySpeechChannelMain
                   ? MainTexts()
                   : RecordedSpeech::TextsOf(&Speech().GetChannel(SySpeechChannelContent, false));
    }

    // The text of the page "Summary", where the book view shows a book.
    SyTextCtrl* SummaryText()
    {
        auto* panel = KindOf<SySummaryViewPanel>(
            App().GetViewManager().GetViewPagerCtrl()->GetPageByText(wxT("Summary")));
        return panel ? panel->GetTextCtrl() : nullptr;
    }

    // Starts the program with the book file as the library's one resource, and opens the library.
    void StartWithBook(const wxString& name, const std::string& bytes)
    {
        const wxString folder = m_home.Join("Books");
        ASSERT_TRUE(wxFileName::Mkdir(folder, 0700));
        EpubBuilder::WriteBytes(AppendPath(folder, name), bytes);
        ASSERT_NO_FATAL_FAILURE(StartFocused());
        ASSERT_TRUE(App().GetResourceLibrary().AddFolder(folder, false, true));
        ASSERT_TRUE(PressAndHear(WXK_RETURN, "Menu Library - all items;"));
    }

    // Tabs from the menu list until the focus is in the window, as the user does.
    bool TabTo(wxWindow* window)
    {
        for (int i = 0; i < 10 && window; ++i)
        {
            m_keys.Char(WXK_TAB);
            if (RunLoopUntil([window] { return wxWindow::FindFocus() == window; }, 500))
                return true;
        }
        ADD_FAILURE() << "the Tab key never reached the window";
        return false;
    }

    // In the number dialog opened by the next Return: types the text, closes the dialog with the
    // key, waits for the focus to come back to the menu list; what was said from the key on.
    wxString AnswerNumberDialog(const wxString& typed, int closingKey)
    {
        return AnswerDialog(
            [] {
                auto* dialog = static_cast<SyTextInputDialog*>(FindShownTopLevel(wxCLASSINFO(SyTextInputDialog)));
                return dialog ? static_cast<wxWindow*>(dialog->GetEntry()) : nullptr;
            },
            [&] {
                m_keys.Text(typed);
                m_keys.Char(closingKey);
            });
    }

    // In the dialog opened by the next Return: once the window that `target` finds has the
    // focus, presses the keys that `answer` presses, which close the dialog; waits for the
    // focus to come back to the menu list; what was said from those keys on.
    wxString AnswerDialog(const std::function<wxWindow*()>& target, const std::function<void()>& answer)
    {
        wxListCtrl* list = m_frame->GetContainer()->GetMenuListCtrl();
        auto inList = [list](wxWindow* focus) { return focus && (focus == list || focus->GetParent() == list); };
        size_t from = 0;
        wxLongLong closedAt, backAt;
        wxString said;
        DialogScript script({
            // Without a window manager nothing gives a new window the focus: do what one does.
            {"the dialog", [&] { return target() != nullptr; },
             [&] {
                 wxGetTopLevelParent(target())->Raise();
                 target()->SetFocus();
             }},
            {"the focus in the dialog", [&] { return target() && wxWindow::FindFocus() == target(); },
             [&] {
                 from = MainTexts().size();
                 answer();
             }},
            {"the dialog gone", [&] { return !target(); }, [&] { closedAt = wxGetLocalTimeMillis(); }},
            {"the focus back in the menu list",
             [&] { return inList(wxWindow::FindFocus()) || wxGetLocalTimeMillis() - closedAt > 1500; },
             [&] {
                 // The window manager gives the frame the focus back; without one, do what it does.
                 if (!inList(wxWindow::FindFocus()))
                 {
                     m_frame->Raise();
                     list->SetFocus();
                 }
                 backAt = wxGetLocalTimeMillis();
             }},
            {"a while after the focus came back", [&] { return wxGetLocalTimeMillis() - backAt > 500; },
             [&] {
                 said = SaidSince(from);
                 // An alert is answered, so that the script's wait can end.
                 if (ShowsMenu("Incorrect range value"))
                     m_keys.Char(WXK_RETURN);
             }},
        });
        m_keys.Char(WXK_RETURN);
        RunLoopUntil([&] { return script.IsDone() || !script.GetFailure().empty(); }, 10000);
        EXPECT_TRUE(script.IsDone()) << "gave up waiting for " << script.GetFailure();
        return said;
    }

    bool ShowsMenu(const wxString& title)
    {
        const SyMenu* menu = App().GetViewManager().GetMenuController()->GetCurrentMenu();
        return menu && menu->GetTitle() == title;
    }

    // Everything the Main channel said from the utterance at the index on, in one text.
    wxString SaidSince(size_t index)
    {
        wxString said;
        const std::vector<wxString> texts = MainTexts();
        for (size_t i = index; i < texts.size(); ++i)
            said << texts[i];
        return said;
    }

    wxUIActionSimulator m_keys;
};
