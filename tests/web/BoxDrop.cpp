// A box dropped on the ground, tumbling onto a corner, through Bullet alone: prints where it
// ends up to nine significant digits. The browser test runs it natively and as WebAssembly
// under node and compares the lines, so the browser's physics is the desktop's.
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <memory>

int main() {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, -9.81f, 0});

    btBoxShape groundShape({50, 1, 50});
    btDefaultMotionState groundMotion(btTransform(btQuaternion::getIdentity(), {0, -1, 0}));
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, &groundMotion, &groundShape));
    world.addRigidBody(&ground);

    // Tilted and spinning, so it bounces on edges and corners before it settles.
    btBoxShape boxShape({0.5f, 0.25f, 1.0f});
    btVector3 inertia;
    boxShape.calculateLocalInertia(2.0f, inertia);
    btDefaultMotionState boxMotion(btTransform(btQuaternion({1, 0.3f, 0.2f}, 0.7f), {0.1f, 4, -0.2f}));
    btRigidBody box(btRigidBody::btRigidBodyConstructionInfo(2.0f, &boxMotion, &boxShape, inertia));
    box.setAngularVelocity({1.5f, -0.5f, 2.0f});
    box.setLinearVelocity({1.0f, 0, 0.5f});
    box.setRestitution(0.3f);
    box.setFriction(0.6f);
    world.addRigidBody(&box);

    for (int step = 1; step <= 240; ++step) {
        world.stepSimulation(1.0f / 60, 1, 1.0f / 60);
        if (step % 60 != 0) continue;
        const btTransform& t = box.getWorldTransform();
        const btQuaternion q = t.getRotation();
        std::printf("step %d position %.9g %.9g %.9g rotation %.9g %.9g %.9g %.9g\n", step, double(t.getOrigin().x()),
                    double(t.getOrigin().y()), double(t.getOrigin().z()), double(q.x()), double(q.y()), double(q.z()),
                    double(q.w()));
    }
    world.removeRigidBody(&box);
    world.removeRigidBody(&ground);
    return 0;
}
