#pragma once

#include "core/activator.h"

#include <wx/string.h>

// The base of items whose label and description show a live value through placeholder
// templates ("Volume: %VALUE%%"), re-expanded before the menu is listed and on every idle pass.
class SyAutoUpdateActivator : public SyActivator
{
public:
    SyAutoUpdateActivator() = default;
    SyAutoUpdateActivator(const wxString& labelTemplate, const wxString& descriptionTemplate)
        : m_labelTemplate(labelTemplate), m_descriptionTemplate(descriptionTemplate)
    {
    }

    // Replaces the placeholders the concrete item knows by their current values.
    virtual wxString ExpandTemplate(const wxString& text, bool isLabel) = 0;

    // Re-expands both templates into the item and redraws its row when either changed.
    bool UpdateItem(SyMenuController* controller, SyMenuItem* item);

    bool BeforeShow(SyMenuController* controller, SyMenuItem* item) override;
    bool OnIdleUpdate(SyMenuController* controller, SyMenuItem* item) override;

    void Copy(const SyAutoUpdateActivator& source);

    const wxString& GetLabelTemplate() const { return m_labelTemplate; }
    void SetLabelTemplate(const wxString& text) { m_labelTemplate = text; }
    const wxString& GetDescriptionTemplate() const { return m_descriptionTemplate; }
    void SetDescriptionTemplate(const wxString& text) { m_descriptionTemplate = text; }

private:
    wxString m_labelTemplate;
    wxString m_descriptionTemplate;

    wxDECLARE_ABSTRACT_CLASS(SyAutoUpdateActivator);
};
