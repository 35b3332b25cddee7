// The level countdown: its timeline, the hold on the vehicle, and what it hands over at "Go".
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "GameplayRig.hpp"
#include "game/missions/CheckPointStart.hpp"
#include "game/play/CountDownTime.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/SoundCueFlash.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioCapture.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace {

namespace keys = game::keys;

using game::CountDownTime;
using game::test::GameplayRig;

// Presses the throttle (and brake) before the countdown's physics step, as a player would.
class Pedal : public vt::Behaviour {
    VT_TYPE(Pedal)
public:
    float throttle = 1, brake = 0.5f;
    void fixedUpdate() override {
        if (auto* vc = world().findFirst<vt::VehicleController>()) {
            vc->throttleInput = throttle;
            vc->brakeInput = brake;
        }
    }
};
void Pedal::declare(vt::TypeDecl<Pedal>& d) { d.executionOrder(-10); }
VT_DEFINE_TYPE(Pedal)

// Notes the first moment each thing is seen: after the countdown's step, and in the frame's
// update and late update.
class Watcher : public vt::Behaviour {
    VT_TYPE(Watcher)
public:
    vt::Handle<vt::Text> number;
    vt::Handle<vt::Object> panel, particles;
    vt::Handle<game::TruckGamePlay> gameplay;
    vt::Handle<vt::Text> clock;
    std::vector<std::pair<std::string, double>> seen;
    std::vector<std::pair<float, float>> heldInputs;  // throttle, brake after each step before "Go"
    std::set<const vt::AudioSource*> playing;  // whichever source plays a beep

    void fixedUpdate() override {
        look(world().time().fixedTime);
        std::set<const vt::AudioSource*> now;
        for (const vt::AudioSource* s : world().findAll<vt::AudioSource>()) {
            if (!s->isPlaying()) continue;
            if (!playing.count(s)) seen.emplace_back("beep " + s->clip().name(), world().time().fixedTime);
            now.insert(s);
        }
        playing = std::move(now);
        if (auto* vc = world().findFirst<vt::VehicleController>(); vc && gameplay && !gameplay->gameStart)
            heldInputs.emplace_back(vc->throttleInput, vc->brakeInput);
    }
    void update() override { look(world().time().time); }
    // After the timers, so what a wait routine changed is seen in the frame it is drawn.
    void lateUpdate() override { look(world().time().time); }

    double at(const std::string& what) const {
        for (auto& [w, t] : seen)
            if (w == what) return t;
        return -1;
    }
    int count(const std::string& what) const {
        int n = 0;
        for (auto& s : seen) n += s.first == what;
        return n;
    }

private:
    void note(const std::string& what, double t) {
        if (at(what) < 0) seen.emplace_back(what, t);
    }
    void look(double t) {
        if (number && number->object().activeInHierarchy()) note("show " + number->text(), t);
        if (gameplay && gameplay->gameStart) note("gameStart", t);
        if (panel && !panel->activeSelf()) note("panel hidden", t);
        if (particles && particles->activeSelf()) note("celebration", t);
        if (clock && clock->text() != "01:30") note("clock " + clock->text(), t);
    }
};
void Watcher::declare(vt::TypeDecl<Watcher>& d) { d.executionOrder(10); }
VT_DEFINE_TYPE(Watcher)

// Counts the times its object is switched on: the cue frame's flashes.
class Flashes : public vt::Behaviour {
    VT_TYPE(Flashes)
public:
    std::vector<double> at;
    void onEnable() override { at.push_back(world().time().fixedTime); }
};
void Flashes::declare(vt::TypeDecl<Flashes>&) {}
VT_DEFINE_TYPE(Flashes)

struct CountdownRig {
    GameplayRig rig{3, 3, 90};
    Flashes* flashes = nullptr;  // with the cue frame only
    CountDownTime* countdown = nullptr;
    Watcher* watcher = nullptr;
    vt::Handle<vt::Object> panel, particles;
    vt::Handle<vt::AudioSource> source;

    explicit CountdownRig(float waitTime = 5, bool withStartLine = true, double goBeepSeconds = 0.1,
                          int soundVisible = -1) {
        rig.settings.set(keys::SelectedBus, 1);
        if (soundVisible >= 0) rig.settings.set(keys::SoundVisible, soundVisible);
        rig.beforeWake = [=, this](GameplayRig& r) {
            if (soundVisible >= 0) {
                vt::Object& cue = r.world.createObject("SoundCue", r.canvas);
                vt::Object& frame = r.world.createObject("Frame", &cue);
                flashes = &frame.addComponent<Flashes>();
                frame.setActive(false);
                cue.addComponent<game::SoundCueFlash>().Frame = frame.handle();
            }
            vt::Object& p = r.world.createObject("CountDown", r.canvas);
            auto& audio = p.addComponent<vt::AudioSource>();
            audio.setPlayOnAwake(false);
            vt::Object& number = r.world.createObject("Number", &p);
            auto& text = number.addComponent<vt::Text>();
            countdown = &p.addComponent<CountDownTime>();
            countdown->CountDowntime = p.handle();
            countdown->countDowntext = &text;
            countdown->beepStart = vt::AudioClip::fromSamples("start", std::vector<float>(4800, 0.3f));
            countdown->beepEnd =
                vt::AudioClip::fromSamples("end", std::vector<float>(std::size_t(goBeepSeconds * 48000), 0.6f));
            countdown->TGP = r.controller;
            countdown->WaitTime = waitTime;
            panel = p.handle();
            source = &audio;
            if (withStartLine) {
                vt::Object& line = r.world.createObject("StartLine", r.levels[0].get());
                vt::Object& sparks = r.world.createObject("Particles", &line);
                line.addComponent<game::CheckPointStart>().Particals = sparks.handle();
                particles = sparks.handle();
            }
            vt::Object& probes = r.addRoot("Probes");
            probes.addComponent<Pedal>();
            watcher = &probes.addComponent<Watcher>();
            watcher->number = &text;
            watcher->panel = p.handle();
            watcher->particles = particles;
            watcher->gameplay = r.controller;
            watcher->clock = r.clock;
        };
        rig.start();
    }
};

// Each step falls on the first physics step at or after its whole second.
void expectOnStep(double t, double second, const char* what) {
    EXPECT_GE(t, second - 1e-9) << what;
    EXPECT_LE(t, second + 0.02 + 1e-6) << what;
}

TEST(Countdown, theTimelineFallsOnThePhysicsStepOfEachWholeSecond) {
    CountdownRig c;
    c.rig.seconds(11);
    const Watcher& w = *c.watcher;
    ASSERT_GT(w.at("show 3"), 0);
    EXPECT_GE(w.at("show 3"), 5.0 - 1e-9);
    EXPECT_LE(w.at("show 3"), 5.0 + 0.02 + 1.0 / 60);  // the wait ends in a frame, seen next
    EXPECT_EQ(w.count("beep start"), 3);
    EXPECT_EQ(w.count("beep end"), 1);
    std::vector<double> beeps;
    for (auto& [what, t] : w.seen)
        if (what.rfind("beep ", 0) == 0) beeps.push_back(t);
    ASSERT_EQ(beeps.size(), 4u);
    expectOnStep(beeps[0], 6, "first beep with the second 3");
    expectOnStep(w.at("show 2"), 7, "2");
    expectOnStep(beeps[1], 7, "beep of 2");
    expectOnStep(w.at("show 1"), 8, "1");
    expectOnStep(beeps[2], 8, "beep of 1");
    expectOnStep(w.at("show Go"), 9, "Go");
    expectOnStep(beeps[3], 9, "Go beep");
    expectOnStep(w.at("gameStart"), 9, "level running");
    expectOnStep(w.at("celebration"), 9, "start-line celebration");
    // The clock's first tick is the update right after "Go".
    EXPECT_GE(w.at("clock 01:29"), w.at("gameStart"));
    EXPECT_LE(w.at("clock 01:29"), w.at("gameStart") + 1.0 / 60 + 1e-6);
    // "Go" stays for half a second, then the panel goes and the countdown removes itself.
    EXPECT_GE(w.at("panel hidden"), w.at("show Go") + 0.5 - 1e-6);
    EXPECT_LE(w.at("panel hidden"), w.at("show Go") + 0.5 + 1.0 / 60 + 1e-6);
    EXPECT_EQ(c.rig.world.findFirst<CountDownTime>(), nullptr);
    EXPECT_FALSE(c.source);
    EXPECT_EQ(c.watcher->number->color, vt::Color(0.312871f, 1.0f, 0.2028302f, 1.0f));
}

// Each countdown beep and the Go flash the cue frame under the sound-made-visible preset.
TEST(Countdown, withSoundMadeVisibleEachBeepAndGoFlashTheCueFrameAndWithoutItNone) {
    for (const int preset : {1, 0}) {
        CountdownRig c(5, true, 0.1, preset);
        ASSERT_NE(c.flashes, nullptr);
        c.rig.seconds(10);
        const auto& seen = c.watcher->seen;
        std::vector<double> beeps;
        for (const auto& [what, t] : seen)
            if (what.rfind("beep ", 0) == 0) beeps.push_back(t);
        if (preset == 0) {
            EXPECT_TRUE(c.flashes->at.empty());
            continue;
        }
        ASSERT_EQ(beeps.size(), 4u) << "three, two, one and go";
        ASSERT_EQ(c.flashes->at.size(), beeps.size());
        for (std::size_t i = 0; i < beeps.size(); ++i) EXPECT_NEAR(c.flashes->at[i], beeps[i], 0.021) << i;
    }
}

// The panel goes half a second after "Go"; a closing beep longer than that is still heard whole.
TEST(Countdown, theClosingBeepPlaysWholeThoughThePanelGoesFirst) {
    const double length = 0.8;
    CountdownRig c(5, true, length);
    auto& mixer = c.rig.world.service<vt::AudioMixer>();
    mixer.setCapture(true);
    c.rig.seconds(8.5);  // past the beep of 1
    const double before = mixer.capture().endTime();
    c.rig.seconds(3);
    const vt::AudioCapture& capture = mixer.capture();
    const double start = capture.firstSoundAfter(before);
    ASSERT_GT(start, 8.9);
    ASSERT_LT(start, 9.1);
    const double hidden = c.watcher->at("panel hidden");
    EXPECT_GT(hidden, start);
    EXPECT_LT(hidden, start + length);
    // Every tenth of a second of the beep at its level, the last one too, then silence.
    for (double t = start + 0.01; t < start + length - 0.02; t += 0.1)
        EXPECT_NEAR(capture.peak(t, t + 0.01), 0.6f, 1e-4f) << t - start << " s into the beep";
    EXPECT_EQ(capture.peak(start + length + 0.005, capture.endTime()), 0.0f);
    // Its source goes once the beep is over, and nothing of the countdown is left.
    EXPECT_EQ(c.rig.world.findAll<vt::AudioSource>().size(), 1u);  // the click source
    EXPECT_EQ(c.rig.world.findFirst<CountDownTime>(), nullptr);
}

TEST(Countdown, theVehicleIsHeldOnEveryStepUntilGoThenGivenBackClamped) {
    CountdownRig c;
    c.rig.seconds(8.9);
    const auto& held = c.watcher->heldInputs;
    ASSERT_GT(held.size(), 400u);  // every physics step of the wait and the count
    for (auto [throttle, brake] : held) {
        EXPECT_EQ(throttle, 0.0f);
        EXPECT_EQ(brake, 0.0f);
    }
    c.rig.seconds(0.3);
    auto* vc = c.rig.controller->SelectedRickShaw->getComponent<vt::VehicleController>();
    ASSERT_TRUE(c.rig.controller->gameStart);
    EXPECT_EQ(vc->throttleInput, 1.0f);
    EXPECT_EQ(vc->brakeInput, 0.5f);
    c.rig.world.findFirst<Pedal>()->throttle = 1.7f;  // out of range: clamped while the panel lasts
    c.rig.frames(2);
    EXPECT_EQ(vc->throttleInput, 1.0f);
}

TEST(Countdown, withNoWaitTheThreeShowsOnTheNextFrameAndTheFirstBeepASecondLater) {
    CountdownRig c(0);
    EXPECT_LT(c.watcher->at("show 3"), 0);  // not in the first frame
    c.rig.frames(1);
    EXPECT_GT(c.watcher->at("show 3"), 0);
    c.rig.seconds(1.5);
    const double beep = c.watcher->at("beep start");
    EXPECT_GT(beep, 1.0);
    EXPECT_LT(beep, 1.1);
}

TEST(Countdown, aGoneVehicleIsReplacedByWhateverCarriesThePlayerTag) {
    CountdownRig c;
    c.rig.seconds(3);
    c.rig.world.destroy(*c.rig.controller->SelectedRickShaw);
    auto& other = c.rig.world.createObject("Walker");
    other.setTag("Player");
    auto& vc = other.addComponent<vt::VehicleController>();
    c.rig.seconds(4);  // past the first countdown step
    EXPECT_EQ(c.countdown->playerCar.get(), &other);
    EXPECT_EQ(c.countdown->rcc.get(), &vc);
    EXPECT_EQ(vc.throttleInput, 0.0f);
}

TEST(Countdown, withoutAStartLineGoStillCompletes) {
    CountdownRig c(5, false);
    c.rig.seconds(10);
    EXPECT_TRUE(c.rig.controller->gameStart);
    EXPECT_GT(c.watcher->at("panel hidden"), 9.0);
}

TEST(Countdown, pausingStretchesTheWait) {
    CountdownRig c;
    c.rig.world.setTimeScale(0.0001f);
    c.rig.seconds(20);
    EXPECT_LT(c.watcher->at("show 3"), 0);
    EXPECT_FALSE(c.rig.controller->gameStart);
}

}  // namespace
