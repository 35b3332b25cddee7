#include "platform/vehicle/VehicleCamera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/render/Layers.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace vt {

VehicleController* VehicleCamera::findTarget() {
    if (VehicleController* v = target.get(); v && v->isActiveAndEnabled()) return v;
    VehicleController* found = nullptr;
    if (Object* p = world().findWithTag("Player")) found = p->getComponent<VehicleController>();
    if (!found) found = world().findFirst<VehicleController>();
    target = found;
    return found;
}

void VehicleCamera::start() {
    if (!camera)
        if (Object* c = transform().find("RCCMainCamera")) camera = c->getComponent<Camera>();
    if (Camera* c = camera.get()) c->fieldOfView = restFieldOfView;
    snap();
}

void VehicleCamera::snap() { place(1.0f); }

const VehicleCamera::Body& VehicleCamera::bodyOf(VehicleController& car) {
    if (measured_ == car.handleId()) return body_;
    const Transform& ct = car.transform();
    Body b;
    b.nose = b.tail = b.top = 0;
    // A fixed offset sits inside a bus or a truck; the body's boxes say where it ends. The map
    // icon floats high over the car and is not part of it.
    for (MeshRenderer* m : car.object().getComponentsInChildren<MeshRenderer>()) {
        if (m->object().layer() == layers::MapMarker) continue;
        const Transform& mt = m->transform();
        const Vec3 h = meshHalfExtents(m->mesh);
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
            const Vec3 p = ct.inverseTransformPoint(mt.transformPoint(corner));
            b.nose = std::max(b.nose, p.z);
            b.tail = std::min(b.tail, p.z);
            b.top = std::max(b.top, p.y);
        }
    }
    measured_ = car.handleId();
    body_ = b;
    return body_;
}

Vec3 VehicleCamera::clearOfWalls(Vec3 from, Vec3 want) const {
    Physics* physics = world().findService<Physics>();
    const Vec3 line = want - from;
    const float length = line.length();
    if (!physics || length < 1e-3f) return want;
    const Vec3 dir = line / length;
    RaycastHit hit;
    // Vehicles pass through the view (traffic, the police); only the world's solids block it.
    const int solids = Physics::kAllLayers & ~(1 << layers::Vehicle);
    if (!physics->sphereCast(from, wallGap, dir, length, hit, solids)) return want;
    // Only fixed solids block it: the car's own body, and the shards, bricks and crates it sends
    // flying, would pull the view into the car.
    if (hit.rigidbody) return want;
    return from + dir * std::max(hit.distance, 0.5f);
}

void VehicleCamera::place(float blend) {
    VehicleController* car = findTarget();
    if (!car) return;
    const Transform& ct = car->transform();
    const Vec3 carPos = ct.position();
    // Heading on the ground plane, so the view does not roll with the body.
    Vec3 fwd = ct.forward();
    fwd.y = 0;
    fwd = fwd.sqrLength() > 1e-6f ? fwd.normalized() : Vec3::forward();
    const Body& b = bodyOf(*car);
    // Sized for a car about 4.6 m long and 1.6 m tall; a bus stands the view farther back and
    // higher, so the road ahead shows over its roof.
    const float back = distance + std::max(0.0f, -b.tail - 2.3f);
    const float up = height + std::max(0.0f, b.top - 1.6f) * 0.9f;
    const Vec3 eye = carPos + Vec3::up() * std::max(1.0f, b.top * 0.6f);
    Vec3 want, look;
    bool chase = false;
    switch (view) {
        case FarChase:
            want = carPos - fwd * (back * 1.8f) + Vec3::up() * (up * 1.6f);
            look = eye;
            chase = true;
            break;
        case Bumper:
            want = carPos + fwd * (b.nose + bumperGap) + Vec3::up() * 1.0f;
            look = want + fwd * 10.0f;
            break;
        case Top:
            want = carPos + Vec3::up() * (25.0f + b.top) - fwd * 0.01f;
            look = carPos;
            break;
        default:
            want = carPos - fwd * back + Vec3::up() * up;
            look = eye;
            chase = true;
            break;
    }
    Transform& t = transform();
    const bool rigid = view == Bumper || blend >= 1.0f;
    Vec3 pos = rigid ? want : lerp(t.position(), want, blend);
    if (chase) {
        // The smoothing trails a fast car by speed / followSpeed metres: under nitro that left it
        // a speck. Held within a share of the distance, the car keeps its size on screen.
        const Vec3 off = pos - want;
        const float limit = maxLag * vt::distance(want, carPos);
        if (off.length() > limit) pos = want + off.normalized() * limit;
        pos = clearOfWalls(eye, pos);
    }
    Vec3 dir = look - pos;
    if (dir.sqrLength() < 1e-8f) return;
    const Quat aim = Quat::lookRotation(dir.normalized());
    const float turn = rigid ? 1.0f : clampv(1.0f - std::exp(-turnSpeed * time().deltaTime()), 0.0f, 1.0f);
    t.setPositionAndRotation(pos, Quat::slerp(t.rotation(), aim, turn));
}

void VehicleCamera::lateUpdate() {
    if (const Input* in = world().findService<Input>(); in && in->getKeyDown("C")) cycleView();
    const float dt = time().deltaTime();
    place(clampv(1.0f - std::exp(-followSpeed * dt), 0.0f, 1.0f));
    if (Camera* c = camera.get())
        c->fieldOfView = steadyView ? restFieldOfView : moveTowards(c->fieldOfView, restFieldOfView, fieldOfViewReturn * dt);
}

Object& VehicleCamera::create(World& world) {
    Object& rig = world.createObject("RCCCamera");
    rig.setTag("RCC_Camera");
    Object& cam = world.createObject("RCCMainCamera", &rig);
    cam.setTag("MainCamera");
    auto& c = cam.addComponent<Camera>();
    auto& vc = rig.addComponent<VehicleCamera>();
    vc.camera = &c;
    c.fieldOfView = vc.restFieldOfView;
    return rig;
}

void VehicleCamera::declare(TypeDecl<VehicleCamera>& d) {
    VT_FIELD(d, target);
    VT_FIELD(d, camera);
    VT_FIELD(d, distance);
    VT_FIELD(d, height);
    VT_FIELD(d, followSpeed);
    VT_FIELD(d, turnSpeed);
    VT_FIELD(d, restFieldOfView);
    VT_FIELD(d, fieldOfViewReturn);
    VT_FIELD(d, steadyView);
    VT_FIELD(d, bumperGap);
    VT_FIELD(d, maxLag);
    VT_FIELD(d, wallGap);
    VT_FIELD(d, view);
    d.method("CycleView", &VehicleCamera::cycleView);
}
VT_DEFINE_TYPE(VehicleCamera)

}  // namespace vt
