// Ambience by level, the shared effects player and the hit source.
#include <gtest/gtest.h>

#include <set>

#include "game/services/StoredKeys.hpp"
#include "game/sound/AudioHandler.hpp"
#include "game/sound/BusSoundController.hpp"
#include "game/sound/HappySoundScript.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace {

namespace keys = game::keys;

// The tests identify a clip by its name alone; the samples are filler.
vt::AudioClip clip(const char* name) { return vt::AudioClip::fromSamples(name, std::vector<float>(4800, 0.1f)); }

// Counts how often its object is switched on.
class EnableCounter : public vt::Behaviour {
    VT_TYPE(EnableCounter)
public:
    // Includes the first switch-on, so an object left alone reads 1 and one switched off and on
    // again reads 2.
    int enables = 0;
    void onEnable() override { ++enables; }
};
void EnableCounter::declare(vt::TypeDecl<EnableCounter>&) {}
VT_DEFINE_TYPE(EnableCounter)

struct AmbienceCase {
    int level;    // -1: "SelectedTask" never stored
    // The name the source should hold after the first frame; "editor" means it kept the one it
    // had.
    const char* clip;
    // True where the handler is expected to switch its object off and on around the new clip.
    bool restarted;
};

// The grouping follows no formula, so the levels are listed: 0, 2 and 4 are city, 1, 3, 5 and 8
// coast, 6, 7, 9 and 10 forest, and the sampled levels from 11 up keep their clip. With nothing
// stored the level reads as 0 and gives city. Each case gets its own world because the choice is
// made once, at start.
TEST(Ambience, theClipFollowsTheSelectedLevel) {
    const AmbienceCase cases[] = {
        {-1, "city", true},    {0, "city", true},     {2, "city", true},     {4, "city", true},
        {1, "coast", true},    {3, "coast", true},    {5, "coast", true},    {8, "coast", true},
        {6, "forest", true},   {7, "forest", true},   {9, "forest", true},   {10, "forest", true},
        {11, "editor", false}, {14, "editor", false}, {19, "editor", false},
    };
    for (const AmbienceCase& c : cases) {
        vt::World world;
        auto& settings = world.addService(std::make_unique<vt::Settings>(world));
        if (c.level >= 0) settings.set(keys::SelectedTask, c.level);
        auto& host = world.createObject("Ambience");
        auto& source = host.addComponent<vt::AudioSource>();
        source.setLoop(true);
        // A name outside the handler's list, so an untouched source can be told from one that was
        // given a clip.
        source.setClip(clip("editor"));
        auto& counter = host.addComponent<EnableCounter>();
        auto& handler = host.addComponent<game::AudioHandler>();
        handler.audiosource = &source;
        // Order counts, since the handler picks by position: city is 0, coast 1 and forest 2.
        handler.clips = {clip("city"), clip("coast"), clip("forest")};
        world.step(1.0 / 60);

        EXPECT_EQ(source.clip().name(), c.clip) << "level " << c.level;
        EXPECT_EQ(counter.enables, c.restarted ? 2 : 1) << "level " << c.level;
        EXPECT_TRUE(host.activeSelf());
        // Playing is only claimed where the clip was changed; for the higher levels the handler
        // leaves the source as it was.
        if (c.restarted) {
            EXPECT_TRUE(source.isPlaying()) << "level " << c.level;
        }
    }
}

TEST(Ambience, tooFewClipsIsOneLineAndLeavesTheSource) {
    vt::World world;
    // Level 6 wants the forest clip at position 2, but the list below ends at position 1.
    world.addService(std::make_unique<vt::Settings>(world)).set(keys::SelectedTask, 6);
    auto& host = world.createObject("Ambience");
    auto& source = host.addComponent<vt::AudioSource>();
    source.setClip(clip("editor"));
    auto& handler = host.addComponent<game::AudioHandler>();
    handler.audiosource = &source;
    handler.clips = {clip("city"), clip("coast")};
    vt::LogCapture log;
    world.step(1.0 / 60);
    EXPECT_EQ(source.clip().name(), "editor");
    EXPECT_EQ(log.count("AudioHandler"), 1u);
}

// One object carries both the source and the effects player. Members are created top to bottom,
// then the constructor connects them and runs a frame, so a test begins with everything started
// and silent.
struct EffectsRig {
    vt::World world{7};
    vt::Object& host = world.createObject("HappySound");
    vt::AudioSource& source = host.addComponent<vt::AudioSource>();
    game::HappySoundScript& happy = host.addComponent<game::HappySoundScript>();
    EffectsRig() {
        // Otherwise the source could start by itself, and isPlaying() would no longer show that an
        // operation had been called.
        source.setPlayOnAwake(false);
        happy.audioSource = &source;
        happy.happyAudioClips = {clip("cheer0"), clip("cheer1"), clip("cheer2")};
        happy.FireWorkSound = clip("fireworks");
        happy.EatSound = clip("eat");
        happy.WaterSplash = clip("splash");
        happy.NosPickJoy = clip("nitro");
        world.step(1.0 / 60);
    }
};

TEST(HappySound, eachOperationPlaysItsClipOnTheOneSource) {
    EffectsRig rig;
    const std::pair<void (game::HappySoundScript::*)(), const char*> cases[] = {
        {&game::HappySoundScript::PlayFireWork, "fireworks"},
        {&game::HappySoundScript::PlayEatSound, "eat"},
        {&game::HappySoundScript::PlayWaterSplashSound, "splash"},
        {&game::HappySoundScript::PlayNosPickJoySound, "nitro"},
    };
    // The clip is read right after each call with no frame between, so the change has to take
    // effect at once. The source still plays the previous effect when the next is asked for.
    for (auto [op, name] : cases) {
        (rig.happy.*op)();
        EXPECT_EQ(rig.source.clip().name(), name);
        EXPECT_TRUE(rig.source.isPlaying());
    }
    // Two requests in one frame: the second replaces the first.
    rig.happy.PlayEatSound();
    rig.happy.PlayWaterSplashSound();
    rig.world.step(1.0 / 60);
    EXPECT_EQ(rig.source.clip().name(), "splash");
    EXPECT_TRUE(rig.source.isPlaying());
}

// Collects the names heard in a set, so it checks that every cheer turns up and that nothing
// outside the pool does. If the three are equally likely, the chance of missing any of them in 60
// draws is below one in ten billion.
TEST(HappySound, cheersAreDrawnFromTheWholePool) {
    EffectsRig rig;
    std::set<std::string> heard;
    for (int i = 0; i < 60; ++i) {
        rig.happy.PlayHappySound();
        heard.insert(rig.source.clip().name());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"cheer0", "cheer1", "cheer2"}));
}

TEST(HappySound, anEmptyPoolIsOneLineAndNoSound) {
    EffectsRig rig;
    // Emptied after the rig has started, so the pool has to be checked at the time of the call.
    rig.happy.happyAudioClips.clear();
    vt::LogCapture log;
    rig.happy.PlayHappySound();
    EXPECT_FALSE(rig.source.isPlaying());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(HitSound, startGivesTheObjectASourceWithTheClip) {
    vt::World world;
    auto& bus = world.createObject("Bus");
    auto& controller = bus.addComponent<game::BusSoundController>();
    controller.hitSourceClip = clip("hit");
    // Shows that the source found later was added at start and was not there from the beginning.
    EXPECT_EQ(bus.getComponent<vt::AudioSource>(), nullptr);
    world.step(1.0 / 60);
    ASSERT_TRUE(controller.hitSource);
    EXPECT_EQ(&controller.hitSource->object(), &bus);
    EXPECT_EQ(controller.hitSource->clip().name(), "hit");
    // The source is only prepared; start must not sound a hit.
    EXPECT_FALSE(controller.hitSource->isPlaying());
}

}  // namespace
