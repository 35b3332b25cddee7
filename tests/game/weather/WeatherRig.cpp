/*
 * Builds the two weather scenes used by the tests. Each constructor adds components to objects the
 * header has already created and links them before any frame runs, so they start with their fields
 * set. The larger rig hides the overlay and leaves it to the detecter, while the smaller one keeps
 * it active so its cycle begins at once. Stepping goes either by frame count or by the scaled
 * clock.
 */
#include "WeatherRig.hpp"

#include "game/weather/RainEffect.hpp"
#include "game/weather/WeatherDetecter.hpp"
#include "game/weather/WeatherEnabler.hpp"
#include "game/weather/WeatherScriptForMain.hpp"
#include "platform/ui/Image.hpp"

namespace game::test {

WeatherRig::WeatherRig(bool snow, bool rainOn, bool withEnabler) {
    weather = &main.addComponent<WeatherScriptForMain>();
    weather->SnowParticals = &snowParticles;
    weather->RainParticals = &rainParticles;
    if (withEnabler) {
        auto& enabler = level.addComponent<WeatherEnabler>();
        enabler.SnowWeatherOn = snow;
        enabler.RainWeatherOn = rainOn;
    }
    image = &overlay.addComponent<vt::Image>();
    rain = &overlay.addComponent<RainEffect>();
    rain->rainImage = image;
    rain->CleaningButton = &button;
    rain->Wiper = &wiper;
    overlay.setActive(false);
    wiper.setActive(false);
    detecter = &canvas.addComponent<WeatherDetecter>();
    detecter->RainEffect = &overlay;
    detecter->SnowEffect = &snowEffect;
}

void WeatherRig::frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
}

// The small margin keeps rounding in the summed time from costing an extra frame. The loop needs a
// time scale above zero, or it never ends.
void WeatherRig::until(double t) {
    while (now() < t - 1e-9) world.step(kFrame);
}

OverlayRig::OverlayRig(float waitTime, float repeatTime) {
    image = &overlay.addComponent<vt::Image>();
    rain = &overlay.addComponent<RainEffect>();
    rain->waitTime = waitTime;
    rain->repeatTime = repeatTime;
    rain->rainImage = image;
    rain->CleaningButton = &button;
    rain->Wiper = &wiper;
    wiper.setActive(false);
}

void OverlayRig::frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
}

void OverlayRig::until(double t) {
    while (now() < t - 1e-9) world.step(kFrame);
}

float OverlayRig::alpha() const { return image->color.a; }

}  // namespace game::test
