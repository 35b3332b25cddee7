// The driving screen's own buttons, pressed where a player's finger lands on them: the control
// switch swaps the on-screen steering and remembers it, the camera button changes the view, the
// pause button stops the game, and the pedals, arrows and nitro drive the car while held.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ContentSupport.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/input/Input.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/vehicle/VehicleCamera.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

// The button's path, also used with "/Icon" added to find the picture that shown() reads.
constexpr const char* kSwitch = "/Canvas/HUD/ControlSwitch";

// What the driving controls show: the arrow buttons, the steering wheel, and the switch's icon.
struct Shown {
    bool arrows = false;
    bool wheel = false;
    std::string icon;
    bool operator==(const Shown&) const = default;
};

// Lets a failed comparison print the three values in readable form.
[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "{arrows " << s.arrows << ", wheel " << s.wheel << ", icon \"" << s.icon << "\"}";
}

// The icon names the control the next press brings, not the one on screen.
const Shown kArrows{true, false, "steering_wheel"};  // a press brings the wheel up
const Shown kWheel{false, true, "arrows"};
// The icon matches kArrows because a press on tilt also leads to the wheel; only the missing
// arrows tell the two apart.
const Shown kTiltOnly{false, false, "steering_wheel"};

// Each test calls open() first: session is null until then, and world() and settings() dereference
// it. Pointers and references taken from one session end with it when open() runs again.
class HudButtons : public ::testing::Test {
protected:
    // Level 0 with the starter car; `control` is the stored choice, nullptr for a fresh save.
    void open(const char* control) {
        session = makeSession();
        // Written before the load so the scene starts from this choice. With nullptr the key is
        // left untouched.
        if (control) settings().set(keys::ControlType, control);
        // A failed assertion here leaves only open(), and the calling test carries on.
        ASSERT_TRUE(loadScene(world(), "GamePlayVortrel"));
        world().step(kFrame);
    }
    vt::World& world() { return session->world(); }
    vt::Settings& settings() { return world().service<vt::Settings>(); }
    bool active(const std::string& path) {
        vt::Object* o = world().findPath(path);
        // A missing object is a failure of its own, so a wrong path can't pass where a test
        // expects false.
        if (!o) ADD_FAILURE() << "no object " << path;
        return o && o->activeInHierarchy();
    }
    Shown shown() {
        vt::Object* icon = world().findPath(std::string(kSwitch) + "/Icon");
        return {active("/RCC_Canves/Left") && active("/RCC_Canves/Right"), active("/RCC_Canves/SteeringWheel"),
                icon && icon->getComponent<vt::Image>() ? icon->getComponent<vt::Image>()->sprite : "<none>"};
    }
    // Where a finger lands on the button: its centre, which must reach this very button.
    vt::Vec2 reach(const std::string& path) {
        vt::Object* o = world().findPath(path);
        if (!o || !o->getComponent<vt::Button>()) {
            ADD_FAILURE() << "no button " << path;
            return {};
        }
        auto& ui = world().service<vt::UiSystem>();
        const auto elements = ui.elements();
        for (const auto& e : elements) {
            if (e.object != o) continue;
            // A button at x 100 with width 80 is touched at x 140.
            const vt::Vec2 centre{e.screenRect.x + e.screenRect.width / 2, e.screenRect.y + e.screenRect.height / 2};
            // Something else on top at that point makes this fail, but the centre is still
            // returned and the test goes on.
            EXPECT_EQ(ui.selectableAt(centre), o->getComponent<vt::Button>()) << path << " is covered";
            return centre;
        }
        ADD_FAILURE() << path << " is not drawn";
        return {};
    }
    void tap(const std::string& path) {
        // Called for its checks alone: the press below goes straight to the button and not through
        // a touch, so by itself it would not notice a covered button.
        reach(path);
        vt::Object* o = world().findPath(path);
        ASSERT_TRUE(o && o->getComponent<vt::Button>()) << "no button " << path;
        ASSERT_TRUE(world().service<vt::UiSystem>().press(*o->getComponent<vt::Button>())) << path;
        world().step(kFrame);
        world().step(kFrame);
    }
    // One finger on each of the pads for that long, then lifted.
    void hold(const std::vector<const char*>& pads, double seconds) {
        // Every pad is located before any finger goes down, and each finger lifts at the point
        // where it landed. Ids start at 1 and are the same in both lists, which ties each lift to
        // its touch.
        std::vector<vt::Touch> down, up;
        for (std::size_t i = 0; i < pads.size(); ++i) {
            const vt::Vec2 at = reach(std::string("/RCC_Canves/") + pads[i]);
            down.push_back({int(i) + 1, at, vt::Touch::Phase::Began});
            up.push_back({int(i) + 1, at, vt::Touch::Phase::Ended});
        }
        auto& input = world().service<vt::Input>();
        input.setTouches(down);
        runSeconds(world(), seconds);
        input.setTouches(up);
        // The lift is only set on the input above; this frame lets the game see it before the
        // caller reads anything.
        world().step(kFrame);
    }
    // The fallback tells a key that was never stored from one holding text.
    std::string stored() { return std::string(settings().get(keys::ControlType, "<absent>")); }
    std::unique_ptr<TestSession> session;
};

TEST_F(HudButtons, theControlSwitchSwapsTheOnScreenSteeringAndStoresTheChoice) {
    struct Case {
        const char* stored;  // nullptr: a fresh save
        Shown first, afterOne;
        const char* storedAfterOne;
        Shown afterTwo;
        const char* storedAfterTwo;
    };
    // From the wheel a press leads to the arrows, from anything else to the wheel. So "Gyro" goes
    // to "Steer" and then "Dpad", and two presses don't bring tilt back; "Wheel" likewise comes
    // back as "Steer".
    const Case cases[] = {
        {nullptr, kArrows, kWheel, "Steer", kArrows, "Dpad"},
        {"Dpad", kArrows, kWheel, "Steer", kArrows, "Dpad"},
        {"Steer", kWheel, kArrows, "Dpad", kWheel, "Steer"},
        {"Wheel", kWheel, kArrows, "Dpad", kWheel, "Steer"},  // any other text means the wheel
        {"Gyro", kTiltOnly, kWheel, "Steer", kArrows, "Dpad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(fresh save)");
        open(c.stored);
        EXPECT_EQ(shown(), c.first);
        runSeconds(world(), 2.0);  // the countdown's wait changes nothing of it
        EXPECT_EQ(shown(), c.first);
        tap(kSwitch);
        EXPECT_EQ(shown(), c.afterOne);
        EXPECT_EQ(stored(), c.storedAfterOne);
        tap(kSwitch);
        EXPECT_EQ(shown(), c.afterTwo);
        EXPECT_EQ(stored(), c.storedAfterTwo);
    }
}

TEST_F(HudButtons, theNextLevelStartsWithTheControlsTheSwitchLeft) {
    open(nullptr);
    tap(kSwitch);
    ASSERT_EQ(shown(), kWheel);
    // Loads again in the same session, since open() would make a new one and the stored choice has
    // to carry over.
    ASSERT_TRUE(loadScene(world(), "GamePlayVortrel"));
    world().step(kFrame);
    EXPECT_EQ(shown(), kWheel);
}

TEST_F(HudButtons, theSwitchFollowsAChoiceMadeOnThePausePanel) {
    open(nullptr);
    tap("/Canvas/HUD/PauseButton");
    ASSERT_TRUE(active("/Canvas/PausePanel"));
    tap("/Canvas/PausePanel/Window/Controls/Wheel");
    // Picking a control also closes the panel, with no press on Resume.
    EXPECT_FALSE(active("/Canvas/PausePanel"));
    EXPECT_EQ(shown(), kWheel);
    tap(kSwitch);  // and its next press starts from there
    EXPECT_EQ(shown(), kArrows);
    EXPECT_EQ(stored(), "Dpad");
}

TEST_F(HudButtons, theCameraButtonChangesTheViewAndThePauseButtonStopsTheGame) {
    open(nullptr);
    runSeconds(world(), 12.0);  // past the intro cut-scene, driving
    auto* cam = world().findFirst<vt::VehicleCamera>();
    ASSERT_NE(cam, nullptr);
    const int before = cam->view;
    tap("/Canvas/HUD/CameraButton");
    EXPECT_NE(cam->view, before);
    tap("/Canvas/HUD/PauseButton");
    EXPECT_TRUE(active("/Canvas/PausePanel"));
    // A bound and not an exact zero, so a tiny time scale also counts as stopped.
    EXPECT_LT(world().time().timeScale, 0.01f);
    tap("/Canvas/PausePanel/Window/Resume");
    EXPECT_FALSE(active("/Canvas/PausePanel"));
    EXPECT_EQ(world().time().timeScale, 1.0f);
}

TEST_F(HudButtons, thePedalsArrowsAndNitroDriveTheCarUnderAFinger) {
    open(nullptr);
    auto* gp = world().findFirst<game::TruckGamePlay>();
    ASSERT_NE(gp, nullptr);
    // At most 1200 frames, 20 seconds at 60 a second; the assertion below tells a start from a
    // timeout.
    for (int i = 0; i < 60 * 20 && !gp->gameStart; ++i) world().step(kFrame);
    ASSERT_TRUE(gp->gameStart);
    vt::Object* car = world().findWithTag("Player");
    ASSERT_NE(car, nullptr);
    auto* vc = car->getComponent<vt::VehicleController>();
    ASSERT_NE(vc, nullptr);
    // Heading in degrees from -180 to 180: 0 faces +z, 90 faces +x, so a right turn raises it.
    auto yaw = [&] {
        const vt::Vec3 f = car->transform().forward();
        return std::atan2(f.x, f.z) * vt::kRad2Deg;
    };
    hold({"Gas"}, 2.0);
    const float rolling = vc->speed;
    EXPECT_GT(rolling, 20.0f) << "km/h after two seconds on the gas";
    for (auto [pad, sign] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
        const float before = yaw();
        // The gas stays down because a car needs to roll for its steering to turn it.
        hold({"Gas", pad}, 0.8);
        // Takes the short way round: from 175 to -175 the plain difference is -350, which becomes
        // 10, a right turn. For Left the sign flips a negative turn, so both pads share one check.
        const float turned = std::remainder(yaw() - before, 360.0f);
        EXPECT_GT(sign * turned, 5.0f) << pad << " turned the car the other way or not at all";
    }
    auto* gauge = world().findPath("/RCC_Canves/NitroBar/Gauge")->getComponent<vt::Image>();
    ASSERT_NE(gauge, nullptr);
    const float full = gauge->fillAmount();
    hold({"Gas", "Nitro"}, 1.0);
    EXPECT_LT(gauge->fillAmount(), full - 0.05f) << "the nitro gauge did not go down";
    // Read after the nitro run, so the brake is measured from the speed it really starts at: from
    // 60 km/h it must get below 45.
    const float fast = vc->speed;
    hold({"Brake"}, 1.5);
    EXPECT_LT(vc->speed, fast - 15.0f) << "the brake did not slow the car";
}

}  // namespace
}  // namespace content::test
