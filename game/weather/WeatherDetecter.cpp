/*
 * Looks up the level's WeatherEnabler once at start and activates the matching effect object from
 * its flags, or deactivates both when neither flag is set or no enabler is found.
 */
#include "game/weather/WeatherDetecter.hpp"

#include "game/weather/WeatherEnabler.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void WeatherDetecter::declare(vt::TypeDecl<WeatherDetecter>& d) {
    VT_FIELD(d, RainEffect);
    VT_FIELD(d, SnowEffect);
    VT_FIELD(d, weatherEnabler);
}
VT_DEFINE_TYPE(WeatherDetecter)

void WeatherDetecter::start() {
    weatherEnabler = world().findFirst<WeatherEnabler>();
    // A level without weather carries no enabler: it is dry and clear.
    if (weatherEnabler && weatherEnabler->RainWeatherOn) {
        if (RainEffect) RainEffect->setActive(true);
        // SnowEffect is not touched on this path, so it keeps whatever active state it had.
        return;
    }
    if (weatherEnabler && weatherEnabler->SnowWeatherOn) {
        if (SnowEffect) SnowEffect->setActive(true);
        return;
    }
    if (RainEffect) RainEffect->setActive(false);
    if (SnowEffect) SnowEffect->setActive(false);
}

}  // namespace game
