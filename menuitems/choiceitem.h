#pragma once

#include "core/autoupdateactivator.h"
#include "core/menuitem.h"
#include "menuitems/variablevalidator.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// A row holding one entry of a fixed list; "%VALUE%" in its templates is the chosen entry's
// label. Activating it asks with a modal choice menu; a change is written to the bound
// variable and sent as a choice-selected event (integer the index, string the label) with the
// id of the item's string id, climbing from the item to its menus.
class SyChoiceMenuItem : public SyMenuItem
{
public:
    SyChoiceMenuItem() : m_selection(-1) {}
    SyChoiceMenuItem(const wxString& labelTemplate, const wxString& descriptionTemplate, const wxString& id,
                     const wxArrayString& labels, const wxArrayString& ids, const wxArrayString& descriptions,
                     int selection);

    void Create(const wxString& labelTemplate, const wxString& descriptionTemplate, const wxString& id,
                const wxArrayString& labels, const wxArrayString& ids, const wxArrayString& descriptions,
                int selection);

    SyMenuItem* Clone() const override;
    void Copy(const SyChoiceMenuItem& source);

    // New entries for a list that changed (an engine's voices); the selection is left to the caller.
    void SetEntries(const wxArrayString& labels, const wxArrayString& ids, const wxArrayString& descriptions);
    // Stores the index unchecked; -1, or an index past the lists, reads as no selection.
    virtual void SetSelection(int index);
    // The first entry with exactly this label becomes the selection; its index, or -1.
    virtual int SetSelectionByLabel(const wxString& label);
    virtual int SetSelectionById(const wxString& id);
    virtual wxString ExpandTemplate(const wxString& text, bool isLabel);

    int GetSelection() const { return m_selection; }
    wxString GetSelectedLabel() const;
    wxString GetSelectedId() const;
    const wxArrayString& GetLabels() const { return m_labels; }
    const wxArrayString& GetIds() const { return m_ids; }
    const wxArrayString& GetDescriptions() const { return m_descriptions; }

    // Sends the choice-selected event; nothing for an item without string id.
    void SendChoiceEvent(int index);

private:
    wxArrayString m_labels;
    wxArrayString m_ids;
    wxArrayString m_descriptions;
    int m_selection;

    wxDECLARE_DYNAMIC_CLASS(SyChoiceMenuItem);
};

// The choice item's activator: asks for the entry and re-expands the templates.
class SyChoiceActivator : public SyAutoUpdateActivator
{
public:
    SyChoiceActivator() = default;
    SyChoiceActivator(const wxString& labelTemplate, const wxString& descriptionTemplate)
        : SyAutoUpdateActivator(labelTemplate, descriptionTemplate)
    {
    }

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;
    wxString ExpandTemplate(const wxString& text, bool isLabel) override;

    wxDECLARE_DYNAMIC_CLASS(SyChoiceActivator);
};

// Binds a choice item to a string variable holding the chosen entry's label.
class SyChoiceValidator : public SyVariableValidator<SyChoiceValidator, wxString>
{
public:
    explicit SyChoiceValidator(wxString* variable = nullptr) : SyVariableValidator(variable) {}

    bool TransferDataFromMenu() override;
    // A value that is not among the labels leaves the selection as it was.
    bool TransferDataToMenu() override;

    wxDECLARE_DYNAMIC_CLASS(SyChoiceValidator);
};
