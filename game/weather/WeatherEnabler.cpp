/*
 * Passes the level's two weather flags on to the scene's WeatherScriptForMain at start; with
 * neither set it returns before the lookup.
 */
#include "game/weather/WeatherEnabler.hpp"

#include "game/weather/WeatherScriptForMain.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/QualitySettings.hpp"

namespace game {

void WeatherEnabler::declare(vt::TypeDecl<WeatherEnabler>& d) {
    VT_FIELD(d, SnowWeatherOn);
    VT_FIELD(d, RainWeatherOn);
    // After the main weather has cleared its particles.
    d.executionOrder(100);
}
VT_DEFINE_TYPE(WeatherEnabler)

void WeatherEnabler::start() {
    if (!SnowWeatherOn && !RainWeatherOn) return;
    auto* main = world().findFirst<WeatherScriptForMain>();
    if (!main) {
        vt::Log::error("WeatherEnabler on " + object().path() + ": the scene has no WeatherScriptForMain");
        return;
    }
    // The flags are independent: with both set, snow and rain are both requested.
    if (SnowWeatherOn) main->SnowWeaterOn();
    if (RainWeatherOn) {
        main->RainWeaterOn();
        // The preset changes at once, although RainWeaterOn only starts a routine and the
        // particles come on 18 seconds later.
        world().service<vt::QualitySettings>().setLevel(kRainQualityLevel);
    }
}

}  // namespace game
