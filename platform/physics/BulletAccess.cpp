/*
 * Gives code that works with Bullet directly a way to the objects behind Physics.
 */
#include "platform/physics/BulletAccess.hpp"

#include "platform/physics/detail/PhysicsImpl.hpp"

namespace vt {

btDiscreteDynamicsWorld& bulletWorld(Physics& physics) { return physics.impl().dynamics; }
btRigidBody* bulletBody(Physics& physics, const Rigidbody& body) { return physics.impl().bulletBody(body); }
int bulletQueryGroup() { return kQueryGroup; }
// Judged by the user index tag, so objects with other tags do not count.
bool isBulletSolid(const btCollisionObject& object) {
    return object.getUserIndex() == TagBody || object.getUserIndex() == TagStaticSolid;
}

}  // namespace vt
