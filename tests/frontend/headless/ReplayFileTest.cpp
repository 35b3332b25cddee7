// What the recorder writes reads back as the same feeds, bit for bit; the stored values travel
// with their types; replay files get safe names and appear whole or not at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <unistd.h>

#include "frontend/headless/Replay.hpp"
#include "frontend/headless/ReplayRecorder.hpp"
#include "frontend/headless/StateHash.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/settings/Settings.hpp"

namespace frontend {
namespace {

using Kind = ScriptCommand::Kind;

// Sets inputs on a real world, has a ReplayRecorder note them step by step, and compares what
// parseReplay reads from the resulting text with what was fed in. In a recorded run the inputs of
// a frame come first, then beforeStep with that frame's length, then world.step with the same
// length; readBack then takes the text through the parser. Other tests edit a good replay's text
// to provoke refusals, and check the state hash, the file names and the writing to disk. Floats
// are compared through their bytes, because == calls -0.0 and 0.0 equal and would hide a lost
// sign.
template <class T>
bool sameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Recorded {
    Replay replay;
    InputScript script;
};

// Goes through the text form on purpose, so a figure lost by either the writer or the parser shows
// up in the caller's comparison. A refused text is reported with the parser's own message, and the
// caller still receives whatever was filled in.
Recorded readBack(const ReplayRecorder& recorder) {
    Recorded r;
    const auto replay = recorder.replay();
    EXPECT_TRUE(replay.has_value());
    std::string error;
    EXPECT_TRUE(parseReplay(replay->text(), "t.replay", r.replay, r.script, error)) << error;
    return r;
}

TEST(ReplayRecorder, everyKindOfFeedReadsBackAsTheSameFeedInItsFrame) {
    vt::World world(3);
    auto& input = world.service<vt::Input>();
    Options o;
    o.seed = 3;
    o.level = 4;
    o.vehicle = 2;
    ReplayRecorder recorder(world, o);
    // The next float above 0.1f, about 0.10000001. Printed with six significant digits both come
    // out as 0.1, so this value reads back only if enough digits are written.
    const float odd = std::nextafter(0.1f, 1.0f);
    input.setKey("Left Shift", true);
    input.setAxisRaw("Horizontal", odd);
    input.setPointer({640.25f, 1e-3f}, true);
    // Inputs set since the previous step belong to the frame about to run. The call has to come
    // after them and before world.step, or they would be stamped with another frame.
    recorder.beforeStep(1.0 / 60);
    world.step(1.0 / 60);
    input.setPointerButton(1, true);
    input.addMouseDelta(-3.5f, 1e-40f);  // a denormal survives too
    // Negative zero compares equal to zero, so the bit comparison below is what shows that its
    // sign was kept.
    input.addScroll(-0.0f);
    // A vector of length one: 0.25 + 0.0625 + 0.6875 = 1. The z part has no short decimal form,
    // which makes it a good test of the digits written.
    input.setTilt({0.5f, -0.25f, -std::sqrt(0.6875f)});
    input.setScreenSize(1920, 1080);
    input.pressNavigation(vt::NavPress::Submit);
    input.setTouches({{7, {10.5f, 20.25f}, vt::Touch::Phase::Began}, {8, {1, 2}, vt::Touch::Phase::Ended}});
    // Near one third, neighbouring floats are about 3e-8 apart, so the added 1e-12 survives only
    // if the step length stays a double all the way through.
    const double slowFrame = 1.0 / 3.0 + 1e-12;
    recorder.beforeStep(slowFrame);
    world.step(slowFrame);
    input.setKey("Left Shift", false);
    recorder.beforeStep(0);  // a window's frame may take no time
    world.step(0);

    const Recorded r = readBack(recorder);
    EXPECT_EQ(r.replay.seed, 3u);
    EXPECT_EQ(r.replay.level, 4);
    EXPECT_EQ(r.replay.vehicle, 2);
    EXPECT_EQ(r.replay.frames, 3);
    const auto& c = r.script.commands();
    // Within a frame the commands keep the order in which the inputs were set, with Step last. The
    // first frame lasts 1/60 and has no Step command; the slow frame and the frame of length 0
    // have one.
    const Kind kinds[] = {Kind::KeyDown, Kind::Axis,  Kind::Pointer,  Kind::MouseButton, Kind::MouseDelta,
                          Kind::Scroll,  Kind::Tilt,  Kind::Screen,   Kind::Navigate,    Kind::Touches,
                          Kind::Step,    Kind::KeyUp, Kind::Step};
    // The time of a command is a count of frames, not seconds: three inputs before the first step,
    // eight commands for the second frame, two for the third.
    const double frames[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2};
    ASSERT_EQ(c.size(), std::size(kinds));
    for (std::size_t i = 0; i < c.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c[i].kind, kinds[i]);
        EXPECT_EQ(c[i].time, frames[i]) << "stamped with the frames before it";
    }
    EXPECT_EQ(c[0].target, "Left Shift");
    EXPECT_TRUE(sameBits(c[1].value, odd));
    EXPECT_TRUE(sameBits(c[2].v.x, 640.25f) && sameBits(c[2].v.y, 1e-3f) && c[2].down);
    EXPECT_EQ(c[3].value, 1.0f);
    EXPECT_TRUE(sameBits(c[4].v.y, 1e-40f));
    EXPECT_TRUE(sameBits(c[5].value, -0.0f));
    EXPECT_TRUE(sameBits(c[6].v.z, -std::sqrt(0.6875f)));
    EXPECT_EQ(c[7].v.x, 1920);
    // The navigation press travels as a number in the command's float value, so the enum's
    // numbering is part of what a replay stores.
    EXPECT_EQ(c[8].value, float(vt::NavPress::Submit));
    ASSERT_EQ(c[9].touches.size(), 2u);
    EXPECT_EQ(c[9].touches[1].id, 8);
    EXPECT_EQ(c[9].touches[1].phase, vt::Touch::Phase::Ended);
    EXPECT_TRUE(sameBits(c[10].step, slowFrame));
    EXPECT_EQ(c[12].step, 0.0);
}

TEST(ReplayRecorder, aFeedRepeatedEveryFrameIsOneLineUntilItChanges) {
    vt::World world(1);
    auto& input = world.service<vt::Input>();
    ReplayRecorder recorder(world, Options{});
    // Four frames but three axis lines: the second 0.5 equals the value before it and is dropped,
    // while the last 0.5 follows 0.25 and is written again. The comparison is with the latest
    // value, not with values seen earlier.
    for (float v : {0.5f, 0.5f, 0.25f, 0.5f}) {
        input.setAxisRaw("Vertical", v);
        input.setTilt({0, 0, -1});
        input.setScreenSize(1280, 720);
        recorder.beforeStep(1.0 / 60);
        world.step(1.0 / 60);
    }
    const Recorded r = readBack(recorder);
    std::vector<float> axis;
    int others = 0;
    for (const ScriptCommand& c : r.script.commands()) {
        if (c.kind == Kind::Axis) axis.push_back(c.value);
        else ++others;
    }
    EXPECT_EQ(axis, (std::vector<float>{0.5f, 0.25f, 0.5f}));
    // The count also shows that four steps of 1/60 add no Step commands, since those would land
    // here too.
    EXPECT_EQ(others, 2) << "one tilt and one screen line";
}

TEST(ReplayRecorder, theStoredValuesTheRunStartedFromTravelWithTheirTypes) {
    vt::World world(1);
    auto& settings = world.service<vt::Settings>();
    settings.setInt("a", std::numeric_limits<std::int32_t>::min());
    settings.setFloat("b", 0.1f);
    // c and d hold the same number under different types. If the text dropped the type, both would
    // read back alike and the map comparison below would fail.
    settings.setInt("c", 3);
    settings.setFloat("d", 3.0f);
    // A replay is read by lines, so the quote and the line break must be escaped in some form or
    // the value would end early.
    settings.setString("e", "quotes \" and a\nnew line, ünïcode");
    // The stored values are taken when the recorder is constructed. That is why c must read back
    // as 3 although it is already 4 before the first step.
    ReplayRecorder recorder(world, Options{});
    settings.setInt("c", 4);  // later changes are the run's own doing
    recorder.beforeStep(1.0 / 60);
    world.step(1.0 / 60);
    const Recorded r = readBack(recorder);
    const vt::SettingMap expected = {{"a", std::numeric_limits<std::int32_t>::min()}, {"b", 0.1f}, {"c", 3},
                                     {"d", 3.0f}, {"e", std::string("quotes \" and a\nnew line, ünïcode")}};
    EXPECT_EQ(r.replay.settings, expected);
}

TEST(ReplayRecorder, aKeyNameTheLinesCannotCarryIsLeftOutAndTheReplayStillReads) {
    vt::World world(1);
    ReplayRecorder recorder(world, Options{});
    world.service<vt::Input>().setKey("#", true);
    world.service<vt::Input>().setKey("Up", true);
    recorder.beforeStep(1.0 / 60);
    world.step(1.0 / 60);
    const Recorded r = readBack(recorder);
    // The press of # is dropped without spoiling the recording, and the press of Up set after it
    // in the same frame is kept.
    ASSERT_EQ(r.script.commands().size(), 1u);
    EXPECT_EQ(r.script.commands()[0].target, "Up");
}

// A short run with an idle tail: a few inputs, then many frames with none.
std::string idleTailReplay(long frames) {
    vt::World world(1);
    Options o;
    // The tests that use this text search for the line "level 2", so changing the number here
    // breaks their replacements.
    o.level = 2;
    ReplayRecorder recorder(world, o);
    world.service<vt::Input>().setKey("Up", true);
    for (long i = 0; i < frames; ++i) {
        // The release is stamped with frame 2, the last input of the run. Lines inserted later at
        // frame 10 therefore still follow the recorded ones in order.
        if (i == 2) world.service<vt::Input>().setKey("Up", false);
        recorder.beforeStep(1.0 / 60);
        world.step(1.0 / 60);
    }
    return recorder.replay()->text();
}

TEST(ReplayFile, aLongIdleTailPlaysButAHeaderClaimingMoreThanTheRunIsRefusedAtOnce) {
    const long idle = 5000;
    const std::string good = idleTailReplay(idle);
    // Edits a copy of the good text at the first match. A pattern that is not found fails the
    // test, since an unchanged text would otherwise be parsed as if it had been altered.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // The line breaks at both ends make the pattern match a whole line, so the same digits
    // elsewhere in the text are left alone.
    const std::string frames = "\nframes " + std::to_string(idle) + "\n";
    const std::string end = "\n" + std::to_string(idle) + " end\n";
    // At 60 frames a second, 100000000 frames last about 1.67 million seconds, or 19 days. Header
    // and end line agree here, so the refusal has to come from the length itself.
    std::string bothRaised = replaced(frames, "\nframes 100000000\n");
    bothRaised.replace(bothRaised.rfind(end), end.size(), "\n100000000 end\n");
    struct Case {
        const char* name;
        std::string text;
        const char* says;  // empty: it plays
    };
    // The cut case drops "5000 end" and its line break but keeps the break before it, so the last
    // remaining line is complete and just the end line is lacking. The inserted inputs go directly
    // before the end line: one at 6000 lies past the 5000 frames, those at 10 lie inside the run
    // and are refused for their content.
    const Case cases[] = {
        {"as recorded", good, ""},
        {"the frames in the header raised alone", replaced(frames, "\nframes 100000000\n"), "were changed"},
        {"the frames lowered alone", replaced(frames, "\nframes 3\n"), "were changed"},
        {"the frames and the end line both raised past a day of play", bothRaised, "s of play"},
        {"cut short in its inputs", good.substr(0, good.size() - end.size() + 1), "cut short"},
        {"an input after the last frame", replaced(end, "\n6000 key down Up" + end), "after the last frame"},
        {"an axis past a stick's travel", replaced(end, "\n10 axis Vertical 2" + end), "-1 to 1"},
        {"an unknown key", replaced(end, "\n10 key down Upp" + end), "unknown key"},
        {"a level the game does not have", replaced("\nlevel 2\n", "\nlevel 999\n"), "level"},
        {"a vehicle the game does not have", replaced("\nlevel 2\n", "\nlevel 2\nvehicle -1\n"), "vehicle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replay r;
        InputScript script;
        std::string error;
        const bool read = parseReplay(c.text, "t.replay", r, script, error);
        if (!*c.says) {
            ASSERT_TRUE(read) << error;
            EXPECT_EQ(r.frames, idle);
            EXPECT_EQ(r.text(), good) << "it writes back as it was read";
            continue;
        }
        EXPECT_FALSE(read);
        // The message opens with the name handed to parseReplay and stays on one line, so it can
        // be printed as it is.
        EXPECT_EQ(error.rfind("t.replay:", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(StateHash, coversEachStoredValueByItsKeyTypeAndValue) {
    // Each call builds a fresh world with the same seed and level stored as 3, so a different hash
    // can come only from what the callback stores.
    auto hashWith = [](const std::function<void(vt::Settings&)>& store) {
        vt::World world(1);
        world.service<vt::Settings>().setInt("level", 3);
        store(world.service<vt::Settings>());
        return stateHash(world);
    };
    const std::uint64_t plain = hashWith([](vt::Settings&) {});
    EXPECT_EQ(hashWith([](vt::Settings&) {}), plain) << "the same store, the same hash";
    EXPECT_NE(hashWith([](vt::Settings& s) { s.setInt("coins", 777); }), plain);
    EXPECT_NE(hashWith([](vt::Settings& s) { s.setInt("level", 4); }), plain);
    EXPECT_NE(hashWith([](vt::Settings& s) { s.setFloat("level", 3.0f); }), plain) << "3 and 3.0 differ";
    // Keys and texts cannot run together: "ab" = "c" is not "a" = "bc".
    EXPECT_NE(hashWith([](vt::Settings& s) { s.setString("ab", "c"); }),
              hashWith([](vt::Settings& s) { s.setString("a", "bc"); }));
}

TEST(ReplayFile, namesAreLettersDigitsAndDashesWhateverTheLevel) {
    const std::regex safe("[a-z0-9-]+\\.replay");
    const std::time_t when = 1798128694;  // 2026-12-24 16:11:34 UTC
    struct Case {
        std::optional<int> level;
        int attempt;
        const char* name;
    };
    // The attempt counts from zero but the suffix from one: attempt 0 adds nothing, attempt 2 adds
    // "-3". Level numbers are padded to two digits; no level, -1 and the largest int fall back to
    // "run", which keeps odd numbers and a minus sign out of the level part.
    const Case cases[] = {
        {3, 0, "level03-20261224-161134.replay"},
        {19, 2, "level19-20261224-161134-3.replay"},
        {std::nullopt, 0, "run-20261224-161134.replay"},
        {-1, 0, "run-20261224-161134.replay"},
        {std::numeric_limits<int>::max(), 0, "run-20261224-161134.replay"},
    };
    for (const Case& c : cases) {
        const std::string name = replayFileName(c.level, when, c.attempt);
        EXPECT_EQ(name, c.name);
        EXPECT_TRUE(std::regex_match(name, safe)) << name;
    }
}

TEST(ReplayFile, aReplayIsWrittenWholeOrNotAtAll) {
    // The process id keeps test runs side by side out of each other's folder, and the removal
    // clears what an earlier run with the same id left.
    const auto dir = std::filesystem::temp_directory_path() / ("replay-write-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    const std::string path = (dir / "a.replay").string();
    ASSERT_TRUE(writeReplay(path, "first", error)) << error;
    ASSERT_TRUE(writeReplay(path, "second, longer", error)) << error;
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "second, longer");
    // The folder is not created on the way: the write fails and the error names the file. The
    // count below would also notice a new folder.
    EXPECT_FALSE(writeReplay((dir / "missing" / "b.replay").string(), "x", error));
    EXPECT_NE(error.find("b.replay"), std::string::npos) << error;
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1) << "no temporary file stays behind";
    std::string saveError;
    // No replays folder exists yet, so the save has to create it. The returned path starts with
    // that folder and the padded level, 5 becoming "level05-".
    const std::string saved = saveReplayIn(dir.string(), "run", 5, saveError);
    EXPECT_EQ(saved.rfind((dir / "replays" / "level05-").string(), 0), 0u) << saved << saveError;
    // Names carry whole seconds, so two quick saves would collide without the attempt suffix. If
    // the clock moves on between them the names differ anyway, and the check holds either way.
    const std::string again = saveReplayIn(dir.string(), "run", 5, saveError);
    EXPECT_NE(again, saved) << "a second save in the same second gets a name of its own";
    EXPECT_FALSE(again.empty()) << saveError;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace frontend
