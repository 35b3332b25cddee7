#pragma once
// Small builders and a hook recorder for the physics tests.
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace vt::test {

// Writes "enter Other", "exit Other", "hit Other" for every hook its object gets.
class HookLog : public Behaviour {
    VT_TYPE(HookLog)
public:
    std::vector<std::string> lines;
    std::vector<Collision> collisions;
    std::vector<std::string>* also = nullptr;  // outlives the object, for tests that destroy it
    int pressed = 0;
    void note(std::string l) {
        if (also) also->push_back(l);
        lines.push_back(std::move(l));
    }
    void onTriggerEnter(Collider& other) override { note("enter " + other.object().name()); }
    void onTriggerExit(Collider& other) override { note("exit " + other.object().name()); }
    void onCollisionEnter(const Collision& c) override {
        note("hit " + (c.otherObject() ? c.otherObject()->name() : std::string("?")));
        collisions.push_back(c);
    }
    void onPressed() override { ++pressed; }
    int count(const std::string& prefix) const {
        int n = 0;
        for (auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

// Moves its object by `step` every fixed step (a hand-made move, as a game script does), and
// stops once its object got any physics hook.
class Mover : public Behaviour {
    VT_TYPE(Mover)
public:
    Vec3 step{};
    void fixedUpdate() override {
        if (auto* log = getComponent<HookLog>(); log && !log->lines.empty()) return;
        transform().setPosition(transform().position() + step);
    }
};

enum class BodyKind { Static, Kinematic, Dynamic };

inline const char* name(BodyKind k) {
    return k == BodyKind::Static ? "static" : (k == BodyKind::Kinematic ? "kinematic" : "dynamic");
}

inline Object& makeBox(World& w, const std::string& nm, Vec3 pos, BodyKind kind, bool trigger,
                       Vec3 size = Vec3::one()) {
    Object& o = w.createObject(nm);
    o.transform().setPosition(pos);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    if (kind != BodyKind::Static) {
        auto& rb = o.addComponent<Rigidbody>();
        rb.isKinematic = kind == BodyKind::Kinematic;
        rb.useGravity = false;
    }
    return o;
}

inline void steps(World& w, int n) {
    for (int i = 0; i < n; ++i) w.step(0.02);
}

}  // namespace vt::test
