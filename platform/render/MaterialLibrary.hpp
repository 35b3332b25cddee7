#pragma once
// The materials by name, loaded from materials.json in the content root when the world first
// asks for the library. "Default" always exists, so every lookup has a safe result.
//
// File: { "materials": [ { "name": "Road", "color": "#3a3d42", "pattern": "stripes",
//          "patternColor": "#e8e8e8", "patternScale": 4, "emission": "#000000",
//          "transparent": false, "unlit": false, "smoothness": 0.2, "texture": "",
//          "reflection": "", "reflectivity": 0.5 } ] }
// Only "name" is required. Comments are allowed.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Service.hpp"
#include "platform/render/Material.hpp"

namespace vt {

class MaterialLibrary : public Service {
public:
    static constexpr const char* kDefault = "Default";

    // Loads the game's library file.
    explicit MaterialLibrary(World& world);
    // Loads another file instead (tests, tools); an empty path loads nothing but "Default".
    MaterialLibrary(World& world, const std::string& path);

    static std::string gameLibraryPath();

    // Adds the file's materials (same names replace). A damaged file logs one line and adds
    // nothing; a bad entry logs one line and is skipped. Returns true when nothing was wrong.
    bool loadFile(const std::string& path);
    bool loadText(std::string_view text, std::string_view source);

    // Adds or replaces in place: pointers handed out for that name stay valid.
    const Material& add(Material m);
    const Material* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    // The named material, or "Default" when there is none of that name.
    const Material& get(std::string_view name) const;
    const Material& fallback() const { return *fallback_; }
    std::vector<std::string> names() const;
    std::size_t size() const { return materials_.size(); }

private:
    World& world_;
    std::map<std::string, std::unique_ptr<Material>, std::less<>> materials_;
    const Material* fallback_ = nullptr;
};

}  // namespace vt
