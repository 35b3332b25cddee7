#pragma once
// The main menu scene as the content tests reach it: opened and past its splash, and the time
// its loading indicator takes, read from the indicator the scene ships.
#include <cmath>

#include "ContentSupport.hpp"
#include "game/flow/LoadingSpin.hpp"
#include "game/flow/StartGame.hpp"
#include "platform/core/Transform.hpp"

namespace content::test {

inline constexpr const char* kMenuScene = "MainMenuVortrel";

// Loads the menu and waits out the splash that holds the main panel back.
inline bool openMenu(vt::World& world) {
    if (!loadScene(world, kMenuScene)) return false;
    runSeconds(world, game::StartGame::kSplashSeconds + 0.1);
    return true;
}

// Seconds from switching the indicator on to its load: one step per interval until it reaches
// x = 0, then the step that loads.
inline double loadingSeconds(vt::World& world) {
    vt::Object* o = world.findPath("/Canvas/LoadingSpin");
    auto* spin = o ? o->getComponent<game::LoadingSpin>() : nullptr;
    if (!spin || spin->speed <= 0) return -1;
    const float x = o->transform().localPosition().x;
    const int moves = x >= 0 ? 0 : int(std::ceil(-x / spin->speed));
    return (moves + 1) * double(spin->interval);
}

}  // namespace content::test
