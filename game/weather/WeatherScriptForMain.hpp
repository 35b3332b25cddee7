#pragma once
// The gameplay scene's own snow and rain particles, off until the level's enabler asks for them.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class WeatherScriptForMain : public vt::Behaviour {
    VT_TYPE(WeatherScriptForMain)
public:
    // Rain falls this long after the level starts.
    static constexpr double kRainDelay = 18.0;

    vt::Handle<vt::Object> SnowParticals;
    vt::Handle<vt::Object> RainParticals;

    void start() override;

    void SnowWeaterOn();
    void RainWeaterOn();

private:
    vt::Routine rainAfterWait();
    // An enabler that starts before us has already asked; our clean start must not undo it.
    bool snowAsked_ = false;
    bool rainAsked_ = false;
};

}  // namespace game
