#pragma once
// A cheap CPU particle system, simulated in the update phase in headless runs too, drawing on the
// world's random generator so a seeded run repeats. It emits along its object's up axis (y).
// The renderer reads the live particles through collect() or particles() + worldPosition().
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/MaterialRef.hpp"

namespace vt {

enum class ParticleShape { Cone, Sphere, Box };
enum class SimulationSpace { Local, World };

template <>
struct FieldCodec<ParticleShape, void> {
    static const char* kind() { return "particle shape"; }  // "Cone", "Sphere", "Box"
    static bool load(const nlohmann::json& j, ParticleShape& v, FieldContext& ctx);
};
template <>
struct FieldCodec<SimulationSpace, void> {
    static const char* kind() { return "simulation space"; }  // "Local", "World"
    static bool load(const nlohmann::json& j, SimulationSpace& v, FieldContext& ctx);
};

struct Particle {
    Vec3 position;  // in the system's simulation space
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

// One particle as drawn: world position, size and colour, and for stretched particles the
// streak from its tail to its head, in world space.
struct ParticleInstance {
    Vec3 position;
    float size = 1;
    Color color;
    Vec3 streak;  // zero: a round dot
};

class ParticleSystem : public Behaviour {
    VT_TYPE(ParticleSystem)
public:
    bool playOnAwake = true;  // plays each time it is enabled on an active object
    bool looping = true;
    float duration = 5.0f;      // seconds of one emission cycle
    float emissionRate = 10.0f; // particles per second while emitting
    int burstCount = 0;         // particles emitted at once at the start of each cycle
    float lifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float endSizeScale = 1.0f;  // size at the end of a life, as a multiple of startSize
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};  // the colour blends towards it over a life
    int maxParticles = 1000;
    float gravity = 0.0f;  // multiples of 9.81 m/s2, downwards in the world
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.0f;  // degrees from the up axis at the cone's rim
    float radius = 1.0f;      // cone base and sphere
    Vec3 boxSize{1, 1, 1};
    SimulationSpace simulationSpace = SimulationSpace::Local;
    MaterialRef material;  // empty: soft dots of the particle colour
    // Seconds of travel drawn behind each particle: above 0 a particle is a streak along its
    // velocity (rain), its width startSize.
    float velocityStretch = 0.0f;

    void play();
    // Stops emitting; the live particles play out. isPlaying() reads false from here.
    void stop();
    void stopAndClear();
    void clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not (within maxParticles).
    void emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    float cycleTime() const { return cycleTime_; }

    const std::vector<Particle>& particles() const { return particles_; }
    Vec3 worldPosition(const Particle& p) const;
    // Appends every live particle in world space.
    void collect(std::vector<ParticleInstance>& out) const;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    // The simulation step, for update() and for tools that advance a system by hand.
    void simulate(float dt);

private:
    void spawnOne();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDone_ = false;
    float cycleTime_ = 0;
    float emitCredit_ = 0;
};

}  // namespace vt
