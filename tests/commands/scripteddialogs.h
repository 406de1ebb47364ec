#pragma once

#include "selfvoicing/messagedialog.h"
#include "selfvoicing/textinputdialog.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <vector>

// Answers the modal dialogs of a test in turn without showing them: each answer may look at
// the dialog and fill it in, and gives the id the dialog ends with. A dialog beyond the script
// is cancelled. Every dialog's title is noted, and a message box's message too.
class ScriptedDialogs : public wxModalDialogHook
{
public:
    using Answer = std::function<int(wxDialog&)>;

    explicit ScriptedDialogs(std::deque<Answer> answers = {}) : m_answers(std::move(answers))
    {
        Register();
    }
    ~ScriptedDialogs() override { Unregister(); }

    void Add(Answer answer) { m_answers.push_back(std::move(answer)); }
    size_t Unanswered() const { return m_answers.size(); }

    // Ends the dialog with the id.
    static Answer Press(int id)
    {
        return [id](wxDialog&) { return id; };
    }
    // Types the text into a text prompt and confirms it.
    static Answer Type(const wxString& text)
    {
        return [text](wxDialog& dialog) -> int {
            if (auto* prompt = dynamic_cast<SyTextInputDialog*>(&dialog))
                prompt->SetValue(text);
            return wxID_OK;
        };
    }
    // Lets the test fill the dialog's controls, then confirms it as OK does.
    template <class Dialog>
    static Answer Fill(std::function<void(Dialog&)> fill, int id = wxID_OK)
    {
        return [fill, id](wxDialog& dialog) -> int {
            auto* typed = dynamic_cast<Dialog*>(&dialog);
            if (!typed)
                return wxID_CANCEL;
            fill(*typed);
            if (id == wxID_OK && !(typed->Validate() && typed->TransferDataFromWindow()))
                return wxID_CANCEL;
            return id;
        };
    }

    std::vector<wxString> titles;
    std::vector<wxString> messages;

protected:
    // wxDynamicCast casts down before it checks, which the sanitizer takes for a bad cast.
    int Enter(wxDialog* dialog) override
    {
        titles.push_back(dialog->GetTitle());
        if (auto* box = dynamic_cast<SyMessageDialog*>(dialog))
            messages.push_back(box->GetMessage());
        if (m_answers.empty())
            return wxID_CANCEL;
        const Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        return answer(*dialog);
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<Answer> m_answers;
};

// Clicks the button with the id inside the window, as the user would.
inline void PressButton(wxWindow* window, int id)
{
    wxWindow* button = window->FindWindow(id);
    ASSERT_TRUE(button) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}
