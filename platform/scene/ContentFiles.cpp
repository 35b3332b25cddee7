/*
 * Turns content file names into paths under one root and reads JSON from them. Relative names join
 * the current root, which setRoot() can replace, and absolute ones bypass it. Failures come back
 * as an empty optional with the reason in `error`, and the caller does the logging.
 */
#include "platform/scene/ContentFiles.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/scene/detail/JsonReader.hpp"

namespace vt {

namespace fs = std::filesystem;

namespace {
std::string& rootOverride() {
    static std::string r;
    return r;
}
}  // namespace

const std::string& ContentFiles::root() {
    static const std::string builtIn = VORTREL_CONTENT_DIR;
    // An empty override means none is set, so setRoot("") has the same effect as resetRoot().
    return rootOverride().empty() ? builtIn : rootOverride();
}

void ContentFiles::setRoot(std::string dir) { rootOverride() = std::move(dir); }
void ContentFiles::resetRoot() { rootOverride().clear(); }

std::string ContentFiles::resolve(std::string_view file) {
    fs::path p(file);
    if (p.is_absolute()) return p.lexically_normal().string();
    return (fs::path(root()) / p).lexically_normal().string();
}

std::string ContentFiles::normalise(std::string_view file) {
    return fs::path(file).lexically_normal().generic_string();
}

std::string ContentFiles::label(std::string_view file) {
    fs::path p = fs::path(resolve(file));
    fs::path rel = p.lexically_relative(fs::path(root()).lexically_normal());
    // A first part of ".." means the file lies outside the root, and its full path is shown
    // instead. With root /a/b, /a/b/c.json gives c.json, but /a/d.json stays whole.
    if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    return p.generic_string();
}

std::optional<nlohmann::json> ContentFiles::readJson(std::string_view file, std::string& error) {
    const std::string path = resolve(file);
    std::error_code ec;
    // Passing ec stops a filesystem error from throwing; it then reads as a file not found.
    if (!fs::is_regular_file(path, ec)) {
        error = "file not found";
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read: " + ec.message();
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) {
        error = "file of " + std::to_string(size >> 20) + " MB refused: over 64 MB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(size, '\0');
    if (!in.read(text.data(), std::streamsize(size))) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return parseJson(text, error);
}

std::optional<nlohmann::json> ContentFiles::parseJson(std::string_view text, std::string& error) {
    bool tooDeep = false;
    auto doc = JsonReader::parse(text, kMaxDepth, error, tooDeep);
    // Nesting that is too deep keeps the reader's own message, since such text may still be valid
    // JSON.
    if (!doc && !tooDeep) error = "not JSON: " + error;
    return doc;
}

}  // namespace vt
