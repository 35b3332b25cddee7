#include "headless/Bot.hpp"

#include <algorithm>
#include <cmath>

#include "core/World.hpp"
#include "input/Input.hpp"
#include "missions/CheckPointCollider.hpp"
#include "missions/CheckPointController.hpp"
#include "play/TruckGamePlay.hpp"
#include "render/MeshRenderer.hpp"
#include "vehicle/VehicleController.hpp"

namespace frontend {

namespace {

constexpr float kCruise = 170;          // km/h asked for on a clear road
constexpr float kGateSpeed = 110;       // a margin over the gates' 100
constexpr float kBrakeDecel = 5.0f;     // m/s^2 counted on when braking for a turn
constexpr float kSteerPerDegree = 1.0f / 20.0f;
constexpr float kYawDamping = 0.006f;   // steer per degree a second of turning
constexpr double kStuckAfter = 1.5;     // scaled seconds with the pedal down and no speed
constexpr double kReverseFor = 1.6;
constexpr float kReversePedal = 0.7f;   // backing out gently, not at full reverse speed
constexpr double kShortReverse = 0.8;   // to swing the nose round a close target
constexpr float kTurnRadius = 6.5f;     // metres, a little over a car's at walking pace
constexpr double kDetourFor = 8.0;      // after backing out, steer round what stopped the car
constexpr float kDetourDistance = 14.0f;
constexpr float kDetourAngle = 55.0f;
constexpr int kSearchEvery = 10;        // frames between searches while nothing is found

vt::Vec3 flat(vt::Vec3 v) { return {v.x, 0, v.z}; }
float yawOf(vt::Vec3 v) { return std::atan2(v.x, v.z) * vt::kRad2Deg; }
float wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}
float ramp(float x, float from, float to) { return vt::clampv((x - from) / (to - from), 0.0f, 1.0f); }
float mix(float a, float b, float t) { return a + (b - a) * t; }

// A checkpoint the player has driven into switches its marker off at once; it goes 0.4 s later.
bool reached(const vt::Object& checkpoint) {
    if (checkpoint.isDestroying()) return true;
    const auto* marker = checkpoint.getComponent<vt::MeshRenderer>();
    return marker && !marker->enabled();
}

bool live(const vt::Object& checkpoint) { return checkpoint.activeInHierarchy() && !reached(checkpoint); }

}  // namespace

Bot::Bot(vt::World& world) : world_(world) {}

double Bot::now() const { return world_.time().time; }

void Bot::write(float steer, float pedal) {
    steer_ = steer;
    pedal_ = pedal;
    auto& input = world_.service<vt::Input>();
    input.setAxisRaw("Horizontal", steer);
    input.setAxisRaw("Vertical", pedal);
}

vt::Object* Bot::findPlayer() {
    vt::Object* car = player_.get();
    if (car && car->activeInHierarchy() && car->compareTag("Player")) return car;
    player_.reset();
    if (playerSearchIn_-- > 0) return nullptr;
    playerSearchIn_ = kSearchEvery;
    player_ = world_.findWithTag("Player");
    return player_.get();
}

Bot::Phase Bot::phase() const {
    const game::TruckGamePlay* gp = gameplay_.get();
    if (!gp) return Phase::Driving;  // a scene without a level controller: just drive
    if (gp->levelOver()) return Phase::Over;
    return gp->gameStart ? Phase::Driving : Phase::Waiting;
}

vt::Object* Bot::findTarget(const vt::Object& car) {
    if (vt::Object* t = target_.get()) {
        if (predicted_ && t->activeInHierarchy()) predicted_ = false;
        // A checkpoint switched off before it was reached (the route's set-up) is not the one.
        if (!reached(*t) && (predicted_ || t->activeInHierarchy())) return t;
        if (reached(*t)) {
            // The route switches the next one on 0.2 s later; drive on for it meanwhile.
            const auto* cp = t->getComponent<game::CheckPointController>();
            vt::Object* next = cp ? cp->NextCheckPoint.get() : nullptr;
            if (next && !reached(*next)) {
                target_ = next;
                predicted_ = true;
                return next;
            }
        }
        target_.reset();
        predicted_ = false;
        targetSearchIn_ = 0;
    }
    if (targetSearchIn_-- > 0) return nullptr;
    targetSearchIn_ = kSearchEvery;
    const vt::Vec3 at = car.transform().position();
    vt::Object* best = nullptr;
    float bestDistance = 0;
    for (auto* cp : world_.findAll<game::CheckPointController>()) {
        vt::Object& o = cp->object();
        if (!live(o)) continue;
        const float d = vt::distance(o.transform().position(), at);
        if (!best || d < bestDistance) {
            best = &o;
            bestDistance = d;
        }
    }
    target_ = best;
    if (best) {
        gates_.clear();
        for (auto* g : world_.findAll<game::CheckPointCollider>()) gates_.emplace_back(g);
    }
    return best;
}

float Bot::desiredSpeed(const vt::Object& car, const vt::Object& target, float distance, float heading) const {
    const vt::Vec3 at = flat(car.transform().position());
    const vt::Vec3 goal = flat(target.transform().position());
    float v = kCruise;

    // Nose pointing away from the target: slow down to turn.
    v = std::min(v, mix(kCruise, 25.0f, ramp(std::fabs(heading), 10.0f, 70.0f)));

    // The turn at the target towards the checkpoint after it: arrive slow enough to make it.
    const auto* cp = target.getComponent<game::CheckPointController>();
    const vt::Object* next = cp ? cp->NextCheckPoint.get() : nullptr;
    if (next && !cp->isFinal) {
        const float turn = std::fabs(wrap(yawOf(flat(next->transform().position()) - goal) - yawOf(goal - at)));
        const float corner = mix(kCruise, 35.0f, ramp(turn, 15.0f, 100.0f)) / 3.6f;
        const float run = std::max(0.0f, distance - 4.0f);
        v = std::min(v, std::sqrt(corner * corner + 2.0f * kBrakeDecel * run) * 3.6f);
    }

    // A live speed gate on the way asks for its speed, when the car is lined up for it.
    if (std::fabs(heading) < 15.0f && distance > 1.0f) {
        const vt::Vec3 dir = (goal - at) / distance;
        for (const auto& g : gates_) {
            const game::CheckPointCollider* gate = g.get();
            if (!gate || !gate->object().activeInHierarchy() || gate->object().isDestroying()) continue;
            const vt::Vec3 rel = flat(gate->transform().position()) - at;
            const float along = vt::dot(rel, dir);
            const float aside = (rel - dir * along).length();
            if (along > 0 && along < distance + 5.0f && aside < 10.0f) v = std::max(v, kGateSpeed);
        }
    }
    return v;
}

void Bot::stop(const vt::VehicleController& vehicle) {
    const float forward = vehicle.forwardSpeed();
    write(0, forward > 0.5f ? -1.0f : forward < -0.5f ? 1.0f : 0.0f);
}

void Bot::drive(vt::Object& car, const vt::VehicleController& vehicle, vt::Object* target) {
    const double t = now();
    const vt::Vec3 facing = flat(car.transform().forward());
    const float yaw = yawOf(facing);
    if (lastTime_ >= 0 && t > lastTime_) yawRate_ = wrap(yaw - lastYaw_) / float(t - lastTime_);
    lastYaw_ = yaw;
    lastTime_ = t;

    if (!target) {
        stuckSince_ = -1;
        stop(vehicle);
        return;
    }
    const vt::Vec3 to = flat(target->transform().position() - car.transform().position());
    const float distance = to.length();
    const float heading = distance > 0.01f ? wrap(yawOf(to) - yaw) : 0.0f;
    const float speed = vehicle.speed;
    const bool running = phase() == Phase::Driving;

    if (reverseUntil_ > t) {
        write(reverseSteer_, -kReversePedal);
        return;
    }
    // Backing out turns the nose the other way round.
    auto backOut = [&](double seconds) {
        reverseUntil_ = t + seconds;
        reverseSteer_ = heading > 0 ? -1.0f : 1.0f;
        stuckSince_ = -1;
        write(reverseSteer_, -kReversePedal);
    };
    const vt::Vec3 at = car.transform().position();
    if (running && pedal_ > 0.2f && speed < 3.0f) {
        if (stuckSince_ < 0) stuckSince_ = t;
        if (t - stuckSince_ > kStuckAfter) {
            // Stuck against something: back out, then go round it on the side the nose swung
            // to. Stuck again at the same spot, try the other side.
            const bool again = detourFrom_ >= 0 && t - detourFrom_ < 20.0 && vt::distance(at, stuckAt_) < 6.0f;
            backOut(kReverseFor);
            if (again) reverseSteer_ = -lastReverseSteer_;
            lastReverseSteer_ = reverseSteer_;
            detourSide_ = -reverseSteer_;
            detourFrom_ = t;
            stuckAt_ = at;
            return;
        }
    } else {
        stuckSince_ = -1;
    }
    // The target is behind and there is no room to swing round at speed.
    if (running && std::fabs(heading) > 110.0f && speed < 12.0f && distance > 8.0f) return backOut(kReverseFor);
    // The target is inside the circle the car can turn on: going on forward only circles it.
    if (running && std::fabs(heading) > 45.0f &&
        distance < 2.0f * kTurnRadius * std::sin(std::fabs(heading) * vt::kDeg2Rad)) {
        if (std::fabs(vehicle.forwardSpeed()) < 2.0f) return backOut(kShortReverse);
        write(0, -1);  // brake first, straight, so the car stops rather than spins
        return;
    }

    float aim = heading;
    if (detourFrom_ >= 0 && t - detourFrom_ < kDetourFor && vt::distance(at, stuckAt_) < kDetourDistance)
        aim = wrap(heading + detourSide_ * kDetourAngle);
    const float steer = vt::clampv(aim * kSteerPerDegree - yawRate_ * kYawDamping, -1.0f, 1.0f);
    const float error = desiredSpeed(car, *target, distance, heading) - speed;
    float pedal;
    if (error > 3.0f) pedal = 1.0f;
    else if (error > -3.0f) pedal = vt::clampv(0.5f + error / 6.0f, 0.0f, 1.0f);
    else pedal = vehicle.forwardSpeed() > 1.0f ? -vt::clampv(-error / 15.0f, 0.3f, 1.0f) : 0.0f;
    write(steer, pedal);
}

void Bot::beforeFrame() {
    if (!gameplay_ && gameplaySearchIn_-- <= 0) {
        gameplaySearchIn_ = kSearchEvery;
        gameplay_ = world_.findFirst<game::TruckGamePlay>();
    }
    vt::Object* car = findPlayer();
    const vt::VehicleController* vehicle = car ? car->getComponent<vt::VehicleController>() : nullptr;
    if (!car || !vehicle) {
        if (steer_ != 0 || pedal_ != 0) write(0, 0);
        return;
    }
    if (phase() == Phase::Over) {
        stop(*vehicle);
        return;
    }
    drive(*car, *vehicle, findTarget(*car));
}

}  // namespace frontend
