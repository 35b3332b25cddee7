/*
 * Shows the time's-up screen when an object tagged "Enemy" enters while EnemyScript has not yet
 * recorded a catch. The criminal is looked up once at the start, and without one the trigger does
 * nothing.
 */
#include "game/police/WayPointControler.hpp"

#include "game/police/EnemyScript.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void WayPointControler::declare(vt::TypeDecl<WayPointControler>& d) {
    VT_FIELD(d, TimesUp, true);
    VT_FIELD(d, Enemyobj);
}
VT_DEFINE_TYPE(WayPointControler)

void WayPointControler::start() { Enemyobj = world().findFirst<EnemyScript>(); }

void WayPointControler::onTriggerEnter(vt::Collider& other) {
    const EnemyScript* enemy = Enemyobj.get();
    if (!enemy || enemy->CollisionFlage || !other.object().compareTag("Enemy")) return;
    if (TimesUp) TimesUp->setActive(true);
}

}  // namespace game
