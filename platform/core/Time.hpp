#pragma once
// The world's clocks. Engine clocks are doubles; behaviours read floats as the phone build did.
#include <cstdint>

namespace vt {

struct Time {
    static constexpr double kFixedStep = 0.02;
    static constexpr int kMaxFixedStepsPerFrame = 10;
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    double fixedTime = 0;     // scaled time of the last fixed step
    float timeScale = 1.0f;   // a change applies from the next frame
    float frameDelta = 0;     // this frame's scaled step
    float unscaledDelta = 0;
    bool inFixedStep = false;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;  // steps run
    std::int64_t fixedClock = 0;      // fixedTime in whole steps (skips dropped backlog)

    // The step of the phase being run: the fixed step inside fixedUpdate, else the frame's.
    float deltaTime() const { return inFixedStep ? float(kFixedStep) : frameDelta; }
    float fixedDeltaTime() const { return float(kFixedStep); }
    float timeSinceStart() const { return float(time); }
};

// The one seedable random generator of a world (xoshiro256**).
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint64_t next();
    float value();                      // [0, 1)
    float range(float min, float max);  // [min, max]
    int range(int min, int maxExclusive);

private:
    std::uint64_t s_[4];
};

}  // namespace vt
