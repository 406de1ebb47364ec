#pragma once

#include "core/menuitem.h"
#include "menuitems/kindof.h"

// A validator bound to one program variable (not owned; may be null). A clone is bound to the
// same variable for the same owner item.
template <typename Derived, typename Value>
class SyVariableValidator : public SyValidator
{
public:
    explicit SyVariableValidator(Value* variable) : m_variable(variable) {}

    SyValidator* Clone() const override
    {
        Derived* validator = new Derived(m_variable);
        validator->Copy(*this);
        return validator;
    }

    Value* GetVariable() const { return m_variable; }
    void SetVariable(Value* variable) { m_variable = variable; }

protected:
    // The owner item as an Item, when it is one and a variable is bound.
    template <typename Item>
    Item* BoundItem() const
    {
        return m_variable ? KindOf<Item>(GetOwnerItem()) : nullptr;
    }

    Value* m_variable;
};
