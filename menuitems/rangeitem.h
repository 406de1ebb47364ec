#pragma once

#include "core/autoupdateactivator.h"
#include "core/menuitem.h"
#include "menuitems/variablevalidator.h"

// A row holding an integer between a minimum and a maximum ("%VALUE%", "%MINVALUE%",
// "%MAXVALUE%" in its templates). Activating it opens a submenu, built anew each time, that
// steps the value down or up by one or asks for a number; each accepted change is written to
// the bound variable and sent as a spin-control event with the item's string id.
class SyRangeMenuItem : public SyMenuItem
{
public:
    SyRangeMenuItem() : m_minimum(0), m_maximum(0), m_value(0) {}
    SyRangeMenuItem(const wxString& labelTemplate, const wxString& descriptionTemplate, const wxString& id,
                    int minimum, int maximum, int value);

    void Create(const wxString& labelTemplate, const wxString& descriptionTemplate, const wxString& id,
                int minimum, int maximum, int value);

    SyMenuItem* Clone() const override;
    void Copy(const SyRangeMenuItem& source);

    // Stores any integer (the limits are the activator's to keep); the variable follows.
    void SetValue(int value);
    int GetValue() const { return m_value; }
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }

    void SendValueChangedEvent(int value);
    wxString ExpandTemplate(const wxString& text, bool isLabel) const;

private:
    int m_minimum;
    int m_maximum;
    int m_value;

    wxDECLARE_DYNAMIC_CLASS(SyRangeMenuItem);
};

enum SyRangeActivatorMode
{
    SyRangeIncrement = 1,
    SyRangeDecrement = 2,
    SyRangeEnterNumber = 3,
    SyRangeOpenMenu = 4
};

// The range item's own activator (opens the submenu) and the activators of the submenu's rows.
class SyRangeActivator : public SyAutoUpdateActivator
{
public:
    SyRangeActivator() : m_mode(SyRangeOpenMenu), m_controller(nullptr), m_rangeItem(nullptr) {}
    SyRangeActivator(const wxString& labelTemplate, const wxString& descriptionTemplate, int mode,
                     SyMenuController* controller, SyMenuItem* rangeItem)
        : SyAutoUpdateActivator(labelTemplate, descriptionTemplate),
          m_mode(mode),
          m_controller(controller),
          m_rangeItem(rangeItem)
    {
    }

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;
    wxString ExpandTemplate(const wxString& text, bool isLabel) override;

    // Refused, and silent, beyond the limits.
    virtual bool Step(int delta);
    // Asks for a number in a dialog; one outside the limits is answered with an alert.
    virtual bool EnterNumber();

    void Copy(const SyRangeActivator& source);

    // The stored range item, else the owner item, when it is a range item.
    SyRangeMenuItem* GetRangeItem() const;
    int GetMode() const { return m_mode; }

private:
    SyMenu* BuildMenu(SyMenuController* controller, SyMenuItem* item);

    int m_mode;
    SyMenuController* m_controller;
    SyMenuItem* m_rangeItem;

    wxDECLARE_DYNAMIC_CLASS(SyRangeActivator);
};

// Binds a range item to an int variable.
class SyRangeValidator : public SyVariableValidator<SyRangeValidator, int>
{
public:
    explicit SyRangeValidator(int* variable = nullptr) : SyVariableValidator(variable) {}

    bool TransferDataFromMenu() override;
    // The variable is taken as it is, even outside the limits.
    bool TransferDataToMenu() override;

    wxDECLARE_DYNAMIC_CLASS(SyRangeValidator);
};

// How a typed number is read: optional blanks and sign, then decimal digits; no digits read as
// 0. False when the digits do not fit a long (then out of any limits). The digits as typed go
// to *digits when given.
bool ParseRangeNumber(const wxString& text, long* value, wxString* digits = nullptr);
