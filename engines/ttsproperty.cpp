/*
 * Stores an engine's settings as named variants and converts them on reading. A wxTTSProperties
 * owns its wxTTSProperty objects; setters find or create the entry for a key and replace its
 * value, while getters look it up and fall back to an empty value, zero or false. The key lives in
 * the variant's own name, so code that replaces a value has to preserve that name or the entry can
 * no longer be found.
 */
#include "engines/ttsproperty.h"

wxIMPLEMENT_ABSTRACT_CLASS(wxTTSProperty, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxTTSProperties, wxObject);

wxTTSProperty& wxTTSProperty::operator=(const wxTTSProperty& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

// Takes over the name along with the value, unlike SetValue. A new field must be added here too,
// as the copy constructor and assignment both rely on this method.
void wxTTSProperty::Copy(const wxTTSProperty& other)
{
    m_value = other.m_value;
    m_label = other.m_label;
    m_description = other.m_description;
    m_helpText = other.m_helpText;
    m_category = other.m_category;
    m_units = other.m_units;
    m_editor = other.m_editor;
    m_choices = other.m_choices;
    m_visible = other.m_visible;
}

void wxTTSProperty::SetValue(const wxVariant& value)
{
    // Assigning a variant also assigns its name. A plain wxVariant(5L) has an empty one, so
    // without this step the property would lose its key.
    const wxString name = m_value.GetName();
    m_value = value;
    m_value.SetName(name);
}

// Values of other types are rendered as text, so a long 5 gives "5"; a null variant gives an empty
// string.
wxString wxTTSProperty::GetString() const
{
    return m_value.IsNull() ? wxString() : m_value.MakeString();
}

// Converts where it can: the string "12" gives 12 and the double 2.7 gives 2. A null or
// unconvertible value gives 0.
long wxTTSProperty::GetLong() const
{
    long value = 0;
    return m_value.IsNull() || !m_value.Convert(&value) ? 0 : value;
}

// The strings "yes", "true" and "1" give true; one that is no such word, like "maybe", fails to
// convert and gives false.
bool wxTTSProperty::GetBool() const
{
    bool value = false;
    return m_value.IsNull() || !m_value.Convert(&value) ? false : value;
}

double wxTTSProperty::GetDouble() const
{
    double value = 0.0;
    return m_value.IsNull() || !m_value.Convert(&value) ? 0.0 : value;
}

wxTTSProperties& wxTTSProperties::operator=(const wxTTSProperties& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

// Makes new property objects, so the two collections share none. The list is emptied first, so
// other must be a different object, which operator= checks; pointers handed out earlier become
// invalid.
void wxTTSProperties::Copy(const wxTTSProperties& other)
{
    m_properties.clear();
    for (const auto& property : other.m_properties)
        m_properties.push_back(std::make_unique<wxTTSProperty>(*property));
}

// The collection keeps ownership. A pointer stays valid while properties are added, since the
// vector holds pointers to them, but not after Clear or Copy.
wxTTSProperty* wxTTSProperties::FindProperty(const wxString& name) const
{
    for (const auto& property : m_properties)
    {
        if (property->GetName() == name)
            return property.get();
    }
    return nullptr;
}

wxTTSProperty* wxTTSProperties::FindOrCreateProperty(const wxString& name)
{
    if (wxTTSProperty* found = FindProperty(name))
        return found;
    // The new entry starts as an empty string already named by the key, which SetValue then
    // preserves.
    m_properties.push_back(std::make_unique<wxTTSProperty>(wxVariant(wxString(), name)));
    return m_properties.back().get();
}

wxTTSProperty* wxTTSProperties::GetNthProperty(size_t index) const
{
    return index < m_properties.size() ? m_properties[index].get() : nullptr;
}

// A missing key is not created, but the returned variant still carries its name.
wxVariant wxTTSProperties::GetProperty(const wxString& name) const
{
    if (const wxTTSProperty* property = FindProperty(name))
        return property->GetVariant();
    return wxVariant(wxString(), name);
}

// For this and the typed getters below, a missing property looks the same as one that is empty or
// cannot be converted; FindProperty tells them apart.
wxString wxTTSProperties::GetPropertyString(const wxString& name) const
{
    const wxTTSProperty* property = FindProperty(name);
    return property ? property->GetString() : wxString();
}

long wxTTSProperties::GetPropertyLong(const wxString& name) const
{
    const wxTTSProperty* property = FindProperty(name);
    return property ? property->GetLong() : 0;
}

bool wxTTSProperties::GetPropertyBool(const wxString& name) const
{
    const wxTTSProperty* property = FindProperty(name);
    return property ? property->GetBool() : false;
}

double wxTTSProperties::GetPropertyDouble(const wxString& name) const
{
    const wxTTSProperty* property = FindProperty(name);
    return property ? property->GetDouble() : 0.0;
}

// The variant built here has no name; SetValue keeps the key. The stored type becomes that of the
// latest setter used.
void wxTTSProperties::SetProperty(const wxString& name, const wxString& value)
{
    FindOrCreateProperty(name)->SetValue(wxVariant(value));
}

void wxTTSProperties::SetProperty(const wxString& name, long value)
{
    FindOrCreateProperty(name)->SetValue(wxVariant(value));
}

void wxTTSProperties::SetProperty(const wxString& name, bool value)
{
    FindOrCreateProperty(name)->SetValue(wxVariant(value));
}

void wxTTSProperties::SetProperty(const wxString& name, double value)
{
    FindOrCreateProperty(name)->SetValue(wxVariant(value));
}

void wxTTSProperties::SetProperty(const wxVariant& value)
{
    FindOrCreateProperty(value.GetName())->SetValue(value);
}

void wxTTSProperties::SetProperty(const wxTTSProperty& property)
{
    // An existing entry keeps its place in the order, while its texts, choices and visibility are
    // replaced along with the value.
    wxTTSProperty* target = FindOrCreateProperty(property.GetName());
    target->Copy(property);
}
