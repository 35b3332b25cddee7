#pragma once
// Sets declared fields from JSON the way the scene loader does, and keeps the errors it reports.
#include <string>
#include <vector>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/World.hpp"

namespace vt::test {

class FieldLoader : public FieldContext {
public:
    explicit FieldLoader(World& w) : world_(w) {}
    Object* resolve(std::string_view path) override { return world_.findPath(path); }
    void error(std::string_view message) override { errors.emplace_back(message); }
    World& world() override { return world_; }

    // True when the field exists and loaded without an error.
    bool load(Component& c, std::string_view field, const Json& value) {
        const FieldInfo* f = c.type().field(field);
        if (!f) {
            errors.push_back("no field " + std::string(field));
            return false;
        }
        const std::size_t before = errors.size();
        return f->load(c, value, *this) && errors.size() == before;
    }
    bool mentions(std::string_view fragment) const {
        for (const std::string& e : errors)
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors;

private:
    World& world_;
};

}  // namespace vt::test
