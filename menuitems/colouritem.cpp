/*
 * Builds a choice item out of colour names and keeps a colour next to the inherited selection
 * index. Choosing an entry sets the colour from the database, while setting a colour looks for the
 * entry that bears its name. The two can differ on purpose: a colour without an entry is kept
 * although the row shows "Default". Activation is inherited and reaches the colour through the
 * virtual SetSelection.
 */
#include "menuitems/colouritem.h"

#include "menuitems/kindof.h"

#include <wx/gdicmn.h>
#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(SyColourMenuItem, SyChoiceMenuItem);
wxIMPLEMENT_DYNAMIC_CLASS(SyColourValidator, SyValidator);

namespace
{
// The labels after "Default"; each one upper-cased is the colour database's name.
const char* const kColourLabels[] = {
    "Aquamarine", "Black", "Blue", "Blue violet", "Brown", "Cadet blue", "Coral", "Cornflower blue", "Cyan",
    "Dark grey", "Dark green", "Dark olive green", "Dark orchid", "Dark slate blue", "Dark slate grey",
    "Dark turquoise", "Dim grey", "Firebrick", "Forest green", "Gold", "Goldenrod", "Grey", "Green",
    "Green yellow", "Indian red", "Khaki", "Light blue", "Light grey", "Light steel blue", "Lime green",
    "Light magenta", "Magenta", "Maroon", "Medium aquamarine", "Medium grey", "Medium blue",
    "Medium forest green", "Medium goldenrod", "Medium orchid", "Medium sea green", "Medium slate blue",
    "Medium spring green", "Medium turquoise", "Medium violet red", "Midnight blue", "Navy", "Orange",
    "Orange red", "Orchid", "Pale green", "Pink", "Plum", "Purple", "Red", "Salmon", "Sea green", "Sienna",
    "Sky blue", "Slate blue", "Spring green", "Steel blue", "Tan", "Thistle", "Turquoise", "Violet",
    "Violet red", "Wheat", "White", "Yellow", "Yellow green"};

// The entry the database names for the colour; 0 ("Default") when it has no name.
int EntryOf(const wxArrayString& ids, const wxColour& colour)
{
    if (!colour.IsOk())
        return 0;
    const wxString name = wxTheColourDatabase->FindName(colour);
    // The comparison is case-sensitive and relies on Create having upper-cased the ids. A colour
    // the database names "BLUE" gives entry 3, since "Default" is 0 and "Aquamarine" is 1.
    const int index = name.empty() ? wxNOT_FOUND : ids.Index(name, true);
    return index == wxNOT_FOUND ? 0 : index;
}
} // namespace

SyColourMenuItem::SyColourMenuItem(const wxString& labelTemplate, const wxString& descriptionTemplate,
                                   const wxString& id, const wxColour& colour)
{
    Create(labelTemplate, descriptionTemplate, id, colour);
}

void SyColourMenuItem::Create(const wxString& labelTemplate, const wxString& descriptionTemplate,
                              const wxString& id, const wxColour& colour)
{
    wxArrayString labels, ids, descriptions;
    labels.Add(wxT("Default"));
    ids.Add(wxT("DEFAULT"));
    descriptions.Add(wxString::Format(_("Select colour %s."), wxT("Default")));
    for (const char* label : kColourLabels)
    {
        labels.Add(label);
        ids.Add(wxString(label).Upper());
        descriptions.Add(wxString::Format(_("Select colour %s."), label));
    }
    // The base class is given only the index, so the colour itself has to be stored here.
    m_colour = colour;
    SyChoiceMenuItem::Create(labelTemplate, descriptionTemplate, id, labels, ids, descriptions,
                             EntryOf(ids, colour));
}

SyMenuItem* SyColourMenuItem::Clone() const
{
    SyColourMenuItem* item = new SyColourMenuItem;
    item->Copy(*this);
    return item;
}

void SyColourMenuItem::Copy(const SyColourMenuItem& source)
{
    SyChoiceMenuItem::Copy(source);
    m_colour = source.m_colour;
}

void SyColourMenuItem::SetSelection(int index)
{
    SyChoiceMenuItem::SetSelection(index);
    // Choosing "Default" also drops a colour without a name that was shown as entry 0 until then.
    if (index == 0)
    {
        m_colour = wxColour();
        return;
    }
    const wxString id = GetSelectedId();
    // An index outside the list gives an empty id; then, as for an id the database does not know,
    // the earlier colour stays.
    const wxColour named = id.empty() ? wxColour() : wxTheColourDatabase->Find(id);
    if (named.IsOk())
        m_colour = named;
}

void SyColourMenuItem::SetColour(const wxColour& colour)
{
    m_colour = colour;
    // Calls the base version by name because the override would unset the colour on entry 0,
    // losing one that has no name.
    SyChoiceMenuItem::SetSelection(EntryOf(GetIds(), colour));
}

bool SyColourValidator::TransferDataFromMenu()
{
    // After "Default" the variable receives a colour that is not Ok, so its readers have to test
    // IsOk().
    if (SyColourMenuItem* item = BoundItem<SyColourMenuItem>())
        *m_variable = item->GetColour();
    return true;
}

bool SyColourValidator::TransferDataToMenu()
{
    // SetColour keeps even a colour without a name, so transferring back without a new choice
    // returns the same value.
    if (SyColourMenuItem* item = BoundItem<SyColourMenuItem>())
        item->SetColour(*m_variable);
    return true;
}
