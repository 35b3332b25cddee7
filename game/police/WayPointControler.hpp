#pragma once
// A trigger on the criminal's route: the criminal getting there while still free shows the
// time's-up screen.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class EnemyScript;

class WayPointControler : public vt::Behaviour {
    VT_TYPE(WayPointControler)
public:
    vt::Handle<vt::Object> TimesUp;
    vt::Handle<EnemyScript> Enemyobj;

    void start() override;
    void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
