#pragma once
// What every menu panel does the same way: switch an object, send the click, log an event.
#include <string>
#include <string_view>

#include "game/services/FirebaseCallScript.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game::menukit {

inline void setActive(const vt::Handle<vt::Object>& o, bool active) {
    if (vt::Object* p = o.get()) p->setActive(active);
}

inline void click(const vt::Behaviour& from, const vt::Handle<vt::Object>& sounds) {
    if (vt::Object* o = sounds.get()) from.sendMessage(*o, "ButtonClick");
}

inline void setText(const vt::Handle<vt::Text>& t, std::string value) {
    if (vt::Text* p = t.get()) p->setText(std::move(value));
}

// The image of an object switched on or off (the menu's sound icon).
inline void setImageEnabled(const vt::Handle<vt::Object>& o, bool enabled) {
    if (vt::Object* p = o.get())
        if (auto* image = p->getComponent<vt::Image>()) image->setEnabled(enabled);
}

// A missing recorder skips the event.
inline void analytics(std::string name) {
    if (FirebaseCallScript::instance) FirebaseCallScript::instance->FirebaseAnalytic(std::move(name));
}

// Child `index` of an object, or nullptr.
inline vt::Object* child(const vt::Object* o, std::size_t index) {
    return o && index < o->children().size() ? o->children()[index] : nullptr;
}

// A sold item's lock, child 0 of its button. While the lock shows the button takes no press, so
// neither a key nor a stray binding opens what has not been bought.
inline void setLocked(const vt::Handle<vt::Object>& item, bool locked) {
    vt::Object* o = item.get();
    if (!o) return;
    if (vt::Object* lock = child(o, 0)) lock->setActive(locked);
    if (auto* button = o->getComponent<vt::Button>()) button->interactable = !locked;
}

}  // namespace game::menukit
