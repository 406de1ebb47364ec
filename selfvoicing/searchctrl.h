#pragma once

#include "selfvoicing/adaptationhandler.h"
#include "selfvoicing/textctrl.h"

class wxSearchCtrl;

// A search field spoken as one thing. Where the field has an inner text control, that control
// gets an adapter of its own which answers for the field and stays out of container
// descriptions; a native field is read through its own text entry.
class SySearchCtrlAdapter : public SyTextCtrlAdapter
{
public:
    SySearchCtrlAdapter();

    wxWindow* GetWindow() const override;
    wxString GetTypeName() override;
    wxString GetLabel() override;
    wxString GetStateText(bool brief) override;
    wxString GetContentText(bool brief) override;
    wxTextEntryBase* GetTextEntry() override;

    // The adapted window when it is a search field, else its parent when that is one.
    wxSearchCtrl* GetSearchCtrl() const;

private:
    void OnTextEnter(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(SySearchCtrlAdapter);
};

// Text controls and search fields, asked after the standard controls.
class SyTextCtrlVoiceAdaptationHandler : public SyVoiceAdaptationHandler
{
public:
    bool CanHandle(wxWindow* window) override;
    SyAdapter* CreateAdapter(wxWindow* window) override;
    bool Adapt(wxWindow* window, SySpeech* speech, wxShortcutManager* shortcutManager,
               SyAdaptationRecord& record) override;
    bool Unadapt(wxWindow* window, SyAdaptationRecord& record) override;
    bool AdaptChildren(wxWindow* window) override;

    wxDECLARE_DYNAMIC_CLASS(SyTextCtrlVoiceAdaptationHandler);
};

// Puts the text handler after the standard one.
class SyTextAdaptationModule : public wxModule
{
public:
    SyTextAdaptationModule();

    bool OnInit() override;
    void OnExit() override;

    wxDECLARE_DYNAMIC_CLASS(SyTextAdaptationModule);
};
