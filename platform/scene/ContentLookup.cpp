/*
 * Picks the content folder by testing candidate folders in order and returning the first that
 * holds a build.json, or one error line saying where it looked. forThisProgram gathers the places,
 * candidates orders them and find tests them. A folder given by the caller replaces the fallbacks,
 * so a mistyped one is reported instead of being passed over.
 */
#include "platform/scene/ContentLookup.hpp"

#include <filesystem>
#include <system_error>

namespace vt {

namespace fs = std::filesystem;

bool ContentLookup::holdsContent(const std::string& dir) {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no content instead of
    // throwing.
    return !dir.empty() && fs::is_regular_file(fs::path(dir) / "build.json", ec);
}

std::vector<std::string> ContentLookup::candidates(const ContentPlaces& p) {
    if (!p.given.empty()) return {p.given};
    std::vector<std::string> out;
    // A program in /opt/game/bin gives /opt/game/share/vortrel/content. The ".." is folded in the
    // text alone, without reading the disk.
    if (!p.exeDir.empty()) out.push_back((fs::path(p.exeDir) / ".." / "share" / "vortrel" / "content").lexically_normal().string());
    if (!p.buildTree.empty()) out.push_back(p.buildTree);
    if (!p.installed.empty()) out.push_back(p.installed);
    return out;
}

ContentFound ContentLookup::find(const ContentPlaces& p) {
    const auto places = candidates(p);
    for (const auto& dir : places)
        if (holdsContent(dir)) return {dir, {}};
    if (!p.given.empty()) return {{}, "--content " + p.given + ": no content there (no build.json)"};
    std::string tried;
    for (const auto& dir : places) tried += (tried.empty() ? "" : ", ") + dir;
    return {{}, "no content found (looked in " + tried + "); name its folder with --content DIR"};
}

ContentPlaces ContentLookup::forThisProgram(std::string given) {
    ContentPlaces p;
    p.given = std::move(given);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, exeDir stays empty and candidates() leaves that place out.
    if (!ec) p.exeDir = exe.parent_path().string();
    p.buildTree = VORTREL_CONTENT_DIR;
#ifdef VORTREL_INSTALLED_CONTENT_DIR
    p.installed = VORTREL_INSTALLED_CONTENT_DIR;
#endif
    return p;
}

}  // namespace vt
