#include "game/missions/RivalRoute.hpp"

#include "game/play/TruckGamePlay.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/vehicle/CarAI.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

void RivalRoute::declare(vt::TypeDecl<RivalRoute>& d) {
    VT_FIELD(d, Line, true);
    VT_FIELD(d, Aim, true);
    VT_FIELD(d, lane);
    VT_FIELD(d, reachDistance);
    VT_FIELD(d, aimDistance);
}
VT_DEFINE_TYPE(RivalRoute)

namespace {
vt::Vec3 flat(vt::Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

void RivalRoute::start() {
    driver_ = getComponent<vt::CarAI>();
    gameplay_ = world().findFirst<TruckGamePlay>();
    if (!driver_) vt::Log::error("RivalRoute on " + object().path() + ": no CarAI on the object");
    if (Line && Line->children().empty()) vt::Log::error("RivalRoute on " + object().path() + ": the line has no points");
    if (driver_ && Aim) driver_->setTarget(Aim.get());
    hold(!gameplay_ || gameplay_->gameStart);
}

// The aim lies in the direction of the lane's next point but far beyond it, so the driver steers
// for the point without slowing as if it were arriving there; the last point is the goal itself.
void RivalRoute::place(const vt::Object& point, bool last) {
    if (!Aim) return;
    const vt::Vec3 goal = point.transform().position() + flat(point.transform().right()) * lane;
    const vt::Vec3 at = transform().position();
    const vt::Vec3 to = flat(goal - at);
    const float distance = to.length();
    if (last || distance < 0.01f || distance >= aimDistance) Aim->transform().setPosition(goal);
    else Aim->transform().setPosition(at + to * (aimDistance / distance));
}

// Off the race the AI driver is switched off and the handbrake holds the car: its braking
// would drive a car that rolls back in reverse.
void RivalRoute::hold(bool racing) {
    vt::CarAI* driver = driver_.get();
    if (!driver || driver->enabled() == racing) return;
    driver->setEnabled(racing);
    if (auto* car = getComponent<vt::VehicleController>()) {
        car->throttleInput = 0;
        car->brakeInput = 0;
        car->steerInput = 0;
        car->handbrakeInput = racing ? 0.0f : 1.0f;
    }
}

void RivalRoute::fixedUpdate() {
    if (!driver_ || !Line || !Aim) return;
    const TruckGamePlay* gp = gameplay_.get();
    hold(!gp || (gp->gameStart && !gp->levelOver()));
    const auto& points = Line->children();
    const vt::Vec3 at = flat(transform().position());
    while (next_ < int(points.size())) {
        const vt::Object& p = *points[std::size_t(next_)];
        const vt::Vec3 to = flat(p.transform().position()) - at;
        // Passed: the point lies behind the car along the line's direction there.
        const bool passed = vt::dot(to, flat(p.transform().forward())) < 0;
        if (to.length() > reachDistance && !passed) break;
        ++next_;
    }
    if (next_ < int(points.size())) place(*points[std::size_t(next_)], next_ + 1 == int(points.size()));
    else if (!points.empty()) place(*points.back(), true);
}

}  // namespace game
