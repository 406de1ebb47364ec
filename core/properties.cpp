#include "core/properties.h"

wxIMPLEMENT_ABSTRACT_CLASS(SyProperty, wxObject);
wxIMPLEMENT_ABSTRACT_CLASS(SyProperties, wxObject);

SyProperty::SyProperty() : m_value(wxString()), m_flag(true) {}

void SyProperty::Copy(const SyProperty& other)
{
    if (&other == this)
        return;
    m_value = other.m_value;
    m_value.SetName(other.m_value.GetName());
    for (int i = 0; i < TextCount; ++i)
        m_texts[i] = other.m_texts[i];
    m_choices = other.m_choices;
    for (int i = 0; i < ExtraTextCount; ++i)
        m_extraTexts[i] = other.m_extraTexts[i];
    m_flag = other.m_flag;
}

void SyProperty::SetValue(const wxVariant& value)
{
    const wxString name = m_value.GetName();
    m_value = value;
    m_value.SetName(name);
}

wxString SyProperty::GetText(int index) const
{
    return index >= 0 && index < TextCount ? m_texts[index] : wxString();
}

void SyProperty::SetText(int index, const wxString& text)
{
    if (index >= 0 && index < TextCount)
        m_texts[index] = text;
}

wxString SyProperty::GetExtraText(int index) const
{
    return index >= 0 && index < ExtraTextCount ? m_extraTexts[index] : wxString();
}

void SyProperty::SetExtraText(int index, const wxString& text)
{
    if (index >= 0 && index < ExtraTextCount)
        m_extraTexts[index] = text;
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
    FindOrCreateProperty(name)->SetValue(wxVariant(value));
}

void SyProperties::SetProperty(const wxString& name, long value)
{
    FindOrCreateProperty(name)->SetValue(wxVariant(value));
}

void SyProperties::SetProperty(const wxString& name, bool value)
{
    FindOrCreateProperty(name)->SetValue(wxVariant(value));
}

void SyProperties::SetProperty(const wxVariant& value)
{
    FindOrCreateProperty(value.GetName())->SetValue(value);
}

void SyProperties::InsertProperty(SyProperty* property, const wxString& insertAfter)
{
    std::unique_ptr<SyProperty> owned(property);
    std::unique_ptr<SyProperty> replaced;
    const size_t existing = IndexOf(property->GetName());
    if (existing < m_properties.size())
    {
        replaced = std::move(m_properties[existing]);
        m_properties.erase(m_properties.begin() + existing);
    }

    size_t position = m_properties.size();
    if (!insertAfter.empty())
    {
        const size_t after = IndexOf(insertAfter);
        if (after + 1 < m_properties.size())
            position = after + 1;
    }
    m_properties.insert(m_properties.begin() + position, std::move(owned));

    if (replaced)
        property->SetValue(replaced->GetValue());
}

void SyProperties::Clear()
{
    m_properties.clear();
}

void SyProperties::Copy(const SyProperties& other)
{
    if (&other == this)
        return;
    for (const auto& property : other.m_properties)
        InsertProperty(new SyProperty(*property));
}
