/*
 * Sets snow and rain particles first from its own flags, then from a WeatherEnabler's once one is
 * found. start applies the local state and calls WeatherScriptDetection, which schedules itself
 * again until the lookup succeeds. RainWeaterOn and SnowWeaterOn only switch particles on, so a
 * later successful lookup can switch them off again.
 */
#include "game/weather/WeatherScript.hpp"

#include "game/weather/WeatherEnabler.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void WeatherScript::declare(vt::TypeDecl<WeatherScript>& d) {
    VT_FIELD(d, SnowParticals);
    VT_FIELD(d, SnowOn);
    VT_FIELD(d, RainParticals);
    VT_FIELD(d, RainOn);
    VT_FIELD(d, weatherDetecter);
    VT_METHOD(d, WeatherScriptDetection);
    VT_METHOD(d, RainWeaterOn);
    VT_METHOD(d, SnowWeaterOn);
}
VT_DEFINE_TYPE(WeatherScript)

void WeatherScript::start() {
    if (SnowParticals) SnowParticals->setActive(SnowOn);
    if (RainParticals) RainParticals->setActive(RainOn);
    WeatherScriptDetection();
}

void WeatherScript::WeatherScriptDetection() {
    weatherDetecter = world().findFirst<WeatherEnabler>();
    if (!weatherDetecter) {
        invoke("WeatherScriptDetection", kPollInterval);
        return;
    }
    // The enabler's flags replace RainOn and SnowOn here, once; polling ends, so later changes to
    // them are not followed.
    if (RainParticals) RainParticals->setActive(weatherDetecter->RainWeatherOn);
    if (SnowParticals) SnowParticals->setActive(weatherDetecter->SnowWeatherOn);
}

void WeatherScript::RainWeaterOn() {
    if (RainParticals) RainParticals->setActive(true);
}

void WeatherScript::SnowWeaterOn() {
    if (SnowParticals) SnowParticals->setActive(true);
}

}  // namespace game
