/*
 * Simulates the particles of one emitter and turns them into world-space instances for drawing.
 * update() passes the frame's time to simulate(), which moves, ages and removes the live particles
 * before it emits new ones through emit() and spawnOne(). Positions and velocities are held in the
 * space chosen by simulationSpace, so collect() converts local ones on the way out. When a cycle
 * runs out by itself, emitting_ drops first and playing_ follows once the last particle is gone.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderService.hpp"

namespace vt {

bool FieldCodec<ParticleShape, void>::load(const Json& j, ParticleShape& v, FieldContext& ctx) {
    int x = 0;
    if (!detail::loadNamedEnum(j, x, {"Cone", "Sphere", "Box"}, ctx)) return false;
    v = ParticleShape(x);
    return true;
}

bool FieldCodec<SimulationSpace, void>::load(const Json& j, SimulationSpace& v, FieldContext& ctx) {
    int x = 0;
    if (!detail::loadNamedEnum(j, x, {"Local", "World"}, ctx)) return false;
    v = SimulationSpace(x);
    return true;
}

void ParticleSystem::declare(TypeDecl<ParticleSystem>& d) {
    VT_FIELD(d, playOnAwake);
    VT_FIELD(d, looping);
    VT_FIELD(d, duration);
    VT_FIELD(d, emissionRate);
    VT_FIELD(d, burstCount);
    VT_FIELD(d, lifetime);
    VT_FIELD(d, startSpeed);
    VT_FIELD(d, startSize);
    VT_FIELD(d, endSizeScale);
    VT_FIELD(d, startColor);
    VT_FIELD(d, endColor);
    VT_FIELD(d, maxParticles);
    VT_FIELD(d, gravity);
    VT_FIELD(d, shape);
    VT_FIELD(d, coneAngle);
    VT_FIELD(d, radius);
    VT_FIELD(d, boxSize);
    VT_FIELD(d, simulationSpace);
    VT_FIELD(d, material);
    VT_FIELD(d, velocityStretch);
    d.method("Play", &ParticleSystem::play);
    d.method("Stop", &ParticleSystem::stop);
    // After the behaviours' update, so what they start this frame moves this frame.
    d.executionOrder(1000);
}
VT_DEFINE_TYPE(ParticleSystem)

void ParticleSystem::play() {
    // Ignored while still emitting. A system that has stopped emitting but has live particles
    // starts a new cycle and keeps them.
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    burstDone_ = false;
    cycleTime_ = 0;
    emitCredit_ = 0;
}

// Live particles stay, and simulate() goes on moving them until their lifetime is over.
void ParticleSystem::stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::stopAndClear() {
    stop();
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    Random& rng = random();
    Vec3 pos, dir;
    switch (shape) {
        // The square root spreads points evenly over the disc: a random value of 0.25 gives f =
        // 0.5, and half the radius encloses a quarter of the area. The angle stops at 89 degrees
        // because the tangent grows without bound towards 90.
        case ParticleShape::Cone: {
            // Farther from the axis, steeper out: the cone's rim leans out by coneAngle.
            const float f = std::sqrt(rng.value());
            const float phi = rng.value() * 2.0f * kPi;
            const Vec3 radial{std::cos(phi), 0.0f, std::sin(phi)};
            pos = radial * (f * radius);
            dir = (Vec3::up() + radial * (f * std::tan(clampv(coneAngle, 0.0f, 89.0f) * kDeg2Rad))).normalized();
            break;
        }
        case ParticleShape::Sphere: {
            Vec3 v;
            // Picks points in a cube until one lies inside the unit ball, which favours no
            // direction. Points almost at the centre are refused too, as they have no usable
            // direction to normalise.
            do {
                v = {rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f)};
            } while (v.sqrLength() > 1.0f || v.sqrLength() < 1e-6f);
            dir = v.normalized();
            // The cube root fills the volume evenly: 0.125 gives half the radius, which holds an
            // eighth of the ball.
            pos = dir * (radius * std::cbrt(rng.value()));
            break;
        }
        case ParticleShape::Box:
            pos = {rng.range(-0.5f, 0.5f) * boxSize.x, rng.range(-0.5f, 0.5f) * boxSize.y,
                   rng.range(-0.5f, 0.5f) * boxSize.z};
            dir = Vec3::up();
            break;
    }
    Particle p;
    // In world space the object's scale affects where a particle starts but not its speed; in
    // local space the scale acts on both when collect() converts them.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().transformPoint(pos);
        p.velocity = transform().rotation() * dir * startSpeed;
    } else {
        p.position = pos;
        p.velocity = dir * startSpeed;
    }
    p.lifetime = lifetime > 0 ? lifetime : 0.0f;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::update() { simulate(time().deltaTime()); }

void ParticleSystem::simulate(float dt) {
    // A step of zero, below zero or NaN changes nothing, so the first burst also waits for time to
    // pass.
    if (!(dt > 0)) return;
    Vec3 g{0, -9.81f * gravity, 0};
    if (simulationSpace == SimulationSpace::Local) {
        // Local particles ride along with the object; gravity still pulls down in the world.
        g = transform().rotation().inverse() * g;
        // Dividing by the scale cancels the scaling applied later: at scale 2, local gravity of
        // 4.905 shows as 9.81 in the world. A zero on any axis skips this to avoid dividing by
        // zero.
        const Vec3 s = transform().lossyScale();
        if (s.x != 0 && s.y != 0 && s.z != 0) g = {g.x / s.x, g.y / s.y, g.z / s.z};
    }
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        // A particle without a lifetime counts as fully aged, which avoids dividing by zero.
        const float t = p.lifetime > 0 ? clampv(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        p.size = startSize * (1.0f + (endSizeScale - 1.0f) * t);
        p.color = {startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
                   startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
    }
    // Removal comes before emission so that the freed places count under maxParticles. New
    // particles are drawn at their spawn point first and move on the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        if (!burstDone_) {
            burstDone_ = true;
            emit(burstCount);
        }
        const float cycle = duration > 0 ? duration : 0.0f;
        float emitTime = dt;
        // A single cycle emits only for the part of the step that lies inside it: with 0.05 s left
        // and a step of 0.1 s, emission covers 0.05 s.
        if (!looping) emitTime = std::max(0.0f, std::min(dt, cycle - cycleTime_));
        emitCredit_ += std::max(0.0f, emissionRate) * emitTime;
        const int n = int(emitCredit_);
        // The fraction is carried over, so low rates work at any frame rate: 10 per second at 0.02
        // s adds 0.2 a step. Whole particles refused by maxParticles are not carried over.
        emitCredit_ -= float(n);
        emit(n);
        cycleTime_ += dt;
        if (cycle > 0 && cycleTime_ >= cycle) {
            if (looping) {
                // Keeps the overshoot so the cycles do not drift: 2.1 s into a 2 s cycle continues
                // at 0.1 s.
                cycleTime_ = std::fmod(cycleTime_, cycle);
                emit(burstCount);  // each new cycle bursts again
            } else {
                emitting_ = false;
            }
        } else if (cycle <= 0 && !looping) {
            // Without a duration or looping, the burst is all that is emitted.
            emitting_ = false;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().transformPoint(p.position);
}

// Appends to out without clearing it, so several systems can share one vector.
void ParticleSystem::collect(std::vector<ParticleInstance>& out) const {
    out.reserve(out.size() + particles_.size());
    const bool stretched = velocityStretch > 0;
    const Quat rotation = transform().rotation();
    const Vec3 scale = transform().lossyScale();
    for (const Particle& p : particles_) {
        Vec3 streak;
        if (stretched) {
            Vec3 v = p.velocity;
            // The streak is a world-space vector, so a local velocity gets the object's scale and
            // then its rotation.
            if (simulationSpace == SimulationSpace::Local) v = rotation * Vec3{v.x * scale.x, v.y * scale.y, v.z * scale.z};
            streak = v * velocityStretch;
        }
        out.push_back({worldPosition(p), p.size, p.color, streak});
    }
}

void ParticleSystem::onEnable() {
    world().service<RenderService>().enlist(*this);
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    // Clearing here means a system enabled again starts empty, with no particles left from before.
    stopAndClear();
    if (auto* s = world().findService<RenderService>()) s->delist(*this);
}

}  // namespace vt
