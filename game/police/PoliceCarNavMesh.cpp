/*
 * Chases in a straight line by writing the car's transform, with no route search here; the agent
 * is only told to stop. start schedules SetTarget, which fills the target that update reads each
 * frame, and update does nothing while that is empty.
 */
#include "game/police/PoliceCarNavMesh.hpp"

#include <string>

#include "game/police/GameOverCall.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/vehicle/NavAgent.hpp"

namespace game {

void PoliceCarNavMesh::declare(vt::TypeDecl<PoliceCarNavMesh>& d) {
    VT_FIELD(d, jeep, true);
    VT_FIELD(d, Agent);
    VT_FIELD(d, target);
    VT_FIELD(d, speed);
    VT_METHOD(d, SetTarget);
}
VT_DEFINE_TYPE(PoliceCarNavMesh)

void PoliceCarNavMesh::start() { invoke("SetTarget", 0.5); }

void PoliceCarNavMesh::SetTarget() {
    vt::Object* holder = jeep.get();
    vt::Object* chased = holder ? holder->transform().child(0) : nullptr;
    // On failure the target keeps its earlier value, and nothing here schedules another try.
    if (!chased) {
        vt::Log::warning("PoliceCarNavMesh on " + object().path() + ": jeep has no vehicle to chase");
        return;
    }
    target = chased;
}

void PoliceCarNavMesh::update() {
    vt::Object* t = target.get();
    if (!t) return;
    const vt::Vec3 goal = t->transform().position();
    const vt::Vec3 at = transform().position();
    const float d = vt::distance(goal, at);
    if (vt::Log::debugEnabled()) vt::Log::debug("Remaining Distance is " + std::to_string(d));
    // Between 3.5 and 4 m the car neither moves nor stops its agent, but still turns. At speed 10
    // and a 0.02 s frame the step is 0.2 m, one hundredth of the way from 20 m.
    if (d > kHoldOff) {
        const float step = speed * time().deltaTime();
        // Never past the target, however fast it is set.
        transform().setPosition(step >= d ? goal : at + (goal - at) * (step / d));
    } else if (d < kStopAt) {
        if (vt::NavAgent* agent = Agent.get()) agent->stop();
    }
    // Turned on the level plane, so the car stays upright over a kerb or a ramp.
    const vt::Vec3 now = transform().position();
    const vt::Vec3 ahead{goal.x, now.y, goal.z};
    // Skipped when the target is straight above or below, where no level direction is left to
    // face.
    if (vt::distance(ahead, now) > 1e-4f) transform().lookAt(ahead);
}

void PoliceCarNavMesh::onTriggerEnter(vt::Collider& other) {
    if (other.object().compareTag("Player")) sendToGamePlay(*this, "GameOver", "CAUGHT BY THE POLICE");
}

}  // namespace game
