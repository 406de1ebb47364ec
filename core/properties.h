#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/variant.h>

#include <memory>
#include <vector>

// One named, typed value of a property bag. The variant's name is the property's key.
// The descriptive texts ride along with the value; the bag itself never reads them.
class SyProperty : public wxObject
{
public:
    enum
    {
        TextCount = 4,
        ExtraTextCount = 2
    };

    SyProperty();
    // A property keyed by the variant's name, holding it.
    explicit SyProperty(const wxVariant& value);
    SyProperty(const SyProperty& other) : wxObject() { Copy(other); }
    SyProperty& operator=(const SyProperty& other)
    {
        Copy(other);
        return *this;
    }

    void Copy(const SyProperty& other);

    wxString GetName() const { return m_value.GetName(); }
    void SetName(const wxString& name) { m_value.SetName(name); }

    const wxVariant& GetValue() const { return m_value; }
    wxVariant& GetValue() { return m_value; }
    // Keeps the property's name whatever name the given variant carries.
    void SetValue(const wxVariant& value);

    // Out-of-range indexes read as empty and are not stored.
    wxString GetText(int index) const;
    void SetText(int index, const wxString& text);
    wxString GetExtraText(int index) const;
    void SetExtraText(int index, const wxString& text);

    const wxArrayString& GetChoices() const;
    void SetChoices(const wxArrayString& choices);

    bool GetFlag() const { return !m_details || m_details->flag; }
    void SetFlag(bool flag);

private:
    // What most properties leave at its default; a library holds tens of thousands of
    // properties, so it takes room only once something in it is set.
    struct Details
    {
        wxString texts[TextCount];
        wxArrayString choices;
        wxString extraTexts[ExtraTextCount];
        bool flag = true;
    };
    Details& MakeDetails();

    wxVariant m_value;
    std::unique_ptr<Details> m_details;

    wxDECLARE_ABSTRACT_CLASS(SyProperty);
};

// An ordered bag of uniquely named properties. Names compare exactly, case-sensitively.
class SyProperties : public wxObject
{
public:
    SyProperties() = default;
    ~SyProperties() override { Clear(); }
    SyProperties(const SyProperties&) = delete;
    SyProperties& operator=(const SyProperties&) = delete;

    SyProperty* FindProperty(const wxString& name) const;
    // A copy of the value; an unnamed empty string when missing.
    wxVariant GetProperty(const wxString& name) const;
    wxString GetPropertyString(const wxString& name) const;
    // Typed reads convert as wxVariant does; a missing or unconvertible value gives the default.
    long GetPropertyLong(const wxString& name) const;
    bool GetPropertyBool(const wxString& name) const;
    double GetPropertyDouble(const wxString& name) const;

    SyProperty* GetNthProperty(size_t index) const;
    size_t GetCount() const { return m_properties.size(); }

    SyProperty* FindOrCreateProperty(const wxString& name);

    void SetProperty(const SyProperty& property);
    void SetProperty(const wxString& name, const wxString& value);
    void SetProperty(const wxString& name, long value);
    void SetProperty(const wxString& name, bool value);
    void SetProperty(const wxVariant& value);
    // Literals would otherwise pick the bool overload, and ints would be ambiguous.
    void SetProperty(const wxString& name, const char* value) { SetProperty(name, wxString(value)); }
    void SetProperty(const wxString& name, const wchar_t* value) { SetProperty(name, wxString(value)); }
    void SetProperty(const wxString& name, int value) { SetProperty(name, long(value)); }

    // Puts a property in the bag, which takes ownership: right after the property named
    // insertAfter when that one exists and has a successor, else at the end. A property of the
    // same name already there is replaced, and its value carries over to the new one.
    void InsertProperty(SyProperty* property, const wxString& insertAfter = wxString());

    void Clear();
    // Appends a deep copy of every property of the other bag, in order.
    void Copy(const SyProperties& other);

private:
    size_t IndexOf(const wxString& name) const;
    // The value's own name is not used.
    void SetValue(const wxString& name, const wxVariant& value);

    std::vector<std::unique_ptr<SyProperty>> m_properties;

    wxDECLARE_ABSTRACT_CLASS(SyProperties);
};
