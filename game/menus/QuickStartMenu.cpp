/*
 * Lets the player step through levels and vehicles and starts the game with the pair shown. The
 * indices level and vehicle are the shared state: start loads them from the settings, the Next and
 * Previous methods move them, and refresh redraws everything from them. Nothing is stored while
 * browsing; only Play writes the choice, and only for an open level.
 */
#include "game/menus/QuickStartMenu.hpp"

#include <algorithm>

#include "game/services/PlayerPrefStrings.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void QuickStartMenu::declare(vt::TypeDecl<QuickStartMenu>& d) {
    VT_FIELD(d, levelNames);
    VT_FIELD(d, vehicleNames);
    VT_FIELD(d, levelText);
    VT_FIELD(d, vehicleText);
    VT_FIELD(d, lockedMark);
    VT_FIELD(d, playButton);
    VT_FIELD(d, vehicleModels);
    VT_FIELD(d, loading);
    VT_FIELD(d, clickSound);
    VT_FIELD(d, turnSpeed);
    VT_METHOD(d, NextLevel);
    VT_METHOD(d, PreviousLevel);
    VT_METHOD(d, NextVehicle);
    VT_METHOD(d, PreviousVehicle);
    VT_METHOD(d, Play);
    VT_METHOD(d, TenLevels);
}
VT_DEFINE_TYPE(QuickStartMenu)

int QuickStartMenu::stored(const vt::StoredKey<std::int32_t>& key, int count) const {
    const int v = world().service<vt::Settings>().get(key);
    // Must come before the clamp: with no entries the upper bound would be -1, below the lower
    // bound, which std::clamp does not allow.
    if (count <= 0) return 0;
    if (v >= 0 && v < count) return v;
    // With 5 entries a stored 7 becomes 4 and a stored -2 becomes 0. The setting itself is not
    // rewritten here.
    const int clamped = std::clamp(v, 0, count - 1);
    vt::Log::warning("stored \"" + std::string(key.name) + "\" " + std::to_string(v) + " is outside 0 to " +
                     std::to_string(count - 1) + ", showing " + std::to_string(clamped));
    return clamped;
}

void QuickStartMenu::start() {
    level = stored(keys::SelectedTask, int(levelNames.size()));
    vehicle = stored(keys::SelectedBus, int(vehicleNames.size()));
    refresh();
}

void QuickStartMenu::update() {
    // The models are a separate list from the names and may be shorter, so the index is checked
    // again. Scaling by the frame time keeps the speed independent of the frame rate: 25 degrees a
    // second over 0.02 s turns the model 0.5 degrees.
    if (vehicle >= 0 && std::size_t(vehicle) < vehicleModels.size())
        if (vt::Object* m = vehicleModels[std::size_t(vehicle)].get())
            m->transform().rotate(vt::Vec3::up(), turnSpeed * time().deltaTime(), vt::Space::World);
}

bool QuickStartMenu::levelOpen() const {
    // The limit is itself open: a stored 2 opens indices 0, 1 and 2.
    return level <= world().service<vt::Settings>().get(keys::lockFrom);
}

void QuickStartMenu::refresh() {
    const int levels = int(levelNames.size());
    if (levelText) {
        // Indices count from 0 but the text counts from 1, so level 0 of 5 reads "LEVEL 1 / 5". An
        // empty list reads "LEVEL 1 / 1" with no name line.
        std::string name = levels > 0 ? levelNames[std::size_t(level)] : std::string();
        levelText->setText("LEVEL " + std::to_string(level + 1) + " / " +
                           std::to_string(std::max(levels, 1)) +
                           (name.empty() ? std::string() : "\n" + name));
    }
    // No range check is needed while vehicle is set only through stored and step, which both keep
    // it inside vehicleNames.
    if (vehicleText && !vehicleNames.empty()) vehicleText->setText(vehicleNames[std::size_t(vehicle)]);
    const bool open = levelOpen();
    if (lockedMark) lockedMark->setActive(!open);
    if (playButton) playButton->interactable = open;
    for (std::size_t i = 0; i < vehicleModels.size(); ++i)
        if (vt::Object* m = vehicleModels[i].get()) m->setActive(int(i) == vehicle);
}

void QuickStartMenu::click() {
    if (vt::Object* o = clickSound.get()) sendMessage(*o, "ButtonClick");
}

namespace {
// Wraps at both ends. In C++ the remainder of a negative number is negative, hence the added
// count: from 0 back by 1 with 5 entries, -1 % 5 is -1, plus 5 is 4. Forward from 4, 5 % 5 is 0.
int step(int value, int by, int count) { return count > 0 ? ((value + by) % count + count) % count : 0; }
}  // namespace

void QuickStartMenu::NextLevel() {
    click();
    level = step(level, 1, int(levelNames.size()));
    refresh();
}

void QuickStartMenu::PreviousLevel() {
    click();
    level = step(level, -1, int(levelNames.size()));
    refresh();
}

void QuickStartMenu::NextVehicle() {
    click();
    vehicle = step(vehicle, 1, int(vehicleNames.size()));
    refresh();
}

void QuickStartMenu::PreviousVehicle() {
    click();
    vehicle = step(vehicle, -1, int(vehicleNames.size()));
    refresh();
}

void QuickStartMenu::Play() {
    // Tested here as well as on the button, because playButton may be unset and Play can be called
    // by other means.
    if (!levelOpen()) {
        vt::Log::info("level " + std::to_string(level) + " is still locked");
        return;
    }
    click();
    auto& settings = world().service<vt::Settings>();
    // The choice is written before the scene load is requested, so it is in place for the scene
    // that follows.
    settings.set(keys::SelectedTask, level);
    settings.set(keys::SelectedBus, vehicle);
    settings.set(PlayerPrefStrings::restartKey(), 0);
    if (vt::Object* o = loading.get()) o->setActive(true);
    world().service<vt::SceneManager>().loadScene("GamePlayVortrel");
}

void QuickStartMenu::TenLevels() {
    click();
    world().service<vt::SceneManager>().loadScene("startMenu");
}

}  // namespace game
