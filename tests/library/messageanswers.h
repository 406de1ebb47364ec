#pragma once

#include "selfvoicing/messagedialog.h"

#include <wx/modalhook.h>

#include <vector>

// Answers every message box with OK at once and keeps what each said, as "caption: message".
class MessageAnswers : public wxModalDialogHook
{
public:
    MessageAnswers() { Register(); }
    ~MessageAnswers() override { Unregister(); }

    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<SyMessageDialog*>(dialog))
            messages.push_back(box->GetTitle() + wxT(": ") + box->GetMessage());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};
