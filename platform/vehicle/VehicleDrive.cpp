// The car on Bullet: a raycast vehicle whose engine, brakes and steering follow the inputs, with
// wheels, engine sound and the nitro gauge kept up after each step.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/BulletAccess.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Image.hpp"
#include "platform/vehicle/detail/VehicleDrive.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace vt {

namespace {

// Bullet casts rays at boxes through its convex-cast solver, whose hit normal is off by a
// fraction of a degree on long boxes (a road straight is one box hundreds of metres long). Each
// wheel's suspension pushes along that normal, so the car crept sideways off a straight road.
// A box's faces are known exactly: an exact slab test replaces the solver's answer.
void exactBoxHit(const btCollisionObject& hit, const btVector3& from, const btVector3& to,
                 btVehicleRaycaster::btVehicleRaycasterResult& result) {
    if (hit.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return;
    const auto* box = static_cast<const btBoxShape*>(hit.getCollisionShape());
    const btVector3 h = box->getHalfExtentsWithMargin();
    const btTransform& pose = hit.getWorldTransform();
    const btTransform inv = pose.inverse();
    const btVector3 f = inv * from, d = inv * to - f;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < btScalar(1e-9)) {
            if (f[a] < -h[a] || f[a] > h[a]) return;  // parallel and outside: keep the solver's hit
            continue;
        }
        btScalar t1 = (-h[a] - f[a]) / d[a], t2 = (h[a] - f[a]) / d[a];
        btScalar faceSide = -1;  // the face the ray comes in through, in the box's frame
        if (t1 > t2) {
            std::swap(t1, t2);
            faceSide = 1;
        }
        if (t1 > enter) {
            enter = t1;
            axis = a;
            side = faceSide;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return;
    }
    if (axis < 0) return;  // the ray starts inside the box
    btVector3 local(0, 0, 0);
    local[axis] = side;
    result.m_hitNormalInWorld = (pose.getBasis() * local).normalized();
    result.m_distFraction = float(enter);
    result.m_hitPointInWorld = from.lerp(to, enter);
}

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    struct Cb : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* self;
        Cb(const btVector3& f, const btVector3& t, const btCollisionObject* s) : ClosestRayResultCallback(f, t), self(s) {
            m_collisionFilterGroup = bulletQueryGroup();
            m_collisionFilterMask = -1;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return co != self && co->hasContactResponse() && isBulletSolid(*co);
        }
    } cb(from, to, chassis_);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    exactBoxHit(*cb.m_collisionObject, from, to, result);
    // The raycast vehicle only tests for a hit; it drives against a fixed ground body.
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
}

namespace {

constexpr float kBoost = 2.5f;

float curveAt(const std::vector<Vec2>& curve, float x) {
    if (curve.empty()) {
        // Pulls from idle, peaks at two thirds of the range, falls off towards the limit.
        static const std::vector<Vec2> builtIn{{0, 0.55f}, {0.35f, 0.85f}, {0.65f, 1.0f}, {0.85f, 0.92f}, {1, 0.75f}};
        return curveAt(builtIn, x);
    }
    if (x <= curve.front().x) return curve.front().y;
    for (std::size_t i = 1; i < curve.size(); ++i)
        if (x <= curve[i].x) {
            const Vec2 a = curve[i - 1], b = curve[i];
            const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 1.0f;
            return a.y + (b.y - a.y) * t;
        }
    return curve.back().y;
}

float lerpf(float a, float b, float t) { return a + (b - a) * t; }

Handle<Object> wheelHandle(const VehicleController& v, int i) {
    switch (i) {
        case 0: return v.frontLeftWheel;
        case 1: return v.frontRightWheel;
        case 2: return v.rearLeftWheel;
        default: return v.rearRightWheel;
    }
}

}  // namespace

void VehicleController::applyForces(float dt) {
    Drive& d = *drive_;
    Rigidbody* rb = body();
    Physics* physics = world().findService<Physics>();
    if (!rb || !physics || !rb->isActiveAndEnabled()) return;
    if (!d.massApplied) {
        if (mass > 0) rb->setMass(mass);
        d.massApplied = true;
    }
    if (rb->centerOfMass != centerOfMassOffset) rb->setCenterOfMass(centerOfMassOffset);
    btRigidBody* chassis = bulletBody(*physics, *rb);
    if (!chassis) return;

    if (chassis != d.chassis || !d.vehicle || d.builtCom != centerOfMassOffset) {
        d.teardown();
        d.haveLastCenter = false;
        d.world = &bulletWorld(*physics);
        d.chassis = chassis;
        d.builtCom = centerOfMassOffset;
        d.raycaster = std::make_unique<VehicleRaycaster>(bulletWorld(*physics), chassis);
        d.vehicle = std::make_unique<btRaycastVehicle>(d.tuning, chassis, d.raycaster.get());
        d.vehicle->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            Vec3 p;
            if (wheelPositions.size() == 4) {
                p = wheelPositions[std::size_t(i)];
            } else if (Object* m = wheelHandle(*this, i).get()) {
                p = transform().inverseTransformPoint(m->transform().position());
            } else {
                p = {(i % 2) ? 0.8f : -0.8f, 0.0f, i < 2 ? 1.3f : -1.3f};
            }
            // The wheel hangs from a point its rest length above where it is drawn.
            const btVector3 connection = toBt(p - centerOfMassOffset + Vec3{0, suspensionRestLength, 0});
            d.vehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0), suspensionRestLength,
                                wheelRadius, d.tuning, i < 2);
        }
        d.vehicle->resetSuspension();
        bulletWorld(*physics).addAction(d.vehicle.get());
    }
    if (!rb->isKinematic && chassis->getActivationState() != DISABLE_DEACTIVATION)
        chassis->forceActivationState(DISABLE_DEACTIVATION);
    btRaycastVehicle& car = *d.vehicle;

    const float throttle = canControl ? clampv(throttleInput, 0.0f, 1.0f) : 0.0f;
    const float brake = canControl ? clampv(brakeInput, 0.0f, 1.0f) : 0.0f;
    const float steer = canControl ? clampv(steerInput, -1.0f, 1.0f) : 0.0f;
    const float handbrake = canControl ? clampv(handbrakeInput, 0.0f, 1.0f) : 0.0f;
    const float boost = std::max(1.0f, boostInput);
    const btVector3 vel = chassis->getLinearVelocity();
    const btMatrix3x3& basis = chassis->getWorldTransform().getBasis();
    const btVector3 fwd = basis * btVector3(0, 0, 1), up = basis * btVector3(0, 1, 0);
    const float fspeed = vel.dot(fwd);
    const float kmh = vel.length() * 3.6f;
    const float carMass = chassis->getInvMass() > 0 ? 1.0f / chassis->getInvMass() : 1.0f;

    // Brake at a standstill drives backwards; throttle brings it forwards again.
    if (autoReverse) {
        if (d.direction > 0 && brake > 0.1f && throttle < 0.05f && fspeed < 0.5f) d.direction = -1;
        else if (d.direction < 0 && throttle > 0.1f && fspeed > -0.5f) d.direction = 1;
    } else {
        d.direction = 1;
    }
    const float drive = d.direction > 0 ? throttle : brake;
    const float braking = d.direction > 0 ? brake : throttle;

    // Gears and engine speed.
    const float wheelRpm = std::fabs(fspeed) / std::max(wheelRadius, 0.05f) * 60.0f / (2.0f * kPi);
    const int gears = int(gearRatios.size());
    float ratio = reverseRatio;
    d.shiftTimer = std::max(0.0f, d.shiftTimer - dt);
    if (d.direction > 0 && gears > 0) {
        gear = clampv(gear, 1, gears);
        const float rpmNow = wheelRpm * gearRatios[std::size_t(gear - 1)] * finalDrive;
        if (d.shiftTimer <= 0 && rpmNow > 0.9f * maxEngineRpm && gear < gears) {
            ++gear;
            d.shiftTimer = 0.35f;
        } else if (d.shiftTimer <= 0 && rpmNow < 0.4f * maxEngineRpm && gear > 1) {
            --gear;
            d.shiftTimer = 0.35f;
        }
        ratio = gearRatios[std::size_t(gear - 1)];
    } else {
        gear = -1;
    }
    engineRpm = clampv(wheelRpm * ratio * finalDrive, minEngineRpm, maxEngineRpm);

    float force = engineTorque * curveAt(torqueCurve, engineRpm / std::max(maxEngineRpm, 1.0f)) * ratio * finalDrive *
                  drive * boost / std::max(wheelRadius, 0.05f);
    const float limit = d.direction > 0 ? maxSpeed * (boost > 1.5f ? 1.25f : 1.0f) : maxReverseSpeed;
    force *= clampv((limit - kmh) / 5.0f, 0.0f, 1.0f);  // eases off at the top speed
    const bool driven[4] = {driveType != 0, driveType != 0, driveType != 1, driveType != 1};
    const int drivenCount = driveType == 2 ? 4 : 2;
    const float brakeImpulse = braking * brakeTorque / std::max(wheelRadius, 0.05f) * dt;
    const float handbrakeImpulse = handbrake * handbrakeTorque / std::max(wheelRadius, 0.05f) * dt;
    // Rolling resistance: a coasting car slows down and one at rest stays put.
    const float rolling = carMass * 9.81f * 0.015f / 4.0f * dt;

    const float maxSteer = lerpf(steerAngle, highSpeedSteerAngle,
                                 clampv(kmh / std::max(highSpeedSteerAngleAtSpeed, 1.0f), 0.0f, 1.0f));
    d.steerDegrees = moveTowards(d.steerDegrees, steer * maxSteer, steerSpeed * dt);

    for (int i = 0; i < 4; ++i) {
        btWheelInfo& w = car.getWheelInfo(i);
        const bool rear = i >= 2;
        w.m_suspensionStiffness = suspensionStiffness;
        w.m_wheelsDampingRelaxation = suspensionDamping;
        w.m_wheelsDampingCompression = suspensionCompression;
        w.m_frictionSlip = frictionSlip * (rear && handbrake > 0 ? handbrakeGrip : 1.0f);
        w.m_rollInfluence = rollInfluence;
        w.m_wheelsRadius = wheelRadius;
        w.m_suspensionRestLength1 = suspensionRestLength;
        w.m_maxSuspensionTravelCm = suspensionRestLength * 100.0f;
        w.m_maxSuspensionForce = carMass * 9.81f * 4.0f;
        float engine = driven[i] && drive > 0 ? float(d.direction) * force / float(drivenCount) : 0.0f;
        float brakeHere = brakeImpulse + (rear ? handbrakeImpulse : 0.0f);
        if (brakeHere > 0) engine = 0;  // a braking wheel is not driven
        if (engine == 0 && brakeHere == 0) brakeHere = rolling;
        car.applyEngineForce(engine, i);
        car.setBrake(brakeHere, i);
        car.setSteeringValue(i < 2 ? d.steerDegrees * kDeg2Rad : 0.0f, i);
    }

    // Downforce and a calmer body on the ground: the arcade feel.
    chassis->applyCentralForce(-up * (downforce * vel.length2()));
    bool allDown = true;
    for (int i = 0; i < 4; ++i) allDown = allDown && d.inContact[i];
    if (allDown) {
        btVector3 wLocal = basis.transpose() * chassis->getAngularVelocity();
        const float keep = std::exp(-2.0f * dt);
        wLocal.setX(wLocal.x() * keep);
        wLocal.setZ(wLocal.z() * keep);
        chassis->setAngularVelocity(basis * wLocal);
    }
}

void VehicleController::afterStep(float dt) {
    Drive& d = *drive_;
    Rigidbody* rb = body();
    // The body's speed over the step just taken: Bullet's velocity after a raycast vehicle's
    // step already holds the suspension's push against the next step's gravity.
    speed = 0;
    if (d.chassis) {
        const btVector3 c = d.chassis->getCenterOfMassPosition();
        const float moved = d.haveLastCenter ? (c - d.lastCenter).length() : 0.0f;
        const float v = d.chassis->getLinearVelocity().length();
        // A jump much longer than the velocity allows is a teleport (a respawn), not speed.
        speed = (moved > v * dt + 1.0f || dt <= 0 ? v : moved / dt) * 3.6f;
        d.lastCenter = c;
        d.haveLastCenter = true;
    } else if (rb) {
        speed = rb->velocity().length() * 3.6f;
    }
    const double now = time().time;

    if (d.vehicle)
        for (int i = 0; i < 4 && i < d.vehicle->getNumWheels(); ++i)
            d.inContact[i] = d.vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;

    // Wheels follow the car: steered, spinning, each keeping how it was modelled.
    if (d.vehicle) {
        const Quat carRot = transform().rotation();
        for (int i = 0; i < 4; ++i) {
            Object* m = wheelHandle(*this, i).get();
            if (!m) continue;
            Drive::WheelModel& wm = d.models[std::size_t(i)];
            if (wm.bound != m->handleId()) {
                wm.bound = m->handleId();
                wm.rest = carRot.inverse() * m->transform().rotation();
            }
            d.vehicle->updateWheelTransform(i, false);
            const btWheelInfo& w = d.vehicle->getWheelInfo(i);
            const Quat steerRot = Quat::angleAxis(w.m_steering * kRad2Deg, Vec3::up());
            const Quat spin = Quat::angleAxis(std::fmod(w.m_rotation, 2 * kPi) * kRad2Deg, Vec3::right());
            m->transform().setPositionAndRotation(toVt(w.m_worldTransform.getOrigin()), carRot * steerRot * spin * wm.rest);
        }
    }

    // Engine sound: pitch with the revolutions, loudness with the throttle, never above the cap.
    if (AudioSource* src = engineSound.get()) {
        const float t = clampv((engineRpm - minEngineRpm) / std::max(maxEngineRpm - minEngineRpm, 1.0f), 0.0f, 1.0f);
        src->setPitch(lerpf(minEnginePitch, maxEnginePitch, t));
        const float cap = std::max(0.0f, engineSoundVolumeCap);
        src->setGroup(AudioGroup::Engine);  // the player's engine slider, whatever the prefab says
        src->setVolume(std::min(cap, cap * (0.35f + 0.65f * clampv(throttleInput, 0.0f, 1.0f))));
        if (!src->isPlaying() && cap > 0 && src->clip() && src->isActiveAndEnabled()) {
            src->setLoop(true);
            src->play();
        }
    }

    if (!useNitro) return;
    // The gauge is looked up again a second after every step, so one switched on later is
    // found. A lookup walks the scene, so those falling due within a quarter second are one.
    if (d.gaugeLookups.empty() || now + 1.0 - d.gaugeLookups.back() >= 0.25 - 1e-9) d.gaugeLookups.push_back(now + 1.0);
    bool lookUp = false;
    while (!d.gaugeLookups.empty() && d.gaugeLookups.front() <= now + 1e-9) {
        d.gaugeLookups.pop_front();
        lookUp = true;
    }
    if (lookUp)
        if (Object* red = world().findWithTag("nosred")) nitroGauge = red->getComponent<Image>();
    Image* gauge = nitroGauge.get();
    Camera* cam = d.mainCamera.get();
    if (!cam || !cam->object().activeInHierarchy() || !cam->compareTag("MainCamera")) {
        Object* o = world().findWithTag("MainCamera");
        cam = o ? o->getComponent<Camera>() : nullptr;
        d.mainCamera = cam;
    }
    if (boostInput > 1.5f && gauge && gauge->fillAmount() > 0) {
        gauge->setFillAmount(gauge->fillAmount() - 0.003f);
        if (Object* fx = boostEffect.get()) fx->setActive(true);
        if (cam && cam->fieldOfView < 135) cam->fieldOfView += 5;
    } else if (cam && cam->fieldOfView > 60) {
        cam->fieldOfView -= 0.001f;
        if (Object* fx = boostEffect.get()) fx->setActive(false);
    }
    if (!gauge && boostInput > 1.5f) nitroSupply = std::max(0.0f, nitroSupply - nitroConsumption * dt);
}

}  // namespace vt
