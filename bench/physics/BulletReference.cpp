/*
 * Runs scenes directly on Bullet and counts how many pairs of objects overlap after each step. The
 * add methods fill one shared dynamics world, whose shapes and objects belong to Impl. They go
 * before stepping, and each step then advances 0.02 s and refreshes the touching count. Wrapping
 * the crossing body between steps sends it through the trigger row again.
 */
#include "BulletReference.hpp"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace bench {

struct BulletWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Keeps pointers to the four members above, so it must be declared after them and be destroyed
    // before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape unitBox{btVector3(0.5f, 0.5f, 0.5f)};
    btStaticPlaneShape plane{btVector3(0, 1, 0), 0};
    btBoxShape chassisShape{btVector3(0.9f, 0.5f, 2.2f)};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Not an owner: the body belongs to the bodies list. Null until a crossing body is added.
    btRigidBody* crossing = nullptr;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> car;
    btRaycastVehicle::btVehicleTuning tuning;

    Impl() { world.setGravity(btVector3(0, -9.81f, 0)); }
    // The lists and the car are destroyed before the world, as they are declared after it. Taking
    // everything out first keeps the world from holding pointers to freed objects.
    ~Impl() {
        if (car) world.removeAction(car.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
    btRigidBody* addBody(btCollisionShape* shape, float mass, btVector3 at) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        // No motion state is given, so a body's pose is read and written on the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
};

BulletWorld::BulletWorld() : impl_(std::make_unique<Impl>()) {}
BulletWorld::~BulletWorld() = default;

void BulletWorld::addTriggerRow(int count) {
    for (int i = 0; i < count; ++i) {
        auto co = std::make_unique<btCollisionObject>();
        co->setCollisionShape(&impl_->unitBox);
        btTransform t;
        t.setIdentity();
        // Boxes are 1 wide and 1.1 apart, leaving gaps of 0.1: centres at x = 5, 6.1, 7.2 and so
        // on.
        t.setOrigin(btVector3(5 + 1.1f * float(i), 0, 0));
        co->setWorldTransform(t);
        // Contacts are still found and counted, but they push nothing.
        co->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // The mask leaves out other statics, so neighbouring boxes never form pairs.
        impl_->world.addCollisionObject(co.get(), btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        impl_->statics.push_back(std::move(co));
    }
}

void BulletWorld::addCrossingBody() {
    btRigidBody* b = impl_->addBody(&impl_->unitBox, 1.0f, btVector3(0, 0, 0));
    // Adding the body to the world gave it the world's gravity, so that is zeroed next; the flag
    // keeps the world from setting it again. The body then flies level, 0.6 per step at 30 m/s.
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
    b->setLinearVelocity(btVector3(30, 0, 0));
    b->setActivationState(DISABLE_DEACTIVATION);
    impl_->crossing = b;
}

void BulletWorld::wrapCrossingBody(float pastX) {
    btRigidBody* b = impl_->crossing;
    if (!b || b->getWorldTransform().getOrigin().x() <= pastX) return;
    btTransform t = b->getWorldTransform();
    t.setOrigin(btVector3(0, 0, 0));
    b->setWorldTransform(t);
    // The interpolation pose moves too, so it does not stay at the old place. Velocity is
    // untouched and the body keeps flying.
    b->setInterpolationWorldTransform(t);
}

void BulletWorld::addGround() {
    auto co = std::make_unique<btCollisionObject>();
    co->setCollisionShape(&impl_->plane);
    impl_->world.addCollisionObject(co.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    impl_->statics.push_back(std::move(co));
}

// Ten boxes to a layer, 3 apart in x, with layers 2 apart in height. Box 25 starts at x = -5, y =
// 5.
void BulletWorld::addFallingBoxes(int count) {
    for (int i = 0; i < count; ++i)
        impl_->addBody(&impl_->unitBox, 1.0f, btVector3(-20.0f + 3.0f * float(i % 10), 1.0f + 2.0f * float(i / 10), 20));
}

void BulletWorld::addCar() {
    Impl& im = *impl_;
    btRigidBody* chassis = im.addBody(&im.chassisShape, 1500, btVector3(0, 1.2f, -20));
    chassis->setActivationState(DISABLE_DEACTIVATION);
    im.raycaster = std::make_unique<btDefaultVehicleRaycaster>(&im.world);
    im.car = std::make_unique<btRaycastVehicle>(im.tuning, chassis, im.raycaster.get());
    // Right is x, up is y and forward is z.
    im.car->setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < 4; ++i) {
        // Wheels 0 and 1 are the front pair, at z = 1.4; odd numbers sit at x = 0.8.
        btVector3 at((i % 2) ? 0.8f : -0.8f, -0.2f, i < 2 ? 1.4f : -1.4f);
        btWheelInfo& w = im.car->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.35f, im.tuning, i < 2);
        w.m_suspensionStiffness = 30;
        w.m_wheelsDampingRelaxation = 4.5f;
        w.m_wheelsDampingCompression = 3.0f;
        w.m_frictionSlip = 2.0f;
        w.m_maxSuspensionForce = 30000;
    }
    im.world.addAction(im.car.get());
    // Drives the rear pair. A wheel keeps its engine force until it is changed, so setting it once
    // is enough.
    for (int i = 2; i < 4; ++i) im.car->applyEngineForce(2000, i);
}

void BulletWorld::step() {
    // Zero substeps makes Bullet advance by exactly the time given, in one step, with no
    // fixed-step accumulator.
    impl_->world.stepSimulation(0.02f, 0);
    int touching = 0;
    const int n = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() < 0) {
                // A manifold can exist without real overlap, so only a negative distance counts.
                // Leaving the loop at the first one counts a pair once, however many points it
                // has.
                ++touching;
                break;
            }
    }
    touching_ = touching;
}

}  // namespace bench
