// SDL events into the input state: keys by SDL's names, the mouse and fingers on the one press
// path of the UI, focus loss as the Escape shortcut, and the keys standing in for tilt.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frontend/Options.hpp"
#include "frontend/Session.hpp"
#include "frontend/desktop/InputFeeder.hpp"
#include "game/Game.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/ui/UiSystem.hpp"

namespace frontend::test {

// Counts how often the loaded scene calls Clicked. No test calls it directly, so a rise in clicks
// means that a pointer press or the Escape shortcut went through the input state and the UI.
class ClickCounter : public vt::Behaviour {
    VT_TYPE(ClickCounter)
public:
    void Clicked() { ++clicks; }
    int clicks = 0;
};
void ClickCounter::declare(vt::TypeDecl<ClickCounter>& d) { VT_METHOD(d, Clicked); }
VT_DEFINE_TYPE(ClickCounter)

vt::KeyBindings& defaultControls(vt::World& world) {
    // startControls has to run before the bindings are handed back, because the tests look up
    // actions such as THROTTLE and HANDBRAKE in them by label.
    game::startControls(world);
    return world.service<vt::KeyBindings>();
}

class Feeder : public ::testing::Test {
protected:
    // Types and services are set up before the scene is loaded, and the scene has to hold a
    // ClickCounter. Both asserts are fatal in SetUp, so GoogleTest skips the test body instead of
    // running it with a null counter.
    void SetUp() override {
        (void)ClickCounter::staticType();
        registerAllTypes();
        world.service<vt::Input>();
        world.service<vt::UiSystem>();
        ASSERT_TRUE(vt::SceneLoader::loadFile(world, std::string(FRONTEND_TEST_DATA) + "/feeder_scene.json").ok);
        counter = world.findFirst<ClickCounter>();
        ASSERT_NE(counter, nullptr);
        // Window and drawable have the same size here, one pixel a point, so (640, 360) is the
        // centre of both. The density test sets other sizes itself.
        feeder.setSizes(1280, 720, 1280, 720);
        input.setScreenSize(1280, 720);
    }
    // Runs one frame of a sixtieth of a second. Tests hand their events to the feeder first and
    // read the input state afterwards, since per-frame values such as getKeyDown and
    // navigationPresses change with the next call.
    void frame() {
        feeder.beginEvents();
        feeder.beforeFrame();
        world.step(1.0 / 60);
    }
    // Fills in the keycode, the direction and the repeat flag but no scancode, so the tests
    // identify a key by its keycode alone.
    static SDL_Event key(SDL_Keycode k, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // x and y are window points counted from the top left, as SDL gives them. which tells a real
    // mouse (0 here) from the clicks SDL makes out of touches, which carry SDL_TOUCH_MOUSEID.
    static SDL_Event mouse(int x, int y, bool down, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // x and y are fractions of the window from 0 to 1, counted from the top left, so (0.5, 0.5)
    // hits the same spot as the mouse at (640, 360). The id ties a finger's down and up together.
    static SDL_Event finger(float x, float y, Uint32 type, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        return e;
    }

    // The order of these members matters: input and bindings refer to services of world, and
    // feeder is built from both. World is therefore built first and destroyed last.
    vt::World world;
    vt::Input& input = world.service<vt::Input>();
    vt::KeyBindings& bindings = defaultControls(world);
    InputFeeder feeder{input, bindings};
    ClickCounter* counter = nullptr;
};

TEST_F(Feeder, losing_focus_presses_the_escape_shortcut_once_and_lets_go_the_next_frame) {
    feeder.focusLost();
    frame();
    EXPECT_EQ(counter->clicks, 1);
    // The focus loss holds Escape for exactly this one frame. The UI needs to see it go down to
    // fire the shortcut, and nobody is there to release a real key.
    EXPECT_TRUE(input.getKey("Escape"));
    frame();
    EXPECT_FALSE(input.getKey("Escape"));
    frame();
    EXPECT_EQ(counter->clicks, 1);
    // Held on the keyboard as well: the focus key letting go does not release it.
    feeder.handle(key(SDLK_ESCAPE, true));
    // Escape now has two holders, the keyboard and the focus loss. The two frames below outlast
    // the focus hold, so what is left is the keyboard's own.
    feeder.focusLost();
    frame();
    frame();
    EXPECT_TRUE(input.getKey("Escape"));
    feeder.handle(key(SDLK_ESCAPE, false));
    frame();
    EXPECT_FALSE(input.getKey("Escape"));
}

// One row of the table below: the key-down event to send and the focus presses it should make in
// that frame. An empty list means the key makes none.
struct NavKey {
    SDL_Keycode key;
    bool repeat;
    std::vector<vt::NavPress> presses;
};

TEST_F(Feeder, arrows_return_and_escape_are_navigation_presses_besides_their_keys) {
    using P = vt::NavPress;
    // The rows with an empty list mark the limits: a repeated Up does not move the focus again,
    // and W and Space make no focus press although both are bound to driving actions.
    const NavKey cases[] = {
        {SDLK_UP, false, {P::Up}},         {SDLK_DOWN, false, {P::Down}},         {SDLK_LEFT, false, {P::Left}},
        {SDLK_RIGHT, false, {P::Right}},   {SDLK_RETURN, false, {P::Submit}},     {SDLK_KP_ENTER, false, {P::Submit}},
        {SDLK_ESCAPE, false, {P::Cancel}}, {SDLK_UP, true, {}},                   {SDLK_w, false, {}},
        {SDLK_SPACE, false, {}},
    };
    // The rows share one feeder, so each key is let go and a further frame run before the next
    // row. A key left down would otherwise carry over into it.
    for (const NavKey& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        feeder.handle(key(c.key, true, c.repeat));
        frame();
        EXPECT_EQ(input.navigationPresses(), c.presses);
        feeder.handle(key(c.key, false));
        frame();
        EXPECT_TRUE(input.navigationPresses().empty()) << "letting go presses nothing";
    }
}

TEST_F(Feeder, losing_focus_and_a_covering_overlay_make_no_navigation_press) {
    feeder.focusLost();
    frame();
    EXPECT_TRUE(input.navigationPresses().empty()) << "focus loss pauses; it must not press back";
    // This frame lets the Escape held by the focus loss go, so the second half starts with no key
    // down.
    frame();
    // Return would make a Submit press, as the table test above shows. With the pointer blocked,
    // as under an overlay, the same key makes none.
    feeder.setPointerBlocked(true);
    feeder.handle(key(SDLK_RETURN, true));
    frame();
    EXPECT_TRUE(input.navigationPresses().empty());
}

TEST_F(Feeder, a_mouse_click_and_a_finger_tap_each_press_the_button_once) {
    // Down and up are handed over in separate frames, so the UI sees the pointer held for one step
    // and released in the next.
    feeder.handle(mouse(640, 360, true));
    frame();
    feeder.handle(mouse(640, 360, false));
    frame();
    EXPECT_EQ(counter->clicks, 1);
    // SDL also reports the tap as a mouse click from the touch device: that copy is ignored.
    feeder.handle(finger(0.5f, 0.5f, SDL_FINGERDOWN));
    feeder.handle(mouse(640, 360, true, SDL_TOUCH_MOUSEID));
    frame();
    // The finger counts as one touch although two events arrived for it.
    EXPECT_EQ(input.touchCount(), 1);
    feeder.handle(finger(0.5f, 0.5f, SDL_FINGERUP));
    feeder.handle(mouse(640, 360, false, SDL_TOUCH_MOUSEID));
    frame();
    frame();
    // One click from the mouse and one from the tap. Had the touch device's mouse copy counted as
    // well, this would be 3.
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_FALSE(input.pointerHeld());
    // A tap away from the button presses nothing.
    feeder.handle(finger(0.05f, 0.05f, SDL_FINGERDOWN, 8));
    frame();
    feeder.handle(finger(0.05f, 0.05f, SDL_FINGERUP, 8));
    frame();
    EXPECT_EQ(counter->clicks, 2);
}

TEST_F(Feeder, pointer_positions_count_from_the_bottom_left_in_drawable_pixels) {
    feeder.setSizes(640, 360, 1280, 720);  // a high-density display: two pixels a point
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 20;
    feeder.handle(move);
    frame();
    // The mouse is scaled first and then flipped: 100 * 2 = 200 across, 20 * 2 = 40 from the top,
    // and 720 - 40 = 680 from the bottom.
    EXPECT_EQ(input.pointerPosition(), (vt::Vec2{200, 680}));
    feeder.handle(finger(0.25f, 0.75f, SDL_FINGERDOWN));
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    // Finger fractions are taken of the drawable directly: 0.25 * 1280 = 320 across, 0.75 * 720 =
    // 540 from the top, and 720 - 540 = 180 from the bottom.
    EXPECT_EQ(input.touches()[0].position, (vt::Vec2{320, 180}));
    EXPECT_EQ(input.touches()[0].phase, vt::Touch::Phase::Began);
}

TEST_F(Feeder, keys_go_in_by_their_sdl_names_and_stand_in_for_tilt_without_a_sensor) {
    feeder.handle(key(SDLK_UP, true));
    feeder.handle(key(SDLK_RSHIFT, true));
    feeder.handle(key(SDLK_c, true));
    frame();
    EXPECT_TRUE(input.getKey("Up"));
    EXPECT_TRUE(input.getKey("Left Shift")) << "either shift is the nitro";
    EXPECT_TRUE(input.getKeyDown("C"));
    EXPECT_GT(input.getAxisRaw("Vertical"), 0.0f);
    // Up drives the Vertical axis but leaves the sideways tilt alone; that follows the left and
    // right keys.
    EXPECT_EQ(input.tilt().x, 0.0f);
    feeder.handle(key(SDLK_c, true, true));  // a key repeat is not a new press
    frame();
    // getKeyDown is true only in the frame a key goes down. C is still held here, so a repeat
    // treated as a press would show up as true.
    EXPECT_FALSE(input.getKeyDown("C"));
    feeder.handle(key(SDLK_RIGHT, true));
    frame();
    EXPECT_EQ(input.tilt().x, 1.0f);
    // Right has to be let go before A goes down. Held together they would pull the tilt both ways
    // and cancel out instead of giving -1.
    feeder.handle(key(SDLK_RIGHT, false));
    feeder.handle(key(SDLK_a, true));
    frame();
    EXPECT_EQ(input.tilt().x, -1.0f);
    // F11 belongs to the window, not the game.
    EXPECT_FALSE(feeder.handle(key(SDLK_F11, true)));
}

// Finds an action's index by its label, since bindKey and bindPad take the index. An unknown label
// marks the test as failed but does not stop it; it goes on with action 0.
int actionNamed(const vt::KeyBindings& b, const std::string& label) {
    for (std::size_t i = 0; i < b.actions().size(); ++i)
        if (b.actions()[i].label == label) return int(i);
    ADD_FAILURE() << "no action " << label;
    return 0;
}

TEST_F(Feeder, a_key_the_player_bound_works_its_action_and_the_key_it_replaced_only_its_other) {
    ASSERT_EQ(bindings.bindKey(actionNamed(bindings, "THROTTLE"), 0, "I"), vt::KeyBindings::kBound);
    feeder.handle(key(SDLK_i, true));
    frame();
    EXPECT_TRUE(input.getKey("Up")) << "I is the throttle";
    EXPECT_GT(input.getAxisRaw("Vertical"), 0.0f);
    EXPECT_TRUE(input.navigationPresses().empty()) << "I is no menu action";
    feeder.handle(key(SDLK_i, false));
    feeder.handle(key(SDLK_UP, true));
    frame();
    EXPECT_FALSE(input.getKey("Up")) << "Up is no longer the throttle";
    EXPECT_EQ(input.navigationPresses(), std::vector<vt::NavPress>{vt::NavPress::Up}) << "it is still MENU UP";
}

TEST_F(Feeder, every_key_sdl_names_goes_in_by_that_name_and_a_layouts_own_key_is_left_out) {
    // The second keys of the default bindings go in as their action's own key.
    const std::map<std::string, std::string> asTheirAction = {{"W", "Up"},    {"S", "Down"},
                                                              {"A", "Left"},  {"D", "Right"},
                                                              {"Right Shift", "Left Shift"}, {"Keypad Enter", "Return"}};
    int fed = 0;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        // For keys without a character, SDL's keycode is the scancode with a flag bit set, which
        // this macro builds. Letters and digits have their character as the keycode instead, so
        // the next two lines replace it.
        SDL_Keycode k = SDL_SCANCODE_TO_KEYCODE(sc);
        if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) k = SDLK_a + (sc - SDL_SCANCODE_A);
        // The range stops at 9 because SDL's scancode for 0 comes after it. The 0 key keeps the
        // macro's form, and SDL names it "0" all the same.
        if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) k = SDLK_1 + (sc - SDL_SCANCODE_1);
        const std::string name = SDL_GetKeyName(k);
        // No name, the window's own key, and "#", which an input line cannot carry.
        if (name.empty() || k == SDLK_F11 || name.find('#') != std::string::npos) continue;
        SCOPED_TRACE(name);
        feeder.handle(key(k, true));
        frame();
        const auto bound = asTheirAction.find(name);
        EXPECT_TRUE(input.getKey(bound == asTheirAction.end() ? name : bound->second));
        // Let go at once, since several keys feed one name: W left down would keep "Up" held when
        // the turn of the Up key comes.
        feeder.handle(key(k, false));
        frame();
        ++fed;
    }
    // Guards the loop itself: if SDL gave names to few keys, the skips above would let the test
    // pass with next to nothing checked.
    EXPECT_GT(fed, 200);
    feeder.handle(key(0xE4, true));  // "Ä" on a German keyboard
    frame();
    // Asks for any key at all, because the point is that nothing goes in, not even under some
    // other name.
    EXPECT_FALSE(input.anyKeyDown());
}

}  // namespace frontend::test

namespace frontend::test {

// A pad through SDL's virtual joystick: no hardware or display needed.
TEST(GamePad, a_pad_plugged_in_while_playing_steers_drives_and_presses_and_unplugging_lets_go) {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        // The enclosing block ends before SDL_Quit, so the feeder and the world are destroyed
        // while SDL is still running.
        vt::World world;
        vt::Input& input = world.service<vt::Input>();
        InputFeeder feeder(input, defaultControls(world));
        // One frame with real SDL events: the queue is drained into the feeder, then the world
        // steps. Values set on the virtual pad turn into events only when SDL updates its
        // joysticks, which polling does.
        auto pump = [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) feeder.handle(e);
            feeder.beforeFrame();
            world.step(1.0 / 60);
        };
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        // The test opens the pad for itself, as the calls that set virtual axes and buttons need
        // an open joystick. The feeder finds the pad on its own through the events in the first
        // pump.
        SDL_Joystick* stick = SDL_JoystickOpen(index);
        ASSERT_NE(stick, nullptr);
        pump();
        ASSERT_EQ(feeder.controllers(), 1);

        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
        pump();
        pump();
        EXPECT_NEAR(input.getAxisRaw("Horizontal"), -1.0f, 1e-3f);
        EXPECT_NEAR(input.getAxisRaw("Vertical"), 1.0f, 1e-3f);
        EXPECT_TRUE(input.getKey("Space")) << "B is the handbrake";
        EXPECT_TRUE(input.getKey("Left Shift")) << "the right shoulder is the nitro";
        EXPECT_LT(input.tilt().x, -0.99f) << "the stick stands in for tilting";

        // Pad navigation: one press when a button or the stick goes over, none while held.
        using P = vt::NavPress;
        // navigationPresses covers a single frame, so the presses of several frames are gathered
        // here. That way a second press made while a button is held cannot go unnoticed.
        std::vector<vt::NavPress> seen;
        auto pumpSeen = [&] {
            pump();
            seen.insert(seen.end(), input.navigationPresses().begin(), input.navigationPresses().end());
        };
        // The stick and B are let go first: B is among the buttons tried below, and it makes a
        // press only when it goes down anew.
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 0);
        pumpSeen();
        seen.clear();
        const std::pair<SDL_GameControllerButton, P> buttons[] = {
            {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, P::Right}, {SDL_CONTROLLER_BUTTON_DPAD_UP, P::Up},
            {SDL_CONTROLLER_BUTTON_A, P::Submit}, {SDL_CONTROLLER_BUTTON_B, P::Cancel}};
        // Three frames held and two released have to add up to exactly one press.
        for (auto [b, p] : buttons) {
            SDL_JoystickSetVirtualButton(stick, b, 1);
            pumpSeen();
            pumpSeen();
            pumpSeen();
            SDL_JoystickSetVirtualButton(stick, b, 0);
            pumpSeen();
            pumpSeen();
            EXPECT_EQ(seen, std::vector<P>{p}) << int(b);
            seen.clear();
        }
        for (int push = 0; push < 2; ++push) {
            // SDL's vertical stick axis grows downwards, so the positive end is Down. The return
            // to 0 at the end of each round is what allows the second push to count.
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
            pumpSeen();
            pumpSeen();
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 16000);  // eased back, still over
            pumpSeen();
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
            pumpSeen();
        }
        EXPECT_EQ(seen, (std::vector<P>{P::Down, P::Down})) << "the stick down twice";

        // Start presses Escape, as the pause button's shortcut expects.
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
        pump();
        // Read after a single pump, because getKeyDown would be false again in the next frame.
        EXPECT_TRUE(input.getKeyDown("Escape"));

        // The trigger, the right shoulder and Start are still pressed here. No release events were
        // set for them, so Vertical, Left Shift and Escape can go off below only because the pad
        // is gone.
        SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(index);
        pump();
        pump();
        EXPECT_EQ(feeder.controllers(), 0);
        EXPECT_EQ(input.getAxisRaw("Horizontal"), 0.0f) << "unplugged: the car does not steer on";
        EXPECT_EQ(input.getAxisRaw("Vertical"), 0.0f);
        EXPECT_FALSE(input.getKey("Space"));
        EXPECT_FALSE(input.getKey("Left Shift"));
        EXPECT_FALSE(input.getKey("Escape"));
    }
    SDL_Quit();
}

// The shoulder and stick buttons the default bindings leave free reach the bindings too.
TEST(GamePad, a_pads_free_buttons_can_be_bound_and_are_offered_to_the_controls_screen) {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        vt::World world;
        vt::Input& input = world.service<vt::Input>();
        vt::KeyBindings& bindings = defaultControls(world);
        InputFeeder feeder(input, bindings);
        auto pump = [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) feeder.handle(e);
            feeder.beforeFrame();
            world.step(1.0 / 60);
        };
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* stick = SDL_JoystickOpen(index);
        ASSERT_NE(stick, nullptr);
        pump();
        // The pad binding uses PadButton's own values, not SDL's, while the presses below go in as
        // SDL buttons. The feeder's translation between the two is therefore tested along with the
        // binding.
        ASSERT_EQ(bindings.bindPad(actionNamed(bindings, "HANDBRAKE"), 0, int(PadButton::LeftShoulder)),
                  vt::KeyBindings::kBound);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
        pump();
        EXPECT_TRUE(input.getKey("Space")) << "LB is the handbrake now";
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0);
        pump();
        EXPECT_FALSE(input.getKey("Space"));

        // While the bindings wait, a newly pressed button is kept for takeOfferedPad, so that the
        // controls screen can bind it.
        bindings.setWaiting(true);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_RIGHTSTICK, 1);
        pump();
        EXPECT_EQ(bindings.takeOfferedPad(), int(PadButton::RightStick));
        bindings.setWaiting(false);
        SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(index);
        // Lets the feeder see the pad's removal while the world and SDL still exist.
        pump();
    }
    SDL_Quit();
}

}  // namespace frontend::test
