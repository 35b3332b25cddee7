/*
 * Walks the whole object tree once, swapping renderer materials by name and switching on the named
 * marks. The option is tested in awake, not in apply, so a direct call to apply always does the
 * swap.
 */
#include "game/play/SafePalette.hpp"

#include <algorithm>
#include <cstddef>

#include "game/services/Accessibility.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace game {

void SafePalette::declare(vt::TypeDecl<SafePalette>& d) {
    VT_FIELD(d, from);
    VT_FIELD(d, to);
    VT_FIELD(d, markName);
}
VT_DEFINE_TYPE(SafePalette)

void SafePalette::awake() {
    if (accessibility::isOn(world(), accessibility::ColourSafe)) apply();
}

int SafePalette::apply() {
    const std::size_t pairs = std::min(from.size(), to.size());
    if (from.size() != to.size())
        vt::Log::warning("SafePalette on " + object().path() + ": " + std::to_string(from.size()) + " materials to " +
                         std::to_string(to.size()) + " replacements; the first " + std::to_string(pairs) + " are used");
    int changed = 0;
    // Roots and children are pushed in reverse, so the stack hands them back in scene order, each
    // parent before its children.
    std::vector<vt::Object*> stack(world().roots().rbegin(), world().roots().rend());
    while (!stack.empty()) {
        vt::Object* o = stack.back();
        stack.pop_back();
        for (vt::MeshRenderer* m : o->getComponents<vt::MeshRenderer>()) {
            // The first match wins and each renderer is swapped once: with A to B and B to C
            // listed, A ends as B.
            const auto it = std::find(from.begin(), from.begin() + std::ptrdiff_t(pairs), m->material.name);
            if (it != from.begin() + std::ptrdiff_t(pairs) && m->setMaterial(to[std::size_t(it - from.begin())])) ++changed;
        }
        if (!markName.empty() && o->name() == markName) o->setActive(true);
        const auto& kids = o->children();
        stack.insert(stack.end(), kids.rbegin(), kids.rend());
    }
    return changed;
}

}  // namespace game
