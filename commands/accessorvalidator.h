#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textentry.h>
#include <wx/validate.h>

#include <functional>
#include <type_traits>
#include <utility>

// Moves one field of an object between it and a control through the object's accessors, since
// the command store keeps its fields private: a text entry shows a string, a check box a bool,
// a choice an index. The object must outlive the validator.
template <class Value>
class wxAccessorValidator : public wxValidator
{
public:
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;

    wxAccessorValidator(Getter get, Setter set) : m_get(std::move(get)), m_set(std::move(set)) {}
    wxAccessorValidator(const wxAccessorValidator& other)
        : wxValidator(), m_get(other.m_get), m_set(other.m_set)
    {
        Copy(other);
    }

    wxObject* Clone() const override { return new wxAccessorValidator(*this); }
    bool Validate(wxWindow*) override { return true; }

    bool TransferToWindow() override
    {
        wxWindow* window = GetWindow();
        if constexpr (std::is_same_v<Value, wxString>)
        {
            if (auto* entry = dynamic_cast<wxTextEntry*>(window))
            {
                entry->ChangeValue(m_get());
                return true;
            }
        }
        else if constexpr (std::is_same_v<Value, bool>)
        {
            if (auto* box = dynamic_cast<wxCheckBox*>(window))
            {
                box->SetValue(m_get());
                return true;
            }
        }
        else
        {
            if (auto* choice = dynamic_cast<wxChoice*>(window))
            {
                // A value from a damaged file shows no entry rather than a wrong one.
                const int index = m_get();
                const bool valid = index >= 0 && static_cast<unsigned>(index) < choice->GetCount();
                choice->SetSelection(valid ? index : wxNOT_FOUND);
                return true;
            }
        }
        return false;
    }

    bool TransferFromWindow() override
    {
        wxWindow* window = GetWindow();
        if constexpr (std::is_same_v<Value, wxString>)
        {
            if (auto* entry = dynamic_cast<wxTextEntry*>(window))
            {
                m_set(entry->GetValue());
                return true;
            }
        }
        else if constexpr (std::is_same_v<Value, bool>)
        {
            if (auto* box = dynamic_cast<wxCheckBox*>(window))
            {
                m_set(box->GetValue());
                return true;
            }
        }
        else
        {
            if (auto* choice = dynamic_cast<wxChoice*>(window))
            {
                // With no entry chosen the value stays as it was.
                if (choice->GetSelection() != wxNOT_FOUND)
                    m_set(choice->GetSelection());
                return true;
            }
        }
        return false;
    }

private:
    Getter m_get;
    Setter m_set;
};

// A validator for the field of object read by get and written by set.
template <class Object, class Get, class Set>
auto MakeAccessorValidator(Object* object, Get get, Set set)
{
    using Value = std::decay_t<decltype((object->*get)())>;
    return wxAccessorValidator<Value>([object, get] { return (object->*get)(); },
                                      [object, set](const Value& value) { (object->*set)(value); });
}
