#include "game/police/PoliceFollowScript.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/vehicle/CarAI.hpp"

namespace game {

namespace {
// A search walks the whole scene; with several police cars and no reset point in the level,
// searching every frame would cost more than the chase itself.
constexpr int kSearchEvery = 30;
}  // namespace

void PoliceFollowScript::declare(vt::TypeDecl<PoliceFollowScript>& d) {
    VT_FIELD(d, jeep, true);
    VT_FIELD(d, CarAiScript, true);
    VT_FIELD(d, PoliceCar, true);
    VT_FIELD(d, PoliceCarResetPoint);
    VT_METHOD(d, ResetPos);
}
VT_DEFINE_TYPE(PoliceFollowScript)

void PoliceFollowScript::update() {
    // The one found stays while it is live and still the tagged one; otherwise look again.
    vt::Object* reset = PoliceCarResetPoint.get();
    if (!reset || !reset->activeInHierarchy() || !reset->compareTag("PoliceResetPoint")) {
        // One just lost is looked for again at once; a scene without one, now and then.
        if (reset || PoliceCarResetPoint.id() != vt::HandleId{}) searchIn_ = 0;
        PoliceCarResetPoint.reset();
        if (searchIn_-- <= 0) {
            searchIn_ = kSearchEvery;
            PoliceCarResetPoint = world().findWithTag("PoliceResetPoint");
        }
    }
    vt::CarAI* driver = CarAiScript.get();
    vt::Object* holder = jeep.get();
    if (!driver || !holder) return;
    driver->setTarget(holder->transform().child(0));
}

void PoliceFollowScript::ResetPos() {
    vt::Object* car = PoliceCar.get();
    vt::Object* reset = PoliceCarResetPoint.get();
    if (!car || !reset) {
        vt::Log::warning("PoliceFollowScript on " + object().path() + ": no police reset point to go back to");
        return;
    }
    car->transform().setPosition(reset->transform().position());
}

}  // namespace game
