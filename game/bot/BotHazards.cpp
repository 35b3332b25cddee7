/*
 * Turns the scene into a point to drive for, speed caps and a steering offset. chaseTarget holds
 * on to the enemy and moves the trail cursor forward; chaseSpeed only reads these two, so it
 * answers for the state the latest chaseTarget call left. avoid works apart from the chase: it
 * renews its list of cars at intervals and derives their velocities from how far they moved since
 * its previous call.
 */
#include "game/bot/BotHazards.hpp"

#include <algorithm>
#include <cmath>

#include "game/bot/detail/Ground.hpp"
#include "game/police/EnemyScript.hpp"
#include "game/police/PoliceCarNavMesh.hpp"
#include "game/police/PoliceFollowScript.hpp"
#include "platform/core/World.hpp"
#include "platform/vehicle/PathFollower.hpp"

namespace game {

namespace {

constexpr int kHazardSearchEvery = 30;  // frames between scene searches
constexpr float kPassed = 12.0f;        // metres: a trail point this close counts as passed
constexpr float kWatch = 45.0f;         // metres: hazards farther off are ignored
constexpr float kClearance = 4.2f;      // metres between centres that count as a near miss
constexpr float kLookAhead = 2.2f;      // seconds

using botground::flat;
using botground::kLateralGrip;

}  // namespace

vt::Object* BotHazards::chaseTarget(const vt::Object& car) {
    EnemyScript* enemy = enemy_.get();
    if (!enemy || !enemy->object().activeInHierarchy()) {
        enemy_.reset();
        // The first call searches at once; after a search, the next 30 calls without an active
        // enemy return empty.
        if (enemySearchIn_-- > 0) return nullptr;
        enemySearchIn_ = kHazardSearchEvery;
        enemy_ = enemy = world_.findFirst<EnemyScript>();
        // The cursor indexes one enemy's route, so a newly found enemy starts from its first
        // point.
        trail_ = 0;
        if (!enemy) return nullptr;
    }
    if (enemy->CollisionFlage) return nullptr;
    auto* route = enemy->getComponent<vt::PathFollower>();
    if (!route || route->waypoints.empty()) return &enemy->object();
    const auto& trail = route->waypoints;
    const vt::Vec3 at = flat(car.transform().position());
    const int ahead = std::min<int>(route->currentIndex(), int(trail.size()));
    // Passed: close to it, or beyond it along the leg that leaves it.
    while (trail_ < ahead) {
        const vt::Object* p = trail[std::size_t(trail_)].get();
        if (!p) {
            ++trail_;
            continue;
        }
        const vt::Vec3 here = flat(p->transform().position());
        bool passed = vt::distance(at, here) < kPassed;
        if (!passed && trail_ + 1 < int(trail.size())) {
            if (const vt::Object* q = trail[std::size_t(trail_ + 1)].get()) {
                const vt::Vec3 leg = flat(q->transform().position()) - here;
                // The leg test catches a point the car went by too wide to come within 12 m: 20 m
                // past it along the leg counts, 40 m does not, as the limit is 36 m.
                passed = vt::dot(at - here, leg) > 0 && vt::distance(at, here) < 3 * kPassed;
            }
        }
        if (!passed) break;
        ++trail_;
    }
    if (trail_ >= ahead) return &enemy->object();
    return trail[std::size_t(trail_)].get();
}

float BotHazards::chaseSpeed(const vt::Object& car, float brakeDecel) const {
    const EnemyScript* enemy = enemy_.get();
    if (!enemy || enemy->CollisionFlage) return 1e9f;
    const auto* route = enemy->getComponent<vt::PathFollower>();
    if (!route) return 1e9f;
    const auto& trail = route->waypoints;
    const int end = std::min<int>(route->currentIndex(), int(trail.size()) - 1);
    float cap = 1e9f;
    vt::Vec3 from = flat(car.transform().position());
    float run = 0;
    // Each bend of the trail ahead, taken as an arc through its points, braked for in time.
    for (int i = trail_; i + 1 <= end && i < trail_ + 12; ++i) {
        const vt::Object* a = trail[std::size_t(i)].get();
        const vt::Object* b = trail[std::size_t(i + 1)].get();
        if (!a || !b) break;
        const vt::Vec3 pa = flat(a->transform().position()), pb = flat(b->transform().position());
        run += vt::distance(from, pa);
        const vt::Vec3 in = pa - from, out = pb - pa;
        const float li = in.length(), lo = out.length();
        if (li > 0.5f && lo > 0.5f) {
            // Rounding can push the cosine just past 1, where acos gives NaN.
            const float turn = std::acos(vt::clampv(vt::dot(in, out) / (li * lo), -1.0f, 1.0f));
            if (turn > 0.05f) {
                const float radius = std::min(li, lo) / turn;
                const float v = std::sqrt(kLateralGrip * radius);
                // The speed from which 85% of the braking still gets down to v 3 m before the
                // bend. With v 10, brakeDecel 8 and run 53: sqrt(100 + 680), about 27.9 m/s.
                cap = std::min(cap, std::sqrt(v * v + 2.0f * 0.85f * brakeDecel * std::max(0.0f, run - 3.0f)));
            }
        }
        from = pa;
    }
    return cap;
}

void BotHazards::refreshHazards() {
    std::vector<Tracked> found;
    auto keep = [&](vt::Object& o, bool traffic) {
        // A car already tracked keeps its last position and velocity; a new entry would read as
        // standing still until the next call.
        for (const Tracked& t : hazards_)
            if (t.object.get() == &o) {
                found.push_back(t);
                return;
            }
        found.push_back({&o, o.transform().position(), {}, traffic});
    };
    for (auto* p : world_.findAll<PoliceCarNavMesh>()) keep(p->object(), false);
    for (auto* p : world_.findAll<PoliceFollowScript>())
        if (vt::Object* car = p->PoliceCar.get()) keep(*car, false);
    for (vt::Object* t : world_.findAllWithTag("TrafficCar")) keep(*t, true);
    hazards_ = std::move(found);
}

BotHazards::Advice BotHazards::avoid(const vt::Object& car, float speed) {
    if (hazardSearchIn_-- <= 0) {
        hazardSearchIn_ = kHazardSearchEvery;
        refreshHazards();
    }
    const double t = world_.time().time;
    // Zero on the first call and while time stands still; velocities then keep their old value
    // instead of being divided by zero.
    const float dt = lastTime_ >= 0 ? float(t - lastTime_) : 0.0f;
    lastTime_ = t;
    Advice advice;
    if (hazards_.empty()) return advice;
    const vt::Vec3 at = flat(car.transform().position());
    const vt::Vec3 fwd = flat(car.transform().forward()).normalized();
    const vt::Vec3 right{fwd.z, 0, -fwd.x};
    const vt::Vec3 mine = fwd * speed;
    float push = 0;
    for (Tracked& h : hazards_) {
        const vt::Object* o = h.object.get();
        if (!o || !o->activeInHierarchy()) continue;
        const vt::Vec3 pos = o->transform().position();
        if (dt > 0) h.velocity = flat(pos - h.last) / dt;
        h.last = pos;
        const vt::Vec3 rel = flat(pos) - at;
        const float dist = rel.length();
        if (dist > kWatch) continue;
        const vt::Vec3 closing = h.velocity - mine;  // its velocity relative to the car
        const float c2 = closing.sqrLength();
        // Time of closest approach at constant velocities. At 20 m/s towards a standing car 30 m
        // ahead it is 600 / 400 = 1.5 s. A negative result means the two are parting, and the
        // clamp then judges the present gap.
        float when = c2 > 1e-3f ? -vt::dot(rel, closing) / c2 : 0.0f;
        when = vt::clampv(when, 0.0f, kLookAhead);
        const vt::Vec3 miss = rel + closing * when;
        const float gap = miss.length();
        if (gap > kClearance || vt::dot(rel, fwd) < -3.0f) continue;
        // Steer to the side away from where it will be, harder the nearer the meeting.
        const float side = vt::dot(miss, right);
        const float urgency = (1.0f - gap / kClearance) * (1.0f - when / kLookAhead);
        // Something dead ahead counts as on the right. A gap of 2.1 m in 1.1 s gives urgency 0.25
        // and a push of 30 degrees; pushes from opposite sides offset each other.
        push += (side >= 0 ? -1.0f : 1.0f) * (20.0f + 40.0f * urgency);
        // Traffic in the car's way ahead: slow to its pace behind it rather than through it.
        if (h.traffic && vt::dot(rel, fwd) > 0 && std::fabs(vt::dot(rel, right)) < 3.0f) {
            const float along = std::max(0.0f, vt::dot(h.velocity, fwd));
            // Within 9 m the cap is the other car's own pace; at 19 m behind one doing 10 m/s it
            // is 16. An oncoming car counts as standing.
            advice.speedCap = std::min(advice.speedCap, along + std::max(0.0f, dist - 9.0f) * 0.6f);
        }
    }
    advice.aim = vt::clampv(push, -60.0f, 60.0f);
    return advice;
}

}  // namespace game
