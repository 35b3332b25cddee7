/*
 * Carries the stored unlock flags to the level buttons in three steps: awake reads them from
 * Settings into the level fields, start copies those into levelLocks, and lockUnlock opens or
 * disables the button of each entry. The flags, the stored keys and the buttons are matched by
 * index alone, with index 0 for level two and index 8 for level ten. A chosen level leaves this
 * scene through the static PlayerPositionManager::currentLevel.
 */
#include "game/play/LevelLockManager.hpp"

#include <string>

#include "game/play/PlayerPositionManager.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Scrollbar.hpp"

namespace game {

void LevelLockManager::declare(vt::TypeDecl<LevelLockManager>& d) {
    VT_FIELD(d, viewSlider);
    VT_FIELD(d, slideValue);
    VT_FIELD(d, levelTwo);
    VT_FIELD(d, levelThere);
    VT_FIELD(d, levelFour);
    VT_FIELD(d, levelFive);
    VT_FIELD(d, levelSix);
    VT_FIELD(d, levelSeven);
    VT_FIELD(d, levelEight);
    VT_FIELD(d, levelNine);
    VT_FIELD(d, levelTen);
    VT_FIELD(d, buttons);
    VT_METHOD(d, startLevel);
    VT_METHOD(d, backToMain);
    VT_METHOD(d, moveLeft);
    VT_METHOD(d, moveRight);
}
VT_DEFINE_TYPE(LevelLockManager)

std::vector<int*> LevelLockManager::flags() {
    // This order must match keys::tenLevelUnlocks and the buttons list. The pointers lead into
    // this object, so they must not outlive it.
    return {&levelTwo, &levelThere, &levelFour, &levelFive, &levelSix, &levelSeven, &levelEight, &levelNine, &levelTen};
}

void LevelLockManager::awake() {
    auto& settings = world().service<vt::Settings>();
    const auto fields = flags();
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = settings.get(keys::tenLevelUnlocks[i]);
}

void LevelLockManager::start() {
    const auto fields = flags();
    levelLocks.assign(fields.size(), 0);
    for (std::size_t i = 0; i < fields.size(); ++i) levelLocks[i] = *fields[i];
    lockUnlock();
}

void LevelLockManager::lockUnlock() {
    if (buttons.size() < levelLocks.size())
        vt::Log::error("LevelLockManager on " + object().path() + ": " + std::to_string(buttons.size()) +
                       " buttons for " + std::to_string(levelLocks.size()) + " levels; the missing ones stay as they are");
    for (std::size_t i = 0; i < levelLocks.size() && i < buttons.size(); ++i) {
        vt::Object* button = buttons[i].get();
        if (!button) continue;
        // An unlocked button loses its first child, whatever that is, so the order of children in
        // the scene matters. A locked one stays in place and is only made non-interactable.
        if (levelLocks[i] != 0) {
            if (!button->children().empty()) world().destroy(*button->children().front());
        } else if (auto* b = button->getComponent<vt::Button>()) {
            b->interactable = false;
        }
    }
}

void LevelLockManager::startLevel(int levelNumber) {
    // The number is 0-based, so level two is 1. It is set before the load is asked for, so that
    // the next scene finds it.
    PlayerPositionManager::currentLevel = levelNumber;
    world().service<vt::SceneManager>().loadScene("loading");
}

// This screen is "startMenu" itself: reloading it would go nowhere, so back leaves for the main menu.
void LevelLockManager::backToMain() { world().service<vt::SceneManager>().loadScene("MainMenuVortrel"); }

// Left raises the scrollbar value and right lowers it by the same slideValue.
void LevelLockManager::moveLeft() {
    if (viewSlider) viewSlider->setValue(viewSlider->value() + slideValue);
}

void LevelLockManager::moveRight() {
    if (viewSlider) viewSlider->setValue(viewSlider->value() - slideValue);
}

}  // namespace game
