#include "game/bot/BotDriver.hpp"

#include <algorithm>
#include <cmath>

#include "game/bot/detail/Ground.hpp"
#include "game/missions/CheckPointCollider.hpp"
#include "game/missions/CheckPointController.hpp"
#include "game/missions/FinishPoint.hpp"
#include "game/missions/FinishPointShark.hpp"
#include "game/missions/LevControllerT.hpp"
#include "game/missions/PlanHandler.hpp"
#include "game/missions/RivalRoute.hpp"
#include "game/play/DestinationManager.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/PathFollower.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

namespace {

constexpr float kCruise = 170 / 3.6f;       // m/s asked for on a clear road
constexpr float kGateSpeed = 110 / 3.6f;    // a margin over the gates' 100 km/h
constexpr float kFirstBrakeGuess = 5.0f;    // m/s^2, until the car has shown how it brakes
constexpr float kSteerPerDegree = 1.0f / 20.0f;
constexpr float kYawDamping = 0.006f;       // steer per degree a second of turning
constexpr double kStuckAfter = 1.5;         // scaled seconds with the pedal down and no speed
constexpr double kReverseFor = 1.6;
constexpr float kReversePedal = 0.7f;       // backing out gently, not at full reverse speed
constexpr double kShortReverse = 0.8;       // to swing the nose round a close target
constexpr float kTurnRadius = 6.5f;         // metres, a little over a car's at walking pace
constexpr double kDetourFor = 8.0;          // after backing out, steer round what stopped the car
constexpr float kDetourDistance = 14.0f;
constexpr float kDetourAngle = 55.0f;
constexpr int kTargetSearchEvery = 10;      // frames between searches while nothing is found

using botground::flat;
using botground::kLateralGrip;
using botground::wrap;
float yawOf(vt::Vec3 v) { return std::atan2(v.x, v.z) * vt::kRad2Deg; }
float ramp(float x, float from, float to) { return vt::clampv((x - from) / (to - from), 0.0f, 1.0f); }
float mix(float a, float b, float t) { return a + (b - a) * t; }
vt::Vec3 spot(const vt::Object& o) { return flat(o.transform().position()); }

// A checkpoint the player has driven into switches its marker off at once; it goes 0.4 s later.
bool reached(const vt::Object& checkpoint) {
    if (checkpoint.isDestroying()) return true;
    const auto* marker = checkpoint.getComponent<vt::MeshRenderer>();
    return marker && !marker->enabled();
}

bool live(const vt::Object& checkpoint) { return checkpoint.activeInHierarchy() && !reached(checkpoint); }

vt::Object* nextOf(const vt::Object* checkpoint) {
    const auto* cp = checkpoint ? checkpoint->getComponent<CheckPointController>() : nullptr;
    if (!cp) return BotPhotos::nextOf(checkpoint);
    return cp && !cp->isFinal ? cp->NextCheckPoint.get() : nullptr;
}

// The speed for the bend at b on the way a -> b -> c: the route is taken as an arc through the
// checkpoints, of the radius that the shorter leg and the angle give.
float cornerSpeed(vt::Vec3 a, vt::Vec3 b, vt::Vec3 c) {
    const float turn = std::fabs(wrap(yawOf(c - b) - yawOf(b - a))) * vt::kDeg2Rad;
    if (turn < 0.07f) return kCruise;
    const float leg = std::min((b - a).length(), (c - b).length());
    const float radius = leg / (2.0f * std::sin(turn / 2.0f));
    return std::min(kCruise, std::sqrt(kLateralGrip * radius));
}

}  // namespace

BotDriver::BotDriver(vt::World& world)
    : world_(world), hazards_(world), photos_(world), onFoot_(world), tenLevel_(world), brakeDecel_(kFirstBrakeGuess) {}

double BotDriver::now() const { return world_.time().time; }

void BotDriver::write(float steer, float pedal) {
    steer_ = steer;
    pedal_ = pedal;
    auto& input = world_.service<vt::Input>();
    input.setAxisRaw("Horizontal", steer);
    input.setAxisRaw("Vertical", pedal);
}

vt::Object* BotDriver::findPlayer() {
    vt::Object* car = player_.get();
    if (car && car->activeInHierarchy() && car->compareTag("Player")) return car;
    player_.reset();
    if (playerSearchIn_-- > 0) return nullptr;
    playerSearchIn_ = kTargetSearchEvery;
    player_ = world_.findWithTag("Player");
    return player_.get();
}

BotDriver::Phase BotDriver::phase() const {
    const TruckGamePlay* gp = gameplay_.get();
    if (!gp) return Phase::Driving;  // a scene without a level controller: just drive
    if (gp->levelOver()) return Phase::Over;
    return gp->gameStart ? Phase::Driving : Phase::Waiting;
}

void BotDriver::takeTarget(vt::Object* target, vt::Vec3 legFrom, bool predicted) {
    target_ = target;
    predicted_ = predicted;
    legFrom_ = legFrom;
}

vt::Object* BotDriver::findTarget(const vt::Object& car) {
    if (vt::Object* chase = hazards_.chaseTarget(car)) {
        chasing_ = true;
        takeTarget(chase, spot(car), false);
        return chase;
    }
    if (chasing_) {
        chasing_ = false;
        takeTarget(nullptr, {}, false);
    }
    if (vt::Object* point = raceTarget(spot(car))) return point;
    if (vt::Object* photo = photos_.target(); photo || BotPhotos::isPhotoPoint(target_.get())) {
        if (target_.get() != photo) takeTarget(photo, photos_.legFrom(), false);
        if (photo) return photo;
    }
    if (vt::Object* t = target_.get(); t && passengerOut(*t)) takeTarget(nullptr, {}, false);
    if (vt::Object* t = target_.get()) {
        if (predicted_ && t->activeInHierarchy()) predicted_ = false;
        // A checkpoint switched off before it was reached (the route's set-up) is not the one.
        if (!reached(*t) && (predicted_ || t->activeInHierarchy())) return t;
        if (reached(*t)) {
            // The route switches the next one on 0.2 s later; drive on for it meanwhile.
            vt::Object* next = nextOf(t);
            if (next && !reached(*next)) {
                takeTarget(next, spot(*t), true);
                return next;
            }
        }
        takeTarget(nullptr, {}, false);
        targetSearchIn_ = 0;
    }
    if (targetSearchIn_-- > 0) return nullptr;
    targetSearchIn_ = kTargetSearchEvery;
    const vt::Vec3 at = spot(car);
    vt::Object* best = nullptr;
    float bestDistance = 0;
    for (auto* cp : world_.findAll<CheckPointController>()) {
        vt::Object& o = cp->object();
        if (!live(o)) continue;
        const float d = vt::distance(spot(o), at);
        if (!best || d < bestDistance) {
            best = &o;
            bestDistance = d;
        }
    }
    if (!best) best = findFinish(at);
    if (!best) best = cargo_.target(world_, at);
    if (!best) best = findDropOff(at);
    if (!best) best = findDestination(car);
    takeTarget(best, at, false);
    if (best) {
        gates_.clear();
        for (auto* g : world_.findAll<CheckPointCollider>()) gates_.emplace_back(g);
    }
    return best;
}

vt::Object* BotDriver::findFinish(vt::Vec3 at) const {
    std::vector<vt::Object*> finishes;
    for (auto* f : world_.findAll<FinishPoint>()) finishes.push_back(&f->object());
    for (auto* f : world_.findAll<FinishPointShark>()) finishes.push_back(&f->object());
    for (auto* f : world_.findAll<LevControllerT>())
        if (!f->PlayerWin && !f->EnemyWin) finishes.push_back(&f->object());
    vt::Object* best = nullptr;
    float bestDistance = 0;
    for (vt::Object* o : finishes) {
        if (!o->activeInHierarchy()) continue;
        const float d = vt::distance(spot(*o), at);
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

namespace {
// The passenger a drop-off lets out: the walker its trigger sets off along a path.
const vt::PathFollower* passengerOf(const vt::Object& dropOff) {
    const auto* trigger = dropOff.getComponent<PlanHandler>();
    const vt::Object* walker = trigger ? trigger->Plan.get() : nullptr;
    return walker && walker->compareTag("Human") ? walker->getComponent<vt::PathFollower>() : nullptr;
}
}  // namespace

bool BotDriver::passengerOut(const vt::Object& target) {
    const vt::PathFollower* walk = passengerOf(target);
    return walk && walk->enabled();
}

vt::Object* BotDriver::findDropOff(vt::Vec3 at) const {
    vt::Object* best = nullptr;
    float bestDistance = 0;
    for (auto* trigger : world_.findAll<PlanHandler>()) {
        vt::Object& o = trigger->object();
        const vt::PathFollower* walk = passengerOf(o);
        if (!walk || walk->enabled() || !o.activeInHierarchy()) continue;
        const float d = vt::distance(spot(o), at);
        if (!best || d < bestDistance) {
            best = &o;
            bestDistance = d;
        }
    }
    return best;
}

vt::Object* BotDriver::findDestination(const vt::Object& car) {
    // Time stands still once a panel is up: the level is over or paused.
    if (world_.time().timeScale == 0) return nullptr;
    vt::Object* best = nullptr;
    vt::Object* bestDestination = nullptr;
    float bestDistance = 0;
    for (auto* destination : world_.findAll<DestinationManager>()) {
        vt::Object& o = destination->object();
        if (!o.activeInHierarchy() || o.isDestroying()) continue;
        // The car's own tag: drive there; another: its object is what has to get there.
        vt::Object* goal = car.compareTag(destination->Tag) ? &o : tenLevel_.objectFor(o, destination->Tag);
        if (!goal) continue;
        const float d = vt::distance(spot(*goal), spot(car));
        if (!best || d < bestDistance) {
            best = goal;
            bestDestination = &o;
            bestDistance = d;
        }
    }
    return best && best != bestDestination ? tenLevel_.pushPoint(*best, *bestDestination) : best;
}

vt::Object* BotDriver::raceTarget(vt::Vec3 at) {
    if (!raceLine_ || !raceFinish_) {
        if (raceSearchIn_-- > 0) return nullptr;
        raceSearchIn_ = kTargetSearchEvery;
        const RivalRoute* rival = world_.findFirst<RivalRoute>();
        raceLine_ = rival ? rival->Line : vt::Handle<vt::Object>{};
        raceFinish_ = world_.findFirst<LevControllerT>();
        racePoint_ = 0;
        if (!raceLine_ || !raceFinish_) return nullptr;
    }
    const LevControllerT* finish = raceFinish_.get();
    const auto& points = raceLine_->children();
    if (finish->PlayerWin || finish->EnemyWin || !finish->object().activeInHierarchy()) {
        racePoint_ = int(points.size());
        return nullptr;
    }
    // Taken once near it or past it along the line, as the rival takes its points.
    while (racePoint_ < int(points.size())) {
        const vt::Object& p = *points[std::size_t(racePoint_)];
        const vt::Vec3 to = spot(p) - at;
        if (to.length() > 14.0f && vt::dot(to, flat(p.transform().forward())) >= 0) break;
        ++racePoint_;
    }
    if (racePoint_ >= int(points.size())) return nullptr;
    vt::Object* point = points[std::size_t(racePoint_)];
    if (target_.get() != point) takeTarget(point, at, false);
    return point;
}

float BotDriver::raceSpeed(vt::Vec3 at) const {
    const vt::Object* line = raceLine_.get();
    if (!line || target_.get() == nullptr || racePoint_ <= 0) return kCruise;
    const auto& points = line->children();
    if (racePoint_ >= int(points.size()) || points[std::size_t(racePoint_)] != target_.get()) return kCruise;
    const float brake = 0.85f * brakeDecel_;
    float v = kCruise, run = 0;
    vt::Vec3 from = at;
    // Every bend within braking distance from full speed.
    for (std::size_t i = std::size_t(racePoint_); i + 1 < points.size() && run < 320.0f; ++i) {
        const vt::Vec3 a = spot(*points[i - 1]), b = spot(*points[i]), c = spot(*points[i + 1]);
        run += vt::distance(from, b);
        from = b;
        const float corner = cornerSpeed(a, b, c);
        v = std::min(v, std::sqrt(corner * corner + 2.0f * brake * std::max(0.0f, run - 3.0f)));
    }
    return v;
}

vt::Vec3 BotDriver::aimPoint(vt::Vec3 at, float speed) const {
    // Close to the target, look on along the next leg, so the car turns in before the
    // checkpoint instead of overshooting it; the look-ahead stays short enough that the line
    // still crosses the checkpoint's trigger.
    const vt::Vec3 goal = spot(*target_);
    const vt::Object* next = nextOf(target_.get());
    const float toGoal = vt::distance(at, goal);
    const float lookAhead = vt::clampv(speed * 0.6f, 6.0f, 18.0f);
    if (!next || toGoal >= lookAhead) return goal;
    const vt::Vec3 on = (spot(*next) - goal).normalized();
    return goal + on * ((lookAhead - toGoal) * 0.6f);
}

float BotDriver::desiredSpeed(vt::Vec3 at, float heading) const {
    const vt::Vec3 goal = spot(*target_);
    const float toGoal = vt::distance(at, goal);
    // Nose pointing away from where it should go: slow down to turn.
    float v = mix(kCruise, 7.0f, ramp(std::fabs(heading), 10.0f, 70.0f));

    // Arrive at each of the next bends slow enough to take it, braking as this car brakes.
    const float brake = 0.85f * brakeDecel_;
    vt::Vec3 from = legFrom_, bend = goal;
    const vt::Object* after = nextOf(target_.get());
    float run = toGoal;
    for (int i = 0; i < 3 && after; ++i) {
        const vt::Vec3 to = spot(*after);
        const float corner = cornerSpeed(from, bend, to);
        v = std::min(v, std::sqrt(corner * corner + 2.0f * brake * std::max(0.0f, run - 3.0f)));
        run += vt::distance(bend, to);
        from = bend;
        bend = to;
        after = nextOf(after);
    }

    v = std::min(v, raceSpeed(at));

    // A live speed gate on the way asks for its speed, when the car is lined up for it.
    if (std::fabs(heading) < 15.0f && toGoal > 1.0f) {
        const vt::Vec3 dir = (goal - at) / toGoal;
        for (const auto& g : gates_) {
            const CheckPointCollider* gate = g.get();
            if (!gate || !gate->object().activeInHierarchy() || gate->object().isDestroying()) continue;
            const vt::Vec3 rel = spot(gate->object()) - at;
            const float along = vt::dot(rel, dir);
            const float aside = (rel - dir * along).length();
            if (along > 0 && along < toGoal + 5.0f && aside < 10.0f) v = std::max(v, kGateSpeed);
        }
    }
    return v;
}

void BotDriver::learnBraking(const vt::VehicleController& vehicle, double t) {
    const float forward = vehicle.forwardSpeed();
    const float dt = lastTime_ >= 0 ? float(t - lastTime_) : 0.0f;
    if (wasBraking_ && dt > 0 && lastForward_ > 4.0f && forward > 2.0f) {
        const float seen = (lastForward_ - forward) / dt;
        if (seen > 0.5f) brakeDecel_ = vt::clampv(mix(brakeDecel_, seen, 0.05f), 2.0f, 9.0f);
    }
    lastForward_ = forward;
    wasBraking_ = pedal_ <= -0.95f;
}

void BotDriver::stop(const vt::VehicleController& vehicle) {
    const float forward = vehicle.forwardSpeed();
    write(0, forward > 0.5f ? -1.0f : forward < -0.5f ? 1.0f : 0.0f);
}

void BotDriver::drive(vt::Object& car, const vt::VehicleController& vehicle, vt::Object* target) {
    const double t = now();
    const vt::Vec3 facing = flat(car.transform().forward());
    const float yaw = yawOf(facing);
    if (lastTime_ >= 0 && t > lastTime_) yawRate_ = wrap(yaw - lastYaw_) / float(t - lastTime_);
    learnBraking(vehicle, t);
    lastYaw_ = yaw;
    lastTime_ = t;

    if (!target) {
        stuckSince_ = -1;
        stop(vehicle);
        return;
    }
    const vt::Vec3 at = spot(car);
    const float speed = vehicle.speed / 3.6f;
    const vt::Vec3 to = spot(*target) - at;
    const float distance = to.length();
    const float heading = distance > 0.01f ? wrap(yawOf(to) - yaw) : 0.0f;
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
    if (running && pedal_ > 0.2f && speed < 0.8f) {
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
    if (running && std::fabs(heading) > 110.0f && speed < 3.3f && distance > 8.0f) return backOut(kReverseFor);
    // The target is inside the circle the car can turn on: going on forward only circles it.
    if (running && std::fabs(heading) > 45.0f &&
        distance < 2.0f * kTurnRadius * std::sin(std::fabs(heading) * vt::kDeg2Rad)) {
        if (std::fabs(vehicle.forwardSpeed()) < 2.0f) return backOut(kShortReverse);
        write(0, -1);  // brake first, straight, so the car stops rather than spins
        return;
    }

    const vt::Vec3 aimAt = aimPoint(at, speed) - at;
    float aim = aimAt.sqrLength() > 1e-4f ? wrap(yawOf(aimAt) - yaw) : heading;
    if (detourFrom_ >= 0 && t - detourFrom_ < kDetourFor && vt::distance(at, stuckAt_) < kDetourDistance)
        aim = wrap(aim + detourSide_ * kDetourAngle);
    const BotHazards::Advice clear = hazards_.avoid(car, speed);
    aim = wrap(aim + clear.aim);
    const float steer = vt::clampv(aim * kSteerPerDegree - yawRate_ * kYawDamping, -1.0f, 1.0f);
    const float want = std::min({desiredSpeed(at, aim), hazards_.chaseSpeed(car, brakeDecel_), clear.speedCap,
                                 tenLevel_.speedCap(target)});
    const float error = (want - speed) * 3.6f;  // km/h
    float pedal;
    if (error > 3.0f) pedal = 1.0f;
    else if (error > -3.0f) pedal = vt::clampv(0.5f + error / 6.0f, 0.0f, 1.0f);
    else pedal = vehicle.forwardSpeed() > 1.0f ? -vt::clampv(-error / 15.0f, 0.3f, 1.0f) : 0.0f;
    write(steer, pedal);
}

void BotDriver::beforeFrame() {
    if (!gameplay_ && gameplaySearchIn_-- <= 0) {
        gameplaySearchIn_ = kTargetSearchEvery;
        gameplay_ = world_.findFirst<TruckGamePlay>();
    }
    vt::Object* car = findPlayer();
    const vt::VehicleController* vehicle = car ? car->getComponent<vt::VehicleController>() : nullptr;
    if (car && !vehicle && onFoot_.walk(*car, phase() == Phase::Driving)) return;
    if (!car || !vehicle) {
        if (steer_ != 0 || pedal_ != 0) write(0, 0);
        return;
    }
    if (phase() == Phase::Over) {
        stop(*vehicle);
        return;
    }
    cargo_.answerStop(world_);
    tenLevel_.follow(*car);
    drive(*car, *vehicle, findTarget(*car));
}

}  // namespace game
