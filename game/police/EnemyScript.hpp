#pragma once
// The criminal car of the chase level (index 5). It and its route exist only in that level; the
// player touching it stops it dead, shows the busted screen for a second, switches the vehicle
// camera off and plays the arrest scene.
#include <cstdint>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class EnemyScript : public vt::Behaviour {
    VT_TYPE(EnemyScript)
public:
    static constexpr int kChaseLevel = 5;

    vt::Handle<vt::Object> BustedController;
    vt::Handle<vt::Object> PausedController;    // not used
    vt::Handle<vt::Object> GamePlayController;  // not used
    vt::Handle<vt::Object> CriminalAnim;
    bool CollisionFlage = false;  // caught
    vt::Handle<vt::Object> wayPoints;
    std::int32_t Lnum = 0;

    void start() override;
    void onTriggerEnter(vt::Collider& other) override;

    void ClosedBustedController();
    void PausedClick();
};

}  // namespace game
