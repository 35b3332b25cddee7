#pragma once
// What engine modules that drive Bullet themselves (the vehicle's raycast wheels) need of the
// physics world, without its internals: the dynamics world, a body's Bullet body, our query
// filter and which Bullet objects are solids. Brings in Bullet: include from .cpp files only.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.hpp"

namespace vt {

class Physics;
class Rigidbody;

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toVt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

btDiscreteDynamicsWorld& bulletWorld(Physics& physics);
// Null until the body has been built into the world.
btRigidBody* bulletBody(Physics& physics, const Rigidbody& body);
// The filter group a query ray uses so that every object's mask lets it through.
int bulletQueryGroup();
// A body or a static solid: something a wheel can stand on (triggers are not).
bool isBulletSolid(const btCollisionObject& object);

}  // namespace vt
