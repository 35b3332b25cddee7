// Bindings read from scene files, reach the right handler, follow instantiate and report
// targets that are gone.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "UiProbe.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/ui/UiTypes.hpp"

namespace vt::test {
namespace {

using Calls = std::vector<std::string>;

// Each test gets a new fixture and so an empty world, which load() fills from a JSON file written
// on the spot.
class SceneBindings : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiTypes();
        // The results are dropped: these calls are made for their effect, before a scene names
        // "UiProbe" or "OtherProbe" as text.
        UiProbe::staticType();
        OtherProbe::staticType();
    }
    // A scene of the handlers' object and a canvas holding one button per onClick value.
    SceneLoadResult load(const std::vector<std::string>& onClicks) {
        std::string buttons;
        // Buttons are named B0, B1 and so on in the order given. Each value is pasted in as raw
        // JSON, so a caller can pass one binding, a list of them or something malformed.
        for (std::size_t i = 0; i < onClicks.size(); ++i)
            buttons += std::string(i ? "," : "") + R"({"name": "B)" + std::to_string(i) +
                       R"(", "components": [{"type": "RectTransform"}, {"type": "Button", "onClick": )" + onClicks[i] + "}]}";
        // The test's name keeps two tests from sharing a file; a second load in the same test
        // overwrites the first one's.
        const std::string file = std::string(VORTREL_BINARY_DIR) + "/ui_bindings_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before loadFile opens it.
        std::ofstream(file) << R"({"objects": [
            {"name": "GamePlayController", "components": [{"type": "UiProbe"}, {"type": "OtherProbe"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + buttons + "]}]}";
        return SceneLoader::loadFile(world, file);
    }
    // The lookups here and in probe() are dereferenced unchecked, so call them only after a load
    // that succeeded.
    Button& buttonAt(int i) { return *world.findPath("/Canvas/B" + std::to_string(i))->getComponent<Button>(); }
    UiProbe& probe() { return *world.find("GamePlayController")->getComponent<UiProbe>(); }

    // Must stay above ui, whose initializer uses it: members are initialized in the order of
    // declaration.
    World world;
    UiSystem& ui = world.service<UiSystem>();
};

// B0 holds a single binding and B1 a list, so both forms are read. "Plain" appears twice in the
// list: with "component" it reaches OtherProbe, without it UiProbe. The integer 1 given to
// "Volume" is accepted and recorded as 1.000000.
TEST_F(SceneBindings, argumentsAndComponentChoiceComeFromTheFile) {
    ASSERT_TRUE(load({
        R"({"target": "/GamePlayController", "method": "Level", "arg": 2})",
        R"([{"target": "/GamePlayController", "method": "Plain", "component": "OtherProbe"},
            {"target": "/GamePlayController", "method": "Plain"},
            {"target": "/GamePlayController", "method": "Volume", "arg": 1},
            {"target": "/GamePlayController", "method": "Clicked", "arg": "menu"}])",
    }));
    ui.press(buttonAt(0));
    ui.press(buttonAt(1));
    EXPECT_EQ(probe().calls, (Calls{"level 2", "plain", "volume 1.000000", "click menu"}));
    EXPECT_EQ(world.find("GamePlayController")->getComponent<OtherProbe>()->calls, Calls{"other plain"});
}

TEST_F(SceneBindings, aBrokenBindingFailsTheLoadWithALineThatSaysWhy) {
    struct Case {
        const char* binding;
        const char* message;
    };
    const Case cases[] = {
        {R"({"target": "/Nope", "method": "Plain"})", "resolves to nothing"},
        {R"({"target": "/GamePlayController", "method": "Missing"})", "declares method \"Missing\""},
        {R"({"target": "/GamePlayController", "method": "Clicked", "component": "OtherProbe"})", "declares method"},
        {R"({"target": "/GamePlayController", "method": "Plain", "component": "NoSuchType"})", "unknown component type"},
        {R"({"target": "/GamePlayController", "method": "Level", "arg": "two"})", "takes an integer"},
        {R"({"target": "/GamePlayController", "method": "Level", "arg": 2.5})", "expected an integer"},
        {R"({"target": "/GamePlayController", "method": "Plain", "arg": 1})", "takes no argument"},
        {R"({"method": "Plain"})", "lacks \"target\""},
        {R"({"target": "/GamePlayController", "method": "Plain", "when": 1})", "unknown binding key"},
        {R"("Plain")", "expected a binding"},
    };
    // The cases share one world, so the last check in the loop also shows that the next case
    // starts without leftovers. The error count is asserted before errors[0] is read.
    for (const Case& c : cases) {
        LogCapture log;
        SceneLoadResult r = load({c.binding});
        SCOPED_TRACE(c.binding);
        EXPECT_FALSE(r);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
        EXPECT_NE(r.errors[0].find("onClick"), std::string::npos) << "the line names the field";
        EXPECT_EQ(world.find("GamePlayController"), nullptr) << "nothing of a failed load stays";
    }
}

TEST(Bindings, instantiateRepointsABindingIntoTheCopy) {
    World world;
    UiSystem& ui = world.service<UiSystem>();
    Object& panel = world.createObject("Panel");
    panel.addComponent<Canvas>();
    auto& own = panel.addComponent<UiProbe>();
    Object& outside = world.createObject("Outside");
    auto& shared = outside.addComponent<UiProbe>();
    Object& b = world.createObject("Close", &panel);
    b.addComponent<RectTransform>();
    auto& close = b.addComponent<Button>();
    // One target is the panel being copied and the other lies outside it. After instantiate, the
    // copy's first binding must lead to the copy's own UiProbe, while the second still leads to
    // the original Outside object.
    close.onClick = {Binding::to(panel, "Plain"), Binding::to(outside, "Clicked", std::string("copy"))};

    Object& copy = world.instantiate(panel);
    ui.press(*copy.children()[0]->getComponent<Button>());
    EXPECT_TRUE(own.calls.empty());
    EXPECT_EQ(copy.getComponent<UiProbe>()->calls, Calls{"plain"});
    EXPECT_EQ(shared.calls, Calls{"click copy"}) << "a target outside the copy is kept";
}

TEST(Bindings, aCallWhoseTargetIsGoneLogsOneLineAndTheRestStillRun) {
    World world;
    UiSystem& ui = world.service<UiSystem>();
    Object& gone = world.createObject("Gone");
    gone.addComponent<UiProbe>();
    Object& kept = world.createObject("Kept");
    auto& probe = kept.addComponent<UiProbe>();
    Object& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    auto& button = canvas.addComponent<Button>();
    // The dead target comes first, so a press that stopped at the first failure would leave the
    // probe without its call.
    button.onClick = {Binding::to(gone, "Plain"), Binding::to(kept, "Plain")};
    world.destroy(gone);
    world.step(0.02);

    // Capturing starts after the step, so the one line counted comes from the press. The press
    // still returns true, because the button itself could be pressed.
    LogCapture log;
    EXPECT_TRUE(ui.press(button));
    EXPECT_EQ(log.count("target is gone"), 1u);
    EXPECT_EQ(probe.calls, Calls{"plain"});
}

}  // namespace
}  // namespace vt::test
