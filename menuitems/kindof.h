#pragma once

#include <wx/object.h>

#include <type_traits>

// The object as a T when wx's class information says it is one, else null. wxDynamicCast
// casts statically before it checks, which is undefined for an object of another class.
template <typename T, typename From>
auto KindOf(From* object) -> std::conditional_t<std::is_const_v<From>, const T*, T*>
{
    using Result = std::conditional_t<std::is_const_v<From>, const T*, T*>;
    return object && object->IsKindOf(wxCLASSINFO(T)) ? static_cast<Result>(object) : nullptr;
}
