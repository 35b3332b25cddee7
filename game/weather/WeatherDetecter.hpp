#pragma once
// Switches on the on-screen effect of the level's weather: the rain overlay wins over snow.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class WeatherEnabler;

class WeatherDetecter : public vt::Behaviour {
    VT_TYPE(WeatherDetecter)
public:
    vt::Handle<vt::Object> RainEffect;
    vt::Handle<vt::Object> SnowEffect;
    vt::Handle<WeatherEnabler> weatherEnabler;

    void start() override;
};

}  // namespace game
