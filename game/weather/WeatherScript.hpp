#pragma once
// A further pair of weather particles that follows the level's enabler; until one exists it
// keeps its own state and looks again every two seconds.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class WeatherEnabler;

class WeatherScript : public vt::Behaviour {
    VT_TYPE(WeatherScript)
public:
    static constexpr double kPollInterval = 2.0;

    vt::Handle<vt::Object> SnowParticals;
    bool SnowOn = false;
    vt::Handle<vt::Object> RainParticals;
    bool RainOn = false;
    vt::Handle<WeatherEnabler> weatherDetecter;

    void start() override;

    void WeatherScriptDetection();
    void RainWeaterOn();
    void SnowWeaterOn();
};

}  // namespace game
