#pragma once
// The bot, for headless runs and demos.
#include <memory>

namespace vt {
class Object;
class World;
}  // namespace vt

namespace game {

class BotDriver;

// A driver that plays as a player does: each frame it looks at the scene only to find where to
// drive (the live checkpoint of the route and the ones after it, live speed gates, and the car
// tagged "Player" with its speed read-out), and writes only the input state (the "Horizontal"
// and "Vertical" axes).
class Bot {
public:
    explicit Bot(vt::World& world);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;
    // Call before every world.step.
    void beforeFrame();

    // The checkpoint it drives for, empty when none is live.
    vt::Object* target() const;
    bool reversing() const;
    // What it wrote last, for tests and diagnostics.
    float steer() const;
    float pedal() const;
    // How hard the car has been seen to brake, m/s^2.
    float brakeDecel() const;

private:
    std::unique_ptr<BotDriver> driver_;
};

}  // namespace game
