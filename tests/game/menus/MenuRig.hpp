#pragma once
// A bare world for the menu behaviours: stored settings, analytics in memory, an application
// whose clock and link opener the test holds, and a click-sound counter.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/AnalyticsRecorder.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/services/LinkOpener.hpp"
#include "platform/core/Log.hpp"
#include "platform/settings/Settings.hpp"

namespace game::test {

constexpr double kFrame = 1.0 / 60;

class OpenedLinks : public vt::LinkOpener {
public:
    explicit OpenedLinks(std::vector<std::string>& into) : into_(into) {}
    bool open(const std::string& link) override {
        into_.push_back(link);
        return true;
    }

private:
    std::vector<std::string>& into_;
};

// Counts "ButtonClick" messages sent to its object.
class ClickCounter : public vt::Behaviour {
    VT_TYPE(ClickCounter)
public:
    int clicks = 0;
    void ButtonClick() { ++clicks; }
};

// Local noon of a calendar day, so no time zone moves it to another date.
inline std::time_t localNoon(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

struct MenuRig {
    vt::World world;
    vt::Settings& settings = world.addService(std::make_unique<vt::Settings>(world));
    vt::Analytics& analytics = world.addService(std::make_unique<vt::Analytics>(world));
    std::vector<std::string> links;
    std::time_t now = localNoon(2026, 12, 24);
    vt::AppServices& app;
    vt::Object& sounds = world.createObject("GameSounds");
    ClickCounter& clicks = sounds.addComponent<ClickCounter>();

    MenuRig() : app(makeApp()) {
        app.setClock([this] { return now; });
    }

    vt::Object& make(const std::string& name, bool active = true, vt::Object* parent = nullptr) {
        vt::Object& o = world.createObject(name, parent);
        o.setActive(active);
        return o;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }
    void runSeconds(double s) { step(int(s / kFrame + 0.5)); }
    std::vector<std::string> events() const {
        return const_cast<vt::Analytics&>(analytics).recorder()->names(vt::AnalyticsChannel::App);
    }

private:
    vt::AppServices& makeApp() {
        vt::BuildSettings build;
        build.appIdentifier = "com.vortrel.game";
        build.developerPage = "https://example.com/vortrel";
        return world.addService(std::make_unique<vt::AppServices>(world, build, std::make_unique<OpenedLinks>(links)));
    }
};

}  // namespace game::test
