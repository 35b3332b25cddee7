#pragma once
#include <string>
#include <vector>

#include "platform/core/Handle.hpp"

namespace vt {

class Object;

struct SceneLoadResult {
    bool ok = false;
    // One line each: "file: /object/path: field: message" (or "file: message" for a whole file).
    std::vector<std::string> errors;
    std::vector<Handle<Object>> roots;  // in file order
    explicit operator bool() const { return ok; }
};

}  // namespace vt
