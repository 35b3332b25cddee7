#pragma once
// The pieces of the gameplay scene that weather touches: the main weather's particle objects,
// a level with its enabler, the on-screen effects and the rain overlay with its button and wiper.
#include "platform/core/World.hpp"

namespace vt {
class Image;
}

namespace game {
class WeatherEnabler;
class WeatherDetecter;
class WeatherScriptForMain;
class RainEffect;
}  // namespace game

namespace game::test {

constexpr double kFrame = 1.0 / 60;

struct WeatherRig {
    vt::World world;
    vt::Object& main = world.createObject("Weather");
    vt::Object& snowParticles = world.createObject("SnowParticals", &main);
    vt::Object& rainParticles = world.createObject("RainParticals", &main);
    vt::Object& canvas = world.createObject("Canvas");
    vt::Object& overlay = world.createObject("RainEffect", &canvas);
    vt::Object& button = world.createObject("CleaningButton", &canvas);
    vt::Object& wiper = world.createObject("Wiper", &canvas);
    vt::Object& snowEffect = world.createObject("SnowEffect", &canvas);
    vt::Object& level = world.createObject("Level13");
    WeatherScriptForMain* weather = nullptr;
    WeatherDetecter* detecter = nullptr;
    RainEffect* rain = nullptr;
    vt::Image* image = nullptr;

    // Everything laid out as in the scene; `withEnabler` false leaves the level without one.
    explicit WeatherRig(bool snow = false, bool rainOn = false, bool withEnabler = true);

    void frames(int n);
    // Frames until the scaled clock reaches `t` seconds.
    void until(double t);
    double now() const { return world.time().time; }
};

// Only the overlay and its cycle, switched on at once as the detecter would.
struct OverlayRig {
    vt::World world;
    vt::Object& overlay = world.createObject("RainEffect");
    vt::Object& button = world.createObject("CleaningButton");
    vt::Object& wiper = world.createObject("Wiper");
    RainEffect* rain = nullptr;
    vt::Image* image = nullptr;

    explicit OverlayRig(float waitTime = 10.0f, float repeatTime = 5.0f);
    void frames(int n);
    void until(double t);
    double now() const { return world.time().time; }
    float alpha() const;
};

}  // namespace game::test
