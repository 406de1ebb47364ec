#pragma once

#include <wx/module.h>
#include <wx/object.h>

#include <memory>
#include <vector>

class wxShortcutManager;
class wxWindow;
class SyAdapter;
class SyAdaptationRecord;
class SySpeech;

// Decides whether it can voice a window, and creates, attaches and removes its adapter.
class SyVoiceAdaptationHandler : public wxObject
{
public:
    virtual bool CanHandle(wxWindow* window) = 0;
    virtual SyAdapter* CreateAdapter(wxWindow* window) = 0;
    virtual bool Adapt(wxWindow* window, SySpeech* speech, wxShortcutManager* shortcutManager,
                       SyAdaptationRecord& record);
    virtual bool Unadapt(wxWindow* window, SyAdaptationRecord& record);
    virtual bool AdaptChildren(wxWindow* window);

    wxDECLARE_ABSTRACT_CLASS(SyVoiceAdaptationHandler);
};

// Dialogs, frames, panels and the standard controls. Adapters are made by class name, so a
// kind whose adapter is not built in stays silent.
class SyStandardControlsVoiceAdaptationHandler : public SyVoiceAdaptationHandler
{
public:
    bool CanHandle(wxWindow* window) override;
    SyAdapter* CreateAdapter(wxWindow* window) override;

    wxDECLARE_DYNAMIC_CLASS(SyStandardControlsVoiceAdaptationHandler);
};

using SyVoiceAdaptationHandlerList = std::vector<std::unique_ptr<SyVoiceAdaptationHandler>>;

// The handlers in the order they are asked: standard controls first, then text controls.
SyVoiceAdaptationHandlerList& GetVoiceAdaptationHandlers();
// The first handler that can voice the window, or null.
SyVoiceAdaptationHandler* FindVoiceAdaptationHandler(wxWindow* window);

// Fills the handler list at start-up and empties it at clean-up.
class SySelfVoicingModule : public wxModule
{
public:
    bool OnInit() override;
    void OnExit() override;

    wxDECLARE_DYNAMIC_CLASS(SySelfVoicingModule);
};
