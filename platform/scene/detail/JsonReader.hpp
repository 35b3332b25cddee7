#pragma once
// A JSON reader for content: comments allowed, a nesting limit, a key given twice refused, and
// errors that say where. Several times faster than nlohmann's own parser on scene files, which
// is what keeps a large scene's load within a frame budget; the tree it builds is nlohmann's.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

class JsonReader {
public:
    // On failure returns nothing; `error` is "line L, column C: what", or, with tooDeep set,
    // "nested deeper than N levels".
    static std::optional<nlohmann::json> parse(std::string_view text, int maxDepth, std::string& error,
                                               bool& tooDeep);
};

}  // namespace vt
