#pragma once

#include "core/autoupdateactivator.h"
#include "core/menuitem.h"
#include "menuitems/variablevalidator.h"

// A row holding a text edited in a spoken text input dialog ("%VALUE%" in its templates; style
// bit SyMenuStyleMultiLine asks for several lines). A change is written to the bound variable
// and sent as a text-updated event with the item's string id.
class SyTextMenuItem : public SyMenuItem
{
public:
    SyTextMenuItem() = default;
    SyTextMenuItem(const wxString& labelTemplate, const wxString& descriptionTemplate, const wxString& id,
                   const wxString& caption, const wxString& prompt, const wxString& value, int style = 0);

    void Create(const wxString& labelTemplate, const wxString& descriptionTemplate, const wxString& id,
                const wxString& caption, const wxString& prompt, const wxString& value, int style = 0);

    SyMenuItem* Clone() const override;
    void Copy(const SyTextMenuItem& source);

    // The variable follows.
    void SetValue(const wxString& text);
    const wxString& GetValue() const { return m_value; }
    const wxString& GetCaption() const { return m_caption; }
    const wxString& GetPrompt() const { return m_prompt; }

    void SendTextUpdatedEvent(const wxString& text);
    wxString ExpandTemplate(const wxString& text, bool isLabel) const;

private:
    wxString m_caption;
    wxString m_prompt;
    wxString m_value;

    wxDECLARE_DYNAMIC_CLASS(SyTextMenuItem);
};

// Opens the dialog; an accepted, changed text becomes the item's value.
class SyTextActivator : public SyAutoUpdateActivator
{
public:
    SyTextActivator() = default;
    SyTextActivator(const wxString& labelTemplate, const wxString& descriptionTemplate)
        : SyAutoUpdateActivator(labelTemplate, descriptionTemplate)
    {
    }

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;
    wxString ExpandTemplate(const wxString& text, bool isLabel) override;

    wxDECLARE_DYNAMIC_CLASS(SyTextActivator);
};

// Binds a text item to a string variable.
class SyTextValidator : public SyVariableValidator<SyTextValidator, wxString>
{
public:
    explicit SyTextValidator(wxString* variable = nullptr) : SyVariableValidator(variable) {}

    bool TransferDataFromMenu() override;
    bool TransferDataToMenu() override;

    wxDECLARE_DYNAMIC_CLASS(SyTextValidator);
};
