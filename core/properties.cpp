/*
 * Keeps an ordered list of named variants and finds a property by walking the list and comparing
 * names. A property is its variant plus an optional block of texts, choices and a flag, left out
 * until something in it is set or copied. Plain values written by name go through SetValue, which
 * changes a property in place or appends one; InsertProperty also decides the position. Properties
 * are held by pointer, so a property's address survives growth and reordering until it is replaced
 * or cleared.
 */
#include "core/properties.h"

wxIMPLEMENT_ABSTRACT_CLASS(SyProperty, wxObject);
wxIMPLEMENT_ABSTRACT_CLASS(SyProperties, wxObject);

// Starts as an empty string, not as a null variant, so it has the string type before any value is
// set.
SyProperty::SyProperty() : m_value(wxString()) {}

SyProperty::SyProperty(const wxVariant& value) : m_value(value) {}

void SyProperty::Copy(const SyProperty& other)
{
    if (&other == this)
        return;
    // wxVariant's assignment copies the name too.
    m_value = other.m_value;
    // The block is duplicated, never shared, and dropped when the other has none; otherwise old
    // texts would outlive the copy.
    if (other.m_details)
        m_details = std::make_unique<Details>(*other.m_details);
    else
        m_details.reset();
}

SyProperty::Details& SyProperty::MakeDetails()
{
    if (!m_details)
        m_details = std::make_unique<Details>();
    return *m_details;
}

void SyProperty::SetValue(const wxVariant& value)
{
    // Shares the value's data and leaves the name alone.
    m_value.Ref(value);
}

wxString SyProperty::GetText(int index) const
{
    return m_details && index >= 0 && index < TextCount ? m_details->texts[index] : wxString();
}

void SyProperty::SetText(int index, const wxString& text)
{
    // Without a block an empty text already reads back as empty, so nothing is allocated; with one
    // it must be stored, to clear the old text.
    if (index >= 0 && index < TextCount && (m_details || !text.empty()))
        MakeDetails().texts[index] = text;
}

wxString SyProperty::GetExtraText(int index) const
{
    return m_details && index >= 0 && index < ExtraTextCount ? m_details->extraTexts[index] : wxString();
}

void SyProperty::SetExtraText(int index, const wxString& text)
{
    if (index >= 0 && index < ExtraTextCount && (m_details || !text.empty()))
        MakeDetails().extraTexts[index] = text;
}

const wxArrayString& SyProperty::GetChoices() const
{
    // Returned by reference, so the empty array has to outlive the call.
    static const wxArrayString none;
    return m_details ? m_details->choices : none;
}

void SyProperty::SetChoices(const wxArrayString& choices)
{
    if (m_details || !choices.empty())
        MakeDetails().choices = choices;
}

void SyProperty::SetFlag(bool flag)
{
    // Without a block the flag reads as true, so only false needs one.
    if (m_details || !flag)
        MakeDetails().flag = flag;
}

size_t SyProperties::IndexOf(const wxString& name) const
{
    for (size_t i = 0; i < m_properties.size(); ++i)
    {
        if (m_properties[i]->GetValue().GetName() == name)
            return i;
    }
    return m_properties.size();
}

SyProperty* SyProperties::FindProperty(const wxString& name) const
{
    const size_t index = IndexOf(name);
    return index < m_properties.size() ? m_properties[index].get() : nullptr;
}

wxVariant SyProperties::GetProperty(const wxString& name) const
{
    const SyProperty* property = FindProperty(name);
    return property ? property->GetValue() : wxVariant(wxString());
}

wxString SyProperties::GetPropertyString(const wxString& name) const
{
    const SyProperty* property = FindProperty(name);
    return property ? property->GetValue().MakeString() : wxString();
}

long SyProperties::GetPropertyLong(const wxString& name) const
{
    long value = 0;
    const SyProperty* property = FindProperty(name);
    if (!property || !property->GetValue().Convert(&value))
        return 0;
    return value;
}

bool SyProperties::GetPropertyBool(const wxString& name) const
{
    bool value = false;
    const SyProperty* property = FindProperty(name);
    if (!property || !property->GetValue().Convert(&value))
        return false;
    return value;
}

double SyProperties::GetPropertyDouble(const wxString& name) const
{
    double value = 0.0;
    const SyProperty* property = FindProperty(name);
    if (!property || !property->GetValue().Convert(&value))
        return 0.0;
    return value;
}

SyProperty* SyProperties::GetNthProperty(size_t index) const
{
    return index < m_properties.size() ? m_properties[index].get() : nullptr;
}

SyProperty* SyProperties::FindOrCreateProperty(const wxString& name)
{
    SyProperty* property = FindProperty(name);
    if (property)
        return property;
    property = new SyProperty;
    // Named before insertion, since InsertProperty looks for a duplicate by name.
    property->SetName(name);
    InsertProperty(property);
    return property;
}

void SyProperties::SetProperty(const SyProperty& property)
{
    FindOrCreateProperty(property.GetName())->Copy(property);
}

void SyProperties::SetProperty(const wxString& name, const wxString& value)
{
    SetValue(name, wxVariant(value));
}

void SyProperties::SetProperty(const wxString& name, long value)
{
    SetValue(name, wxVariant(value));
}

void SyProperties::SetProperty(const wxString& name, bool value)
{
    SetValue(name, wxVariant(value));
}

void SyProperties::SetProperty(const wxVariant& value)
{
    SetValue(value.GetName(), value);
}

void SyProperties::SetValue(const wxString& name, const wxVariant& value)
{
    // As FindOrCreateProperty and an assignment, without making the empty value first.
    if (SyProperty* property = FindProperty(name))
    {
        property->SetValue(value);
        return;
    }
    auto property = std::make_unique<SyProperty>(value);
    // The variant may carry another name or none; the key asked for wins.
    property->SetName(name);
    // Room for two at once: a bag holds at least two properties (a file's name and title) as
    // often as not, and the smallest allocation has room for two anyway.
    if (m_properties.empty())
        m_properties.reserve(2);
    m_properties.push_back(std::move(property));
}

void SyProperties::InsertProperty(SyProperty* property, const wxString& insertAfter)
{
    // Owned from here on, so property must come from new and belong to nobody else.
    std::unique_ptr<SyProperty> owned(property);
    std::unique_ptr<SyProperty> replaced;
    const size_t existing = IndexOf(property->GetName());
    if (existing < m_properties.size())
    {
        // Kept alive past the erase, because its value is still needed at the end.
        replaced = std::move(m_properties[existing]);
        m_properties.erase(m_properties.begin() + existing);
    }

    size_t position = m_properties.size();
    if (!insertAfter.empty())
    {
        // Looked up after the removal, which may have shifted the indexes. With A, B, C and a new
        // B to go after A, the list is now A, C: after is 0 and position 1, giving A, B, C. A
        // missing name yields the count, fails the test and leaves the position at the end.
        const size_t after = IndexOf(insertAfter);
        if (after + 1 < m_properties.size())
            position = after + 1;
    }
    m_properties.insert(m_properties.begin() + position, std::move(owned));

    // Only the value carries over; texts, choices and flag are the new property's.
    if (replaced)
        property->SetValue(replaced->GetValue());
}

void SyProperties::Clear()
{
    m_properties.clear();
}

void SyProperties::Copy(const SyProperties& other)
{
    // With one bag on both sides, InsertProperty would erase and insert in the very list being
    // walked and invalidate the loop.
    if (&other == this)
        return;
    for (const auto& property : other.m_properties)
        InsertProperty(new SyProperty(*property));
}
