#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/variant.h>

#include <memory>
#include <vector>

// One named, typed setting of an engine: the value is a wxVariant named by the key and holding
// a string, a long, a bool or a double.
class wxTTSProperty : public wxObject
{
    wxDECLARE_ABSTRACT_CLASS(wxTTSProperty);

public:
    wxTTSProperty() = default;
    explicit wxTTSProperty(const wxVariant& value) : m_value(value) {}
    wxTTSProperty(const wxTTSProperty& other) : wxObject() { Copy(other); }
    wxTTSProperty& operator=(const wxTTSProperty& other);

    void Copy(const wxTTSProperty& other);

    const wxVariant& GetVariant() const { return m_value; }
    wxVariant& GetVariant() { return m_value; }
    // Keeps the name; the value and its type are replaced.
    void SetValue(const wxVariant& value);
    wxString GetName() const { return m_value.GetName(); }

    wxString GetString() const;
    long GetLong() const;
    bool GetBool() const;
    double GetDouble() const;

    const wxArrayString& GetChoices() const { return m_choices; }
    void SetChoices(const wxArrayString& choices) { m_choices = choices; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    // Descriptive texts for editors of the setting.
    const wxString& GetLabel() const { return m_label; }
    void SetLabel(const wxString& text) { m_label = text; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& text) { m_description = text; }
    const wxString& GetHelpText() const { return m_helpText; }
    void SetHelpText(const wxString& text) { m_helpText = text; }
    const wxString& GetCategory() const { return m_category; }
    void SetCategory(const wxString& text) { m_category = text; }
    const wxString& GetUnits() const { return m_units; }
    void SetUnits(const wxString& text) { m_units = text; }
    const wxString& GetEditor() const { return m_editor; }
    void SetEditor(const wxString& text) { m_editor = text; }

private:
    wxString m_label;
    wxString m_description;
    wxString m_helpText;
    wxString m_category;
    wxString m_units;
    wxString m_editor;
    wxVariant m_value;
    wxArrayString m_choices;
    bool m_visible = true;
};

// An engine's settings in the order they were first set, looked up by exact name.
class wxTTSProperties : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(wxTTSProperties);

public:
    wxTTSProperties() = default;
    wxTTSProperties(const wxTTSProperties& other) : wxObject() { Copy(other); }
    wxTTSProperties& operator=(const wxTTSProperties& other);
    void Copy(const wxTTSProperties& other);

    wxTTSProperty* FindProperty(const wxString& name) const;
    wxTTSProperty* FindOrCreateProperty(const wxString& name);
    wxTTSProperty* GetNthProperty(size_t index) const;
    size_t GetCount() const { return m_properties.size(); }
    void Clear() { m_properties.clear(); }

    // A copy of the value; an empty string variant when missing.
    wxVariant GetProperty(const wxString& name) const;
    wxString GetPropertyString(const wxString& name) const;
    long GetPropertyLong(const wxString& name) const;
    bool GetPropertyBool(const wxString& name) const;
    double GetPropertyDouble(const wxString& name) const;

    void SetProperty(const wxString& name, const wxString& value);
    // A narrow literal would otherwise take the bool overload and store "1".
    void SetProperty(const wxString& name, const char* value) { SetProperty(name, wxString::FromUTF8(value)); }
    void SetProperty(const wxString& name, const wchar_t* value) { SetProperty(name, wxString(value)); }
    void SetProperty(const wxString& name, long value);
    void SetProperty(const wxString& name, int value) { SetProperty(name, static_cast<long>(value)); }
    void SetProperty(const wxString& name, bool value);
    void SetProperty(const wxString& name, double value);
    // The variant's name is the key.
    void SetProperty(const wxVariant& value);
    void SetProperty(const wxTTSProperty& property);

private:
    std::vector<std::unique_ptr<wxTTSProperty>> m_properties;
};
