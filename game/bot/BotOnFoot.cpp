#include "game/bot/BotOnFoot.hpp"

#include <cmath>

#include "game/bot/detail/Ground.hpp"
#include "game/missions/FarmerController.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace game {

namespace {
constexpr const char* kGetIn = "E";
using botground::wrap;
}  // namespace

void BotOnFoot::write(float turn, float forward) {
    auto& input = world_.service<vt::Input>();
    input.setAxisRaw("Horizontal", turn);
    input.setAxisRaw("Vertical", forward);
}

vt::Object* BotOnFoot::nearestVehicle(const FarmerController& farmer, const vt::Object& player) const {
    vt::Object* best = nullptr;
    float bestDistance = 0;
    for (const auto& v : farmer.vehicles) {
        vt::Object* o = v.get();
        if (!o || !o->activeInHierarchy()) continue;
        const float d = vt::distance(o->transform().position(), player.transform().position());
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

bool BotOnFoot::walk(vt::Object& player, bool running) {
    const auto* farmer = player.getComponent<FarmerController>();
    if (!farmer) return false;
    auto& input = world_.service<vt::Input>();
    if (keyDown_) {
        // A tap: down for one frame, up for the next, so a button still showing is pressed again.
        input.setKey(kGetIn, false);
        keyDown_ = false;
        write(0, 0);
        return true;
    }
    vt::Object* vehicle = running ? nearestVehicle(*farmer, player) : nullptr;
    if (!vehicle) {
        write(0, 0);
        return true;
    }
    // The button shows once a vehicle is in reach: press it as a player would.
    if (farmer->SelectButton && farmer->SelectButton->activeInHierarchy()) {
        write(0, 0);
        input.setKey(kGetIn, true);
        keyDown_ = true;
        return true;
    }
    vt::Vec3 to = vehicle->transform().position() - player.transform().position();
    to.y = 0;
    vt::Vec3 facing = player.transform().forward();
    const float heading =
        wrap((std::atan2(to.x, to.z) - std::atan2(facing.x, facing.z)) * vt::kRad2Deg);
    const float turn = vt::clampv(heading / 25.0f, -1.0f, 1.0f);
    // Close enough to be offered the vehicle at the next look: wait there.
    const bool near = to.length() < farmer->minDistanceFromVehicle * 0.7f;
    const float forward = near ? 0.0f : std::fabs(heading) < 50.0f ? 1.0f : 0.2f;
    write(near ? 0.0f : turn, forward);
    return true;
}

}  // namespace game
