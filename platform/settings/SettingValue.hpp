#pragma once
// One stored value: a 32-bit integer, a float or a text. The type travels with the value, since
// a file number alone cannot tell 3 from 3.0.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace vt {

using SettingValue = std::variant<std::int32_t, float, std::string>;
using SettingMap = std::map<std::string, SettingValue, std::less<>>;

// "int", "float", "string": the names the file records.
std::string_view settingTypeName(const SettingValue& v);

}  // namespace vt
