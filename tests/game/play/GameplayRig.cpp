/*
 * Builds a playable scene in code, wires a TruckGamePlay controller to it and steps the world in
 * sixtieths of a second, so tests can drive play without scene files. The constructor only
 * registers services; start() creates the objects under inactive roots, fills the controller's
 * fields, calls beforeWake and then activates the roots in the order they were made. Settings that
 * the controller should find on waking, levelTimes and beforeWake therefore belong between
 * construction and start(). After that a test moves time on with frames() or seconds() and reads
 * results through events(), text() and the public handles.
 */
#include "GameplayRig.hpp"

#include "game/play/LevelInfoRickShaw.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/FirebaseCallScript.hpp"
#include "game/services/SoundController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MaterialLibrary.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AnalyticsRecorder.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game::test {

void StartProbe::declare(vt::TypeDecl<StartProbe>&) {}
// The list is a function-local static shared by all rigs in the process, so it outlives each rig;
// start() empties it, which also drops what an earlier rig in the same test recorded.
std::vector<std::string>& StartProbe::journal() {
    static std::vector<std::string> j;
    return j;
}
VT_DEFINE_TYPE(StartProbe)

namespace {
vt::BuildList gameBuildList() {
    // The files are not there: a test sees the request, and the load itself fails quietly later.
    return vt::BuildList({{"Boot", "none/boot.json"},
                          {"MainMenuVortrel", "none/menu.json"},
                          {"GamePlayVortrel", "none/play.json"}});
}
}  // namespace

// Members initialise in the order the header declares them, so world exists before the services
// that are built from it and held by reference. levelTimes gets one entry per level, which a test
// may overwrite before start().
GameplayRig::GameplayRig(int levels_, int vehicles_, int levelTime_)
    : settings(world.addService(std::make_unique<vt::Settings>(world))),
      analytics(world.addService(std::make_unique<vt::Analytics>(world))),
      scenes(world.addService(std::make_unique<vt::SceneManager>(world, gameBuildList()))),
      levelCount(levels_),
      vehicleCount(vehicles_),
      levelTime(levelTime_),
      levelTimes(std::size_t(levels_), levelTime_) {
    vt::BuildSettings build;
    build.appIdentifier = "com.vortrel.game";
    build.developerPage = "https://example.com/vortrel";
    auto rec = std::make_unique<RecordingOpener>();
    // The raw pointer is taken before the move, because ownership passes to AppServices on the
    // next line; the rig only looks through it.
    opener = rec.get();
    world.addService(std::make_unique<vt::AppServices>(world, build, std::move(rec)));
    recorder = analytics.recorder();
    auto& materials = world.addService(std::make_unique<vt::MaterialLibrary>(world, std::string()));
    // Sky1 to Sky3 are the names the controller's SkyBox fields refer to in start(); SceneSky is
    // the sky in place before the controller acts.
    for (const char* sky : {"Sky1", "Sky2", "Sky3", "SceneSky"}) {
        vt::Material m;
        m.name = sky;
        materials.add(m);
    }
    world.service<vt::RenderSettings>().setSkyMaterial("SceneSky");
}

GameplayRig::~GameplayRig() = default;

// The object is switched off before any component is added, so nothing on it wakes early. roots_
// records the wake order. Called after start(), this leaves the object inactive, since roots_ is
// walked only there.
vt::Object& GameplayRig::addRoot(const char* name) {
    vt::Object& o = world.createObject(name);
    o.setActive(false);
    roots_.push_back(&o);
    return o;
}

// Call it once per rig: levels, startPoints, vehicles and roots_ are appended to and never
// cleared.
void GameplayRig::start() {
    StartProbe::journal().clear();
    auto root = [&](const char* name) -> vt::Object& { return addRoot(name); };
    auto child = [&](vt::Object& parent, std::string name) -> vt::Object& {
        return world.createObject(std::move(name), &parent);
    };
    auto textObject = [&](vt::Object& parent, const char* name) {
        return vt::Handle<vt::Text>(&child(parent, name).addComponent<vt::Text>());
    };

    // Levels and vehicles come first in scene order: the controller still starts before them.
    vt::Object& levelsRoot = root("Levels");
    for (int i = 0; i < levelCount; ++i) {
        vt::Object& level = child(levelsRoot, "Level" + std::to_string(i));
        vt::Object& startPoint = child(level, "StartPoint");
        // Each start point has its own pose: level 2 stands at (20, 0.5, -10) and is turned 20
        // degrees about y.
        startPoint.transform().setPosition({float(10 * i), 0.5f, float(-5 * i)});
        startPoint.transform().setEulerAngles({0, float(10 * i), 0});
        auto& info = level.addComponent<LevelInfoRickShaw>();
        info.RickShawPosition = startPoint.handle();
        // levelTimes must still hold at least levelCount entries here, as the index is not
        // checked.
        info.LevelTime = levelTimes[std::size_t(i)];
        level.addComponent<StartProbe>().label = level.name();
        levels.push_back(level.handle());
        startPoints.push_back(startPoint.handle());
    }
    vt::Object& vehiclesRoot = root("Vehicles");
    for (int i = 0; i < vehicleCount; ++i) {
        vt::Object& vehicle = child(vehiclesRoot, "Vehicle" + std::to_string(i));
        vehicle.setTag("Player");
        // Vehicles are lined up 3 apart at z = 200, away from the start points, whose z is 0 or
        // below.
        vehicle.transform().setPosition({float(3 * i), 0.5f, 200});
        auto& body = vehicle.addComponent<vt::Rigidbody>();
        body.mass = 1200;
        vehicle.addComponent<vt::BoxCollider>();
        vehicle.addComponent<vt::VehicleController>();
        vehicle.addComponent<StartProbe>().label = vehicle.name();
        vehicles.push_back(vehicle.handle());
    }

    vt::Object& ui = root("Canvas");
    canvas = &ui;
    vt::Object& hud = child(ui, "HUD");
    clock = textObject(hud, "Clock");
    coinsText = textObject(hud, "Coins");
    livesText = textObject(hud, "Lives");
    vt::Object& complete = child(ui, "CompletePanel");
    completeTime = textObject(complete, "Time");
    completeBest = textObject(complete, "Best");
    completeLevel = textObject(complete, "Level");
    completeCoins = textObject(complete, "Coins");
    completeTotal = textObject(complete, "Total");
    vt::Object& fail = child(ui, "FailPanel");
    failedTime = textObject(fail, "Time");
    failedLevel = textObject(fail, "Level");
    failedTotal = textObject(fail, "Total");
    failedReason = textObject(fail, "Reason");
    completePanel = complete.handle();
    failPanel = fail.handle();
    pausePanel = child(ui, "PausePanel").handle();
    loading = child(ui, "Loading").handle();
    rateUs = child(ui, "RateUs").handle();
    // This is the one panel switched off here; the others are left active in the inactive canvas.
    rateUs->setActive(false);
    rccCanvas = child(ui, "RCC").handle();
    banner = root("SmallBanner").handle();

    vt::Object& soundObject = root("GameSounds");
    sounds = &soundObject.addComponent<SoundController>();
    sounds->ButtonAudioClip = vt::AudioClip::fromSamples("click", std::vector<float>(480, 0.2f));

    controllerObject = &root("GamePlayController");
    controllerObject->addComponent<FirebaseCallScript>();
    controller = &controllerObject->addComponent<TruckGamePlay>();
    // The controller sits on an inactive root, so these fields are all in place before it wakes.
    TruckGamePlay& c = *controller;
    c.RCC_Canves = rccCanvas;
    c.TLevels = levels;
    c.RickShaws = vehicles;
    c.GameCompleteController = completePanel;
    c.GameOverController = failPanel;
    c.PausedController = pausePanel;
    c.GameSounds = sounds;
    c.loading = loading;
    c.RateUsDlg = rateUs;
    c.CompleteTimeText = completeTime;
    c.CompleteBestText = completeBest;
    c.CompleteLevelText = completeLevel;
    c.CompleteCoinText = completeCoins;
    c.CompleteTotalCoinsText = completeTotal;
    c.FailedTimeText = failedTime;
    c.FailedLevelText = failedLevel;
    c.FailedTotalCoinsText = failedTotal;
    c.FailedReasonText = failedReason;
    c.GamePlayTimeText = clock;
    c.GamePlayCoinText = coinsText;
    c.LifeText = livesText;
    c.SkyBox1 = vt::MaterialRef("Sky1");
    c.SkyBox2 = vt::MaterialRef("Sky2");
    c.SkyBox3 = vt::MaterialRef("Sky3");
    c.smallBannerObject = banner;

    // By now everything is wired but still asleep. Roots added in the callback land at the end of
    // roots_ and wake last.
    if (beforeWake) beforeWake(*this);
    for (vt::Object* r : roots_) r->setActive(true);
    world.step(1.0 / 60);
}

void GameplayRig::frames(int n) {
    for (int i = 0; i < n; ++i) world.step(1.0 / 60);
}

// Rounds to the nearest frame, so a product that falls just under a whole number does not lose
// one: 0.45 s is 27 frames and 10.2 s is 612. Zero runs no frame.
void GameplayRig::seconds(double s) { frames(int(s * 60 + 0.5)); }

std::vector<std::string> GameplayRig::events() const { return recorder->names(vt::AnalyticsChannel::App); }

// A handle that points to nothing gives "<no text>" rather than "", so a check for an empty text
// cannot pass on a missing one. The fallback is static because the result is returned by
// reference.
const std::string& GameplayRig::text(const vt::Handle<vt::Text>& t) const {
    static const std::string none = "<no text>";
    return t ? t->text() : none;
}

}  // namespace game::test
