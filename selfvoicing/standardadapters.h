#pragma once

#include "selfvoicing/adapter.h"
#include "selfvoicing/dialogintrogate.h"

class wxInitDialogEvent;
class wxShowEvent;

// Sent to an adapted dialog as it opens, once its adapter has said what it is: a dialog that says
// more (its message, its prompt) says it then.
wxDECLARE_EVENT(SY_EVT_DIALOG_OPENING, wxCommandEvent);

// A dialog: its title and, on request, the description of all its controls. Its opening words
// wait for its first focus (SyDialogIntroGate).
class SyDialogAdapter : public SyAdapter
{
public:
    SyDialogAdapter();

    wxString GetTypeName() override;
    wxString GetLabel() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    bool ApplyColours() override;
    // Attaching always updates the appearance: a hidden dialog's next showing is gated then.
    bool UpdateAppearance(int flags) override;

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnShow(wxShowEvent& event);
    // "showing dialog" and the title, then whatever the dialog says itself.
    void SayOpening();
    // The initialisation, when the first focus came before it.
    void InitWindow();

    SyDialogIntroGate m_introGate;

    wxDECLARE_DYNAMIC_CLASS(SyDialogAdapter);
};

// A panel is described only through its controls.
class SyPanelAdapter : public SyAdapter
{
public:
    wxString GetTypeName() override;
    wxString GetLabel() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    bool IsDescribedInContainer() override;
    bool ApplyColours() override;
    bool AfterUpdateAppearance(int flags) override;

    wxDECLARE_DYNAMIC_CLASS(SyPanelAdapter);
};

// A push button; a fixed spoken name serves icon-like buttons.
class SyButtonAdapter : public SyAdapter
{
public:
    SyButtonAdapter();
    explicit SyButtonAdapter(const wxString& name);

    wxString GetTypeName() override;
    wxString GetLabel() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    bool UpdateAppearance(int flags) override;

private:
    void OnButton(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SyButtonAdapter);
};

// The background takes the panel colour only when one is set; the text takes the text colour.
bool ApplyPanelColours(wxWindow* window);
