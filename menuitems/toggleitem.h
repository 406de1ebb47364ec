#pragma once

#include "core/activator.h"
#include "core/menuitem.h"
#include "menuitems/variablevalidator.h"

// A row holding an on/off state: its label is the on label while on, else the off label.
// Activating it flips the state at once; the bound variable follows and a check-box event
// (integer 1 or 0) is sent with the item's string id.
class SyToggleMenuItem : public SyMenuItem
{
public:
    SyToggleMenuItem() : m_state(false) {}
    SyToggleMenuItem(const wxString& offLabel, const wxString& onLabel, const wxString& description,
                     const wxString& id, bool state);

    void Create(const wxString& offLabel, const wxString& onLabel, const wxString& description,
                const wxString& id, bool state);

    SyMenuItem* Clone() const override;
    void Copy(const SyToggleMenuItem& source);

    // The label follows the state.
    virtual bool SetToggleValue(bool state);
    bool GetToggleValue() const { return m_state; }
    const wxString& GetOffLabel() const { return m_offLabel; }
    const wxString& GetOnLabel() const { return m_onLabel; }

    void SendToggleEvent(bool state);

private:
    bool m_state;
    wxString m_offLabel;
    wxString m_onLabel;

    wxDECLARE_DYNAMIC_CLASS(SyToggleMenuItem);
};

// Flips the toggle, redraws its row and announces it once, with its new label.
class SyToggleActivator : public SyActivator
{
public:
    SyToggleActivator() = default;

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;
    // The bound variable, which the program may have changed, into the label.
    bool OnIdleUpdate(SyMenuController* controller, SyMenuItem* item) override;
    bool BeforeShow(SyMenuController* controller, SyMenuItem* item) override;

    wxDECLARE_DYNAMIC_CLASS(SyToggleActivator);
};

// Binds a toggle item to a bool variable.
class SyToggleValidator : public SyVariableValidator<SyToggleValidator, bool>
{
public:
    explicit SyToggleValidator(bool* variable = nullptr) : SyVariableValidator(variable) {}

    bool TransferDataFromMenu() override;
    bool TransferDataToMenu() override;

    wxDECLARE_DYNAMIC_CLASS(SyToggleValidator);
};
