#pragma once
// A level's weather: snow at once, rain after the main weather's wait, and the lower quality
// preset while it rains.
#include "platform/core/Behaviour.hpp"

namespace game {

class WeatherEnabler : public vt::Behaviour {
    VT_TYPE(WeatherEnabler)
public:
    // Quality preset index for rain: the drops cost frames the shadows would.
    static constexpr int kRainQualityLevel = 1;

    bool SnowWeatherOn = false;
    bool RainWeatherOn = false;

    void start() override;
};

}  // namespace game
