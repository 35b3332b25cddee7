/*
 * Holds the scene's particles off from start until they are requested: snow comes on within the
 * call itself, rain through a routine that waits kRainDelay first.
 */
#include "game/weather/WeatherScriptForMain.hpp"

#include "platform/core/Object.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void WeatherScriptForMain::declare(vt::TypeDecl<WeatherScriptForMain>& d) {
    VT_FIELD(d, SnowParticals);
    VT_FIELD(d, RainParticals);
    VT_METHOD(d, SnowWeaterOn);
    VT_METHOD(d, RainWeaterOn);
    // Clears the particles before any level's enabler switches them on.
    d.executionOrder(-100);
}
VT_DEFINE_TYPE(WeatherScriptForMain)

void WeatherScriptForMain::start() {
    if (RainParticals && !rainAsked_) RainParticals->setActive(false);
    if (SnowParticals && !snowAsked_) SnowParticals->setActive(false);
}

void WeatherScriptForMain::SnowWeaterOn() {
    snowAsked_ = true;
    if (SnowParticals) SnowParticals->setActive(true);
}

void WeatherScriptForMain::RainWeaterOn() {
    startRoutine(rainAfterWait());
}

vt::Routine WeatherScriptForMain::rainAfterWait() {
    co_await vt::wait(kRainDelay);
    // Set only after the wait, so a start that runs during it still clears the rain particles, and
    // the line below then switches them on.
    rainAsked_ = true;
    if (RainParticals) RainParticals->setActive(true);
}

}  // namespace game
