// Input scripts fail loudly: every bad line is one error naming its line, a script with any bad
// line does not load, and files that are not scripts are refused without waiting on them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "frontend/headless/InputScript.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace frontend {
namespace {

// Feeds text to InputScript::parse and files to InputScript::load, then checks the errors, the
// commands kept and what apply does with them in a world. parse adds one message per bad line to
// the caller's list and keeps the good commands, while load returns false if a line is bad. apply
// is called with rising times and carries out what has come due since the call before; finished is
// true once nothing is left. In BadLine the second text only labels a failure and is not compared
// with the message.
struct BadLine {
    const char* line;
    const char* why;
};

// Between them the rows set out what a line may hold: a time that is finite and not negative, a
// known command, key names spelt and capitalised exactly, and an axis value from -1 to 1.
const BadLine kBadLines[] = {
    {"nan key down Up", "NaN time"},
    {"-nan key down Up", "negative NaN time"},
    {"inf key down Up", "infinite time"},
    {"infinity press /Canvas/X", "infinite time, long spelling"},
    {"-1 key down Up", "negative time"},
    {"1e400 key down Up", "a time too large for a double"},
    {"x key down Up", "no number"},
    {"2 axis Horizontal nan", "NaN axis value"},
    {"2 axis Horizontal inf", "infinite axis value"},
    {"2 jump", "unknown command"},
    {"2 key sideways Up", "key without down or up"},
    {"2 press Canvas", "press without @ or /"},
    {"2 nav sideways", "nav with an unknown press"},
    {"2 nav", "nav without a press"},
    {"2 nav Up", "nav presses are lower case"},
    {"2 window close", "window with an unknown command"},
    {"2 window", "window without a command"},
    {"2 key down Upp", "a misspelt key"},
    {"2 key down up", "key names are SDL's, capitalised"},
    {"2 key down LeftShift", "SDL names the shift \"Left Shift\""},
    {"2 axis Horizonal 1", "a misspelt axis"},
    {"2 axis Mouse X 1", "an axis that is a frame's mouse motion, not set"},
    {"2 axis Vertical 1.5", "an axis past a stick's travel"},
    {"2 axis Horizontal -1.0001", "an axis just past it"},
};

TEST(InputScript, eachBadLineIsOneErrorNamingItsLineAndTheLinesAroundItStillParse) {
    for (const BadLine& c : kBadLines) {
        SCOPED_TRACE(c.why);
        // The bad line is third, after a good line and a comment, so the error must start with
        // "drive.script:3: " and the comment has to count as a line.
        const std::string text = std::string("1 key down Up\n# a comment\n") + c.line + "\n5 key up Up\n";
        std::vector<std::string> errors;
        InputScript s = InputScript::parse(text, "drive.script", errors);
        // Fatal on purpose, since the next check indexes errors[0].
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the very start, so a result of 0 means the
        // message begins with this prefix.
        EXPECT_EQ(errors[0].rfind("drive.script:3: ", 0), 0u) << errors[0];
        ASSERT_EQ(s.commands().size(), 2u);
        EXPECT_EQ(s.commands()[0].time, 1);
        EXPECT_EQ(s.commands()[1].time, 5);
        // The line kept with a command is its place in the text, 4 here, not its index among the
        // commands, which is 1.
        EXPECT_EQ(s.commands()[1].line, 4);
    }
}

TEST(InputScript, navLinesPressTheFocusInTheFrameTheyComeDueIn) {
    std::vector<std::string> errors;
    // The 0.5 line stands third in the text but comes due first, and the two lines at time 1 must
    // keep their written order, down before submit.
    InputScript s = InputScript::parse("1 nav down\n1 nav submit\n0.5 nav left\n2 nav cancel\n3 nav up\n3 nav right\n",
                                       "menu.script", errors);
    ASSERT_TRUE(errors.empty());
    vt::World world;
    auto& input = world.service<vt::Input>();
    using P = vt::NavPress;
    // The rows that expect nothing matter too: 0.25 shows that no press comes early, and 1.5 that
    // the presses of 1.0 do not last into the next frame.
    const std::pair<double, std::vector<P>> due[] = {
        {0.25, {}}, {0.5, {P::Left}}, {1.0, {P::Down, P::Submit}}, {1.5, {}}, {2.0, {P::Cancel}}, {3.0, {P::Up, P::Right}}};
    for (const auto& [at, presses] : due) {
        SCOPED_TRACE(at);
        s.apply(world, at);
        // apply has to come before the step, because the presses are read as those of the frame
        // just stepped.
        world.step(1.0 / 60);
        EXPECT_EQ(input.navigationPresses(), presses);
    }
    EXPECT_TRUE(s.finished());
}

TEST(InputScript, windowLinesGoToTheWindowWhenThereIsOneAndAreOneLineEachWithout) {
    std::vector<std::string> errors;
    const std::string text = "1 window hide\n2 window minimise\n3 window show\n";
    vt::World world;
    {
        InputScript s = InputScript::parse(text, "w.script", errors);
        ASSERT_TRUE(errors.empty());
        std::vector<std::string> asked;
        s.setWindowHandler([&asked](const std::string& c) { asked.push_back(c); });
        // One call may carry out several lines: at 2.5 those of times 1 and 2 are due and go to
        // the handler in order, while the one at 3 waits.
        s.apply(world, 2.5);
        EXPECT_EQ(asked, (std::vector<std::string>{"hide", "minimise"}));
    }
    // Parsed afresh with no handler set. By time 5 all three lines are due; each logs one message
    // and still counts as done, so the script finishes.
    InputScript headless = InputScript::parse(text, "w.script", errors);
    vt::LogCapture log;
    headless.apply(world, 5);
    EXPECT_EQ(log.count("no window in this run"), 3u);
    EXPECT_TRUE(headless.finished());
}

TEST(InputScript, keysGoBySdlsNamesAndAxesAreTheStickAtFullTravel) {
    std::vector<std::string> errors;
    // A key's name is the whole rest of the line, spaces included, as in "Left Shift" and "Keypad
    // 1". The axis values -1 and 1 are the limits themselves and are accepted, whereas -1.0001 in
    // the table above is not.
    InputScript s = InputScript::parse(
        "1 key down Left Shift\n1 key down Keypad 1\n1 key down F5\n1 key down A\n2 axis Horizontal -1\n2 axis Vertical 1\n",
        "names.script", errors);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(s.commands().size(), 6u);
    EXPECT_EQ(s.commands()[1].target, "Keypad 1");
    EXPECT_EQ(s.commands()[4].value, -1.0f);
}

TEST(InputScript, twoBadLinesAreTwoErrorsEachWithItsOwnLineNumber) {
    std::vector<std::string> errors;
    InputScript::parse("nan key down Up\n\n3 key down Up\ninf key up Up\n", "s", errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("s:1: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("s:4: ", 0), 0u) << errors[1];
}

// Gives each test a new folder of its own and deletes it with all its contents afterwards, so no
// test sees files left by another.
class ScriptFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the template must be a writable
        // string, and it holds the real folder name only after the call.
        std::string tmpl = (std::filesystem::temp_directory_path() / "vortrel-script-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }
    // The temporary stream closes at the end of the statement, so the text is on file before a
    // test loads it.
    void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }
    std::string dir_;
};

TEST_F(ScriptFiles, aScriptWithAnyBadLineDoesNotLoadAndSaysWhichLine) {
    // The first line is good and only "dwn" on the second is wrong, yet the whole load must fail.
    write("bad.script", "0 key down Up\n7 key dwn Up\n");
    InputScript s;
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::load(file("bad.script"), s, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(file("bad.script") + ":2: ", 0), 0u) << errors[0];
}

TEST_F(ScriptFiles, aGoodScriptLoadsInTimeOrder) {
    write("good.script", "3 key up Up\n0 key down Up\n");
    InputScript s;
    std::vector<std::string> errors;
    ASSERT_TRUE(InputScript::load(file("good.script"), s, errors));
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(s.commands().size(), 2u);
    EXPECT_EQ(s.commands()[0].line, 2);
}

TEST_F(ScriptFiles, whatIsNotARegularFileIsRefusedInOneLineWithoutWaitingOnIt) {
    std::filesystem::create_directory(file("folder"));
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);  // no writer: a blocking open would hang
    struct Case {
        const char* name;
        const char* why;
    } cases[] = {{"folder", "folder"}, {"fifo", "not a regular file"}, {"missing", "No such file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputScript s;
        std::vector<std::string> errors;
        EXPECT_FALSE(InputScript::load(file(c.name), s, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file(c.name)), std::string::npos) << errors[0];
        // Unlike in the table of bad lines, why is text that the message must contain.
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace frontend
