#pragma once
// Where content lives and how its JSON files are read: one place for the content root, the size
// and nesting limits, and the names that error lines give to files.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

class ContentFiles {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 64ull << 20;
    static constexpr int kMaxDepth = 256;

    // VORTREL_CONTENT_DIR unless overridden (tests point it at their own data).
    static const std::string& root();
    static void setRoot(std::string dir);
    static void resetRoot();

    // Absolute paths stay as they are; others are taken relative to the root.
    static std::string resolve(std::string_view file);
    // A stable key for a content path ("prefabs/./A.json" and "prefabs/A.json" are one file).
    static std::string normalise(std::string_view file);
    // How error lines name a file: relative to the root when inside it.
    static std::string label(std::string_view file);

    // Reads and parses a JSON file with comments. On failure returns nothing and sets `error`
    // to one line ("file not found", "not JSON: ...", "over 64 MB", "nested deeper than ...").
    static std::optional<nlohmann::json> readJson(std::string_view file, std::string& error);
    static std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error);
};

}  // namespace vt
