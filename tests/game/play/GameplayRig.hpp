#pragma once
// A small gameplay scene built in code: a controller with its panels and texts, a handful of
// levels with start points, and vehicles. Stored values are set before start() wakes it.
#include <functional>
#include <memory>
#include "platform/core/Behaviour.hpp"
#include <string>
#include <vector>

#include "platform/core/World.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/settings/Settings.hpp"

namespace vt {
class Text;
class SceneManager;
class AnalyticsRecorder;
}  // namespace vt

namespace game {
class TruckGamePlay;
class SoundController;
}  // namespace game

namespace game::test {

// Counts the starts of the behaviours put in each level, so a test sees what was trimmed.
class StartProbe;

class RecordingOpener : public vt::LinkOpener {
public:
    bool open(const std::string& link) override {
        opened.push_back(link);
        return true;
    }
    std::vector<std::string> opened;
};

class GameplayRig {
public:
    explicit GameplayRig(int levels = 20, int vehicles = 11, int levelTime = 90);
    ~GameplayRig();

    // Builds the scene inactive, then wakes it in scene order and runs its first frame.
    void start();
    void frames(int n);
    void seconds(double s);

    std::vector<std::string> events() const;
    const std::string& text(const vt::Handle<vt::Text>& t) const;
    bool shown(const vt::Handle<vt::Object>& o) const { return o && o->activeSelf(); }

    vt::World world;
    vt::Settings& settings;
    vt::Analytics& analytics;
    vt::SceneManager& scenes;
    RecordingOpener* opener = nullptr;
    vt::AnalyticsRecorder* recorder = nullptr;

    int levelCount;
    int vehicleCount;
    int levelTime;
    std::vector<int> levelTimes;  // per level; filled with levelTime until start()

    // Runs after the scene is built and before it wakes: a test adds its own objects here.
    std::function<void(GameplayRig&)> beforeWake;
    // Objects made in beforeWake wake with the rest when made with this.
    vt::Object& addRoot(const char* name);

    vt::Object* canvas = nullptr;
    vt::Object* controllerObject = nullptr;
    TruckGamePlay* controller = nullptr;
    SoundController* sounds = nullptr;
    std::vector<vt::Handle<vt::Object>> levels, startPoints, vehicles;
    vt::Handle<vt::Object> completePanel, failPanel, pausePanel, loading, rateUs, banner, rccCanvas;
    vt::Handle<vt::Text> clock, coinsText, livesText, completeTime, completeBest, completeLevel, completeCoins,
        completeTotal, failedTime, failedLevel, failedTotal, failedReason;

private:
    std::vector<vt::Object*> roots_;
};

class StartProbe : public vt::Behaviour {
    VT_TYPE(StartProbe)
public:
    std::string label;
    // Every start and first update of every probe, in order, across the test.
    static std::vector<std::string>& journal();
    void start() override { journal().push_back(label + ".start"); }
    void update() override {
        if (!updated_) journal().push_back(label + ".update");
        updated_ = true;
    }

private:
    bool updated_ = false;
};

}  // namespace game::test
