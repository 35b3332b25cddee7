/*
 * Finds a button by what its click calls or by where it sits in the object tree, and passes it to
 * the UI system's press; the result is false when nothing fits, otherwise what that press returns.
 */
#include "frontend/headless/ScriptPress.hpp"

#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiSystem.hpp"

namespace frontend {

bool pressButtonBoundTo(vt::World& world, std::string_view handler) {
    // Splits at the first dot: "Shop.Buy" looks for method "Buy" on type "Shop".
    const auto dot = handler.find('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view type = handler.substr(0, dot);
    const std::string_view method = handler.substr(dot + 1);
    for (vt::Button* b : world.findAll<vt::Button>()) {
        if (!b->isInteractable()) continue;
        for (const vt::Binding& binding : b->onClick) {
            if (binding.method != method) continue;
            vt::Component* receiver = binding.receiver();
            // The first match ends the search, even if its press returns false.
            if (receiver && receiver->type().name == type) return world.service<vt::UiSystem>().press(*b);
        }
    }
    return false;
}

bool pressButtonAt(vt::World& world, std::string_view path) {
    vt::Object* o = world.findPath(path);
    if (!o || !o->activeInHierarchy()) return false;
    vt::Button* b = o->getComponent<vt::Button>();
    if (!b || !b->isInteractable()) return false;
    return world.service<vt::UiSystem>().press(*b);
}

}  // namespace frontend
