#include "game/bot/BotTenLevel.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/bot/detail/Ground.hpp"
#include "platform/core/World.hpp"

namespace game {

namespace {

constexpr float kPushSpeed = 30 / 3.6f;   // m/s through the object
constexpr float kLineUpSpeed = 40 / 3.6f;  // m/s to the spot behind it
constexpr float kBehind = 6.0f;            // metres behind the object where the push starts
constexpr float kAround = 5.0f;            // metres aside when the car has to go round it

using botground::flat;

// Half the object's width along the ground: its scale stands for a unit box or ball.
float halfSize(const vt::Object& o) {
    const vt::Vec3 s = o.transform().lossyScale();
    return 0.5f * std::max(std::fabs(s.x), std::fabs(s.z));
}

}  // namespace

namespace {
bool gone(const vt::Object* o) { return !o || o->isDestroying() || !o->activeInHierarchy(); }
}  // namespace

vt::Object* BotTenLevel::objectFor(const vt::Object& destination, std::string_view tag) const {
    vt::Object* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const vt::Vec3 goal = flat(destination.transform().position());
    for (vt::Object* o : world_.findAllWithTag(tag)) {
        if (gone(o)) continue;
        const float d = vt::distance(flat(o->transform().position()), goal);
        if (d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

vt::Object* BotTenLevel::pushPoint(vt::Object& object, vt::Object& destination) {
    object_ = &object;
    destination_ = &destination;
    pushing_ = false;
    if (!point_) point_ = &world_.createObject("BotPushPoint");
    point_->transform().setPosition(object.transform().position());
    return point_.get();
}

void BotTenLevel::follow(const vt::Object& car) {
    vt::Object* point = point_.get();
    const vt::Object* object = object_.get();
    const vt::Object* destination = destination_.get();
    if (!point) return;
    if (gone(object) || gone(destination)) {
        world_.destroy(*point);
        point_.reset();
        pushing_ = false;
        return;
    }
    const vt::Vec3 c = flat(object->transform().position());
    const vt::Vec3 toGoal = flat(destination->transform().position()) - c;
    const vt::Vec3 u = toGoal.sqrLength() > 1e-4f ? toGoal.normalized() : flat(car.transform().forward()).normalized();
    const vt::Vec3 rel = flat(car.transform().position()) - c;
    const float along = vt::dot(rel, u);     // negative behind the object
    const vt::Vec3 aside = rel - u * along;  // from the line to the car
    const float off = aside.length();
    const float r = halfSize(*object);

    // Lined up: behind it and near the line, the nearer it the tighter. Once pushing, a little
    // more slack, so a nudged object does not make the car drop back at once.
    const float slack = (pushing_ ? 1.6f : 1.0f) + 0.15f * std::max(0.0f, -along - r);
    pushing_ = along < -r && off < slack;
    vt::Vec3 p;
    if (pushing_) {
        // Through the object and on along the line: the car's nose stays square to it.
        p = c + u * (r + 4.0f);
    } else {
        p = c - u * (r + kBehind);
        // Beside or ahead of it: go round on the car's side rather than through it.
        if (along > -r - 1.0f && off < r + kAround) {
            const vt::Vec3 side = off > 0.1f ? aside / off : vt::Vec3{u.z, 0, -u.x};
            p = p + side * (r + kAround);
        }
    }
    gap_ = vt::distance(flat(car.transform().position()), p);
    point->transform().setPosition({p.x, object->transform().position().y, p.z});
}

float BotTenLevel::speedCap(const vt::Object* target) const {
    if (!target || target != point_.get()) return std::numeric_limits<float>::max();
    if (pushing_) return kPushSpeed;
    // Slow in to the spot behind it, so the car stops there lined up instead of overrunning.
    return std::min(kLineUpSpeed, 2.0f + 0.8f * gap_);
}

}  // namespace game
