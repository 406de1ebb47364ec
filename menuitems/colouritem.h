#pragma once

#include "menuitems/choiceitem.h"
#include "menuitems/variablevalidator.h"

#include <wx/colour.h>

// A choice among "Default" and the named colours of wxWidgets' colour database, holding the
// chosen colour: unset (not Ok) for "Default".
class SyColourMenuItem : public SyChoiceMenuItem
{
public:
    SyColourMenuItem() = default;
    SyColourMenuItem(const wxString& labelTemplate, const wxString& descriptionTemplate, const wxString& id,
                     const wxColour& colour);

    void Create(const wxString& labelTemplate, const wxString& descriptionTemplate, const wxString& id,
                const wxColour& colour);

    SyMenuItem* Clone() const override;
    void Copy(const SyColourMenuItem& source);

    // Entry 0 unsets the colour; another entry takes the database's colour of its id.
    void SetSelection(int index) override;
    // Keeps the colour and selects the entry the database names for it, "Default" when it has
    // no name.
    void SetColour(const wxColour& colour);
    wxColour GetColour() const { return m_colour; }

private:
    wxColour m_colour;

    wxDECLARE_DYNAMIC_CLASS(SyColourMenuItem);
};

// Binds a colour item to a wxColour variable.
class SyColourValidator : public SyVariableValidator<SyColourValidator, wxColour>
{
public:
    explicit SyColourValidator(wxColour* variable = nullptr) : SyVariableValidator(variable) {}

    bool TransferDataFromMenu() override;
    bool TransferDataToMenu() override;

    wxDECLARE_DYNAMIC_CLASS(SyColourValidator);
};
