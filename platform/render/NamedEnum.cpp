/*
 * Matches a JSON name or integer against a list of enumerator names and returns its index,
 * reporting the allowed names on failure.
 */
#include <cctype>
#include <string>

#include "platform/core/FieldCodec.hpp"
#include "platform/render/CodecDecl.hpp"

namespace vt::detail {

namespace {
std::string fold(std::string_view s) {
    std::string out;
    // Underscores are dropped as well as spaces. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values other than EOF.
    for (char c : s)
        if (c != ' ' && c != '_') out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return out;
}
}  // namespace

// Callers cast out to their enumeration, so names must follow its order from 0. With {"Local",
// "World"}, both "w_orld" and 1 give 1, while 2 is out of range. On failure out is left untouched.
bool loadNamedEnum(const Json& j, int& out, std::initializer_list<std::string_view> names, FieldContext& ctx) {
    std::string list;
    for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        if (v >= 0 && v < (long long)names.size()) {
            out = int(v);
            return true;
        }
        ctx.error("value " + std::to_string(v) + " is out of range (one of " + list + ")");
        return false;
    }
    if (j.is_string()) {
        const std::string want = fold(j.get<std::string>());
        int i = 0;
        for (std::string_view n : names) {
            if (fold(n) == want) {
                out = i;
                return true;
            }
            ++i;
        }
        ctx.error("unknown value \"" + j.get<std::string>() + "\" (one of " + list + ")");
        return false;
    }
    ctx.error("expected one of " + list);
    return false;
}

}  // namespace vt::detail
