#pragma once

#include "core/activator.h"
#include "core/menuitem.h"

class SyMenuController;
class SySpeech;

// "Visual Settings": a dynamic row whose submenu, rebuilt from the view manager's visual
// settings on every activation, chooses the text size and the text, window and panel colours.
// Each change is applied at once to the menu list and to every adapted window.
class SyVisualSettingsMenuItem : public SyMenuItem
{
public:
    SyVisualSettingsMenuItem();
    SyVisualSettingsMenuItem(SyMenuController* controller, SySpeech* speech);

    SyMenuItem* Clone() const override;
    void Copy(const SyVisualSettingsMenuItem& source);

    SySpeech* GetSpeech() const { return m_speech; }
    SyMenuController* GetController() const { return m_controller; }

private:
    void BindHandlers();
    // Re-applies the one aspect that changed (SyAppearanceFlags); nothing without a view manager.
    static void Apply(int flags);

    void OnTextSizeSelected(wxCommandEvent& event);
    void OnTextColourSelected(wxCommandEvent& event);
    void OnWindowColourSelected(wxCommandEvent& event);
    void OnPanelColourSelected(wxCommandEvent& event);

    SySpeech* m_speech;
    SyMenuController* m_controller;

    wxDECLARE_CLASS(SyVisualSettingsMenuItem);
};

// Builds the visual settings submenu.
class SyVisualSettingsActivator : public SyActivator
{
public:
    explicit SyVisualSettingsActivator(SySpeech* speech = nullptr) : m_speech(speech) {}

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;

private:
    SySpeech* m_speech;

    wxDECLARE_DYNAMIC_CLASS(SyVisualSettingsActivator);
};

// Binds the text size row to the global view manager's visual settings: "SYSTEMDEFAULT" is
// -1, other entries are point sizes. A size not in the list leaves the row as it is.
class SyVisualSettingsTextSizeValidator : public SyValidator
{
public:
    SyVisualSettingsTextSizeValidator() = default;

    bool TransferDataFromMenu() override;
    bool TransferDataToMenu() override;
    SyValidator* Clone() const override;

    wxDECLARE_DYNAMIC_CLASS(SyVisualSettingsTextSizeValidator);
};
