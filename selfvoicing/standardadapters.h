#pragma once

#include "selfvoicing/adapter.h"

class wxInitDialogEvent;

// A dialog: its title and, on request, the description of all its controls.
class SyDialogAdapter : public SyAdapter
{
public:
    SyDialogAdapter();

    wxString GetTypeName() override;
    wxString GetLabel() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    bool ApplyColours() override;

private:
    void OnInitDialog(wxInitDialogEvent& event);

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
