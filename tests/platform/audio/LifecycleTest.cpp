// Sources follow their object: play when enabled, stop when deactivated, disabled or destroyed;
// their settings are editor fields that scene files set and instantiate copies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AudioFixture.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"

namespace vt::test {

using AudioLifecycle = AudioFixture;

TEST_F(AudioLifecycle, leaving_the_scene_in_any_way_stops_the_source_from_the_next_mix) {
    enum class How { DeactivateObject, DeactivateParent, DisableComponent, DestroyObject, DestroyComponent };
    for (How how : {How::DeactivateObject, How::DeactivateParent, How::DisableComponent, How::DestroyObject,
                    How::DestroyComponent}) {
        // Each round measures only its own sound, so the peak checks cannot pick up an earlier
        // case.
        mixer.clearCapture();
        Object& parent = world.createObject("Parent");
        Object& child = world.createObject("Child", &parent);
        auto& s = child.addComponent<AudioSource>();
        // The clip is only 0.5 s long; looping makes sure that silence later comes from the stop
        // and not from the clip running out.
        s.setLoop(true);
        s.setClip(constant(0.5f, 0.5));
        const double t0 = playNextFrame(s);
        runFor(0.25);
        switch (how) {
            case How::DeactivateObject: child.setActive(false); break;
            case How::DeactivateParent: parent.setActive(false); break;
            case How::DisableComponent: s.setEnabled(false); break;
            case How::DestroyObject: world.destroy(child); break;
            case How::DestroyComponent: world.destroy(s); break;
        }
        // A step renders one frame of sound starting at the time it advances to, so the capture
        // already reaches kFrame past the current time. Silence can be demanded only from there
        // on.
        const double gone = world.time().unscaledTime + kFrame;
        // In the two destroy cases s refers to a component that has been given up, so it must not
        // be touched.
        if (how != How::DestroyObject && how != How::DestroyComponent) {
            EXPECT_FALSE(s.isPlaying());
        }
        runFor(0.5);
        const int i = int(how);
        // The peak up to that point proves the source was sounding; without it, a source that had
        // not played at all would pass.
        EXPECT_FLOAT_EQ(capture().peak(t0, gone), 0.5f) << "case " << i;
        EXPECT_EQ(capture().peak(gone, capture().endTime()), 0.0f) << "case " << i;
        EXPECT_EQ(mixer.playingVoices(), 0) << "case " << i;
        // Removes what is left of this round, and the step lets the mixer see it before the next
        // case.
        world.destroy(parent);
        world.step(kFrame);
    }
}

TEST_F(AudioLifecycle, play_when_enabled_starts_the_clip_from_the_start_on_every_enable) {
    Object& o = world.createObject("Ambience");
    // The object is inactive before the component is added, so play-when-enabled, which is on by
    // default, has nothing to start until setActive(true).
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    s.setClip(constant(0.5f, 3.0));
    runFor(0.2);
    EXPECT_FALSE(s.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    runFor(0.5);
    EXPECT_GT(s.time(), 0.4f);
    // Off and on again at once: it restarts with the clip it has then.
    s.setClip(constant(0.25f, 3.0));
    // No step lies between the two calls, so the restart must come from the enable itself and not
    // from the mixer noticing a gap.
    o.setActive(false);
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    mixer.clearCapture();
    runFor(0.2);
    // The old clip's level was 0.5 and the new one's is 0.25, so an exact peak of 0.25 shows that
    // the old voice is gone as well as that the new one plays.
    EXPECT_FLOAT_EQ(capture().peak(0, 10), 0.25f);

    // Without play-when-enabled, enabling plays nothing.
    Object& quiet = world.createObject("Quiet");
    quiet.setActive(false);
    auto& q = quiet.addComponent<AudioSource>();
    q.setPlayOnAwake(false);
    q.setClip(constant(0.5f, 1.0));
    quiet.setActive(true);
    EXPECT_FALSE(q.isPlaying());
}

TEST_F(AudioLifecycle, instantiate_copies_every_setting_and_not_the_playback) {
    Object& o = world.createObject("Template");
    auto& s = o.addComponent<AudioSource>();
    AudioClip clip = constant(0.5f, 1.0);
    // Also needed for the last check: with play-when-enabled on, the copy could start by itself
    // and look as if it had inherited the playback.
    s.setPlayOnAwake(false);
    s.setClip(clip);
    s.setVolume(0.3f);
    s.setPitch(1.7f);
    s.setLoop(true);
    s.setMute(true);
    s.setSpatialBlend(0.6f);
    s.setMinDistance(3.0f);
    s.setMaxDistance(33.0f);
    s.setRolloffMode(AudioRolloff::Linear);
    // The template is playing when it is copied, which gives the final isPlaying() check its
    // meaning.
    s.play();
    Object& copy = world.instantiate(o);
    auto* c = copy.getComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->clip() == clip);
    // Exact comparison is right here, since a copied float does not change.
    EXPECT_EQ(c->volume(), 0.3f);
    EXPECT_EQ(c->pitch(), 1.7f);
    EXPECT_TRUE(c->loop());
    EXPECT_TRUE(c->mute());
    EXPECT_FALSE(c->playOnAwake());
    EXPECT_EQ(c->spatialBlend(), 0.6f);
    EXPECT_EQ(c->minDistance(), 3.0f);
    EXPECT_EQ(c->maxDistance(), 33.0f);
    EXPECT_EQ(c->rolloffMode(), AudioRolloff::Linear);
    EXPECT_FALSE(c->isPlaying());
}

// A behaviour with a pool of clips, as the shared effects player has.
class ClipPool : public Behaviour {
    VT_TYPE(ClipPool)
public:
    std::vector<AudioClip> clips;
};
// Declaring the field is what lets staticType().field("clips") find it and load it from JSON.
void ClipPool::declare(TypeDecl<ClipPool>& d) { VT_FIELD(d, clips); }
VT_DEFINE_TYPE(ClipPool)

// Stands in for the scene loader: records errors, resolves nothing.
class Fields : public FieldContext {
public:
    explicit Fields(World& w) : world_(w) {}
    Object* resolve(std::string_view) override { return nullptr; }
    // Copies the text, because a string_view need not outlive the call.
    void error(std::string_view m) override { errors.emplace_back(m); }
    World& world() override { return world_; }
    std::vector<std::string> errors;

private:
    World& world_;
};

TEST_F(AudioLifecycle, a_scene_file_names_the_clip_and_an_unknown_name_is_a_content_error) {
    auto& s = source("Loaded", AudioClip());
    const FieldInfo* field = AudioSource::staticType().field("clip");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->kind, "clip");
    Fields ctx(world);
    ASSERT_TRUE(field->load(s, nlohmann::json("go_beep"), ctx));
    EXPECT_EQ(s.clip().name(), "go_beep");
    EXPECT_TRUE(s.clip() == world.service<ClipLibrary>().find("go_beep"));
    EXPECT_FALSE(s.clip().isLoaded());  // synthesised at first use, not at load
    EXPECT_TRUE(ctx.errors.empty());

    // A misspelt name and a value of the wrong type: both must fail with one error and leave the
    // earlier clip in place.
    for (const nlohmann::json& bad : {nlohmann::json("go_beeep"), nlohmann::json(3)}) {
        ctx.errors.clear();
        EXPECT_FALSE(field->load(s, bad, ctx)) << bad.dump();
        ASSERT_EQ(ctx.errors.size(), 1u) << bad.dump();
        EXPECT_EQ(s.clip().name(), "go_beep") << "a bad value leaves the field as it was";
    }
    // The list is cleared on each pass, so this is the error for the number 3, the last value
    // tried.
    EXPECT_NE(ctx.errors[0].find("expected a clip name"), std::string::npos);
    ctx.errors.clear();
    field->load(s, nlohmann::json("nope"), ctx);
    EXPECT_NE(ctx.errors.at(0).find("unknown audio clip \"nope\""), std::string::npos);

    ctx.errors.clear();
    // Null is a valid value that clears the clip, unlike the bad values above, which keep it.
    EXPECT_TRUE(field->load(s, nlohmann::json(nullptr), ctx));
    EXPECT_FALSE(s.clip());
}

TEST_F(AudioLifecycle, a_list_of_clips_loads_by_name_and_one_unknown_name_fails_the_field) {
    auto& pool = world.createObject("Sounds").addComponent<ClipPool>();
    const FieldInfo* field = ClipPool::staticType().field("clips");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->kind, "list of clip");
    Fields ctx(world);
    ASSERT_TRUE(field->load(pool, nlohmann::json::array({"cheer_1", "cheer_2", "cheer_3"}), ctx));
    ASSERT_EQ(pool.clips.size(), 3u);
    EXPECT_EQ(pool.clips[2].name(), "cheer_3");
    // Loading is all or nothing: cheer_1 is known, but cheer_9 is not, so the pool keeps its three
    // clips instead of ending up with one.
    EXPECT_FALSE(field->load(pool, nlohmann::json::array({"cheer_1", "cheer_9"}), ctx));
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find("cheer_9"), std::string::npos);
    EXPECT_EQ(pool.clips.size(), 3u);
}

}  // namespace vt::test

namespace vt::test {

// A loop whose samples another thread is still making starts once they are there, instead of
// making them on the game thread; a one-shot sound is made at once so that it plays on time.
TEST_F(AudioLifecycle, a_loop_being_made_elsewhere_starts_when_its_samples_arrive) {
    // Both are captured by reference: made is what the clip's readiness test returns, and makes
    // counts calls of the function that supplies the samples.
    bool made = false;
    int makes = 0;
    auto samples = std::make_shared<ClipData>();
    samples->sampleRate = 48000;
    // One second at 48 kHz, longer than the quarter second played below.
    samples->samples.assign(48000, 0.5f);
    auto clip = AudioClip::lazy(
        "warming", [&] { ++makes; return std::shared_ptr<const ClipData>(samples); }, [&] { return made; });

    Object& o = world.createObject("Loop");
    auto& s = o.addComponent<AudioSource>();
    s.setLoop(true);
    s.setClip(clip);
    s.play();
    // About 15 frames pass with the clip not ready; play() has been called, but the source must
    // stay silent without forcing the samples.
    runFor(0.25);
    EXPECT_EQ(makes, 0) << "the game thread did not make the loop itself";
    EXPECT_EQ(capture().peak(0.0, world.time().unscaledTime), 0.0f);

    made = true;
    // Taken before stepping on, so the peak is measured only over sound rendered after the samples
    // became available.
    const double arrived = world.time().unscaledTime;
    runFor(0.25);
    EXPECT_EQ(makes, 1);
    EXPECT_GT(capture().peak(arrived, world.time().unscaledTime), 0.4f);

    // This readiness test stays false, so only the one-shot rule can trigger the making. The
    // source is not set to loop.
    auto oneShot = AudioClip::lazy(
        "warmingShot", [&] { ++makes; return std::shared_ptr<const ClipData>(samples); }, [] { return false; });
    auto& shot = world.createObject("Shot").addComponent<AudioSource>();
    shot.setClip(oneShot);
    shot.play();
    // Checked straight after play() with no step between, so the call itself must have made the
    // samples; the count goes from 1 to 2.
    EXPECT_EQ(makes, 2) << "a one-shot is made at once";
}

}  // namespace vt::test
