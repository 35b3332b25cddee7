/*
 * In lateUpdate this object is moved over the player and turned towards the target that findTarget
 * returns. The target is remembered between searches, and show switches only the arrow child, so
 * this behaviour keeps running while the arrow is hidden.
 */
#include "game/missions/TargetArrow.hpp"

#include <cmath>

#include "game/play/TruckGamePlay.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

namespace {
// A scene search costs a walk over every object: done this often while the target stands.
constexpr int kSearchEvery = 15;
}  // namespace

void TargetArrow::declare(vt::TypeDecl<TargetArrow>& d) {
    VT_FIELD(d, arrow);
    VT_FIELD(d, height);
    VT_FIELD(d, hideWithin);
    VT_FIELD(d, targetTypes);
}
VT_DEFINE_TYPE(TargetArrow)

void TargetArrow::start() {
    gameplay_ = world().findFirst<TruckGamePlay>();
    show(false);
}

void TargetArrow::show(bool on) {
    if (arrow && arrow->activeSelf() != on) arrow->setActive(on);
}

vt::Object* TargetArrow::findTarget() {
    // The live target stays until it goes; a new one is looked for now and then.
    vt::Object* current = target_.get();
    const bool live = current && current->activeInHierarchy();
    // After a search the next 15 calls return the same live target and the 16th searches again, so
    // a more wanted type can take over. A target that is gone or inactive skips the countdown and
    // is replaced at once.
    if (live && searchIn_-- > 0) return current;
    searchIn_ = kSearchEvery;
    // The order of the list decides, not the distance: the first type with an object found wins.
    for (const std::string& type : targetTypes)
        if (vt::Component* c = world().findFirstOfType(type)) {
            target_ = c->object().handle();
            return &c->object();
        }
    target_ = {};
    return nullptr;
}

void TargetArrow::lateUpdate() {
    vt::Object* player = player_.get();
    if (!player || !player->activeInHierarchy()) {
        player = world().findWithTag("Player");
        player_ = player ? player->handle() : vt::Handle<vt::Object>{};
    }
    const TruckGamePlay* gameplay = gameplay_.get();
    vt::Object* target = player ? findTarget() : nullptr;
    if (!target || (gameplay && gameplay->levelOver())) {
        show(false);
        return;
    }
    const vt::Vec3 from = player->transform().position();
    vt::Vec3 to = target->transform().position() - from;
    to.y = 0;
    const float away = to.length();
    transform().setPosition(from + vt::Vec3::up() * height);
    if (away < hideWithin) {
        show(false);
        return;
    }
    // Needs a length above zero, which the hideWithin test ensures as long as hideWithin is
    // positive.
    transform().setRotation(vt::Quat::lookRotation(to / away));
    show(true);
}

}  // namespace game
