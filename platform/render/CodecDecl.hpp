#pragma once
// Lets a render header specialise FieldCodec for its own field kinds without pulling in the JSON
// library: the codecs are declared here against the forward declaration and defined in .cpp files.
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/core/TypeInfo.hpp"

namespace vt {

template <class T, class>
struct FieldCodec;

namespace detail {
// An enumeration written by name (any case, spaces ignored) or by its integer value.
bool loadNamedEnum(const nlohmann::json& j, int& out, std::initializer_list<std::string_view> names,
                   FieldContext& ctx);
}  // namespace detail

}  // namespace vt
