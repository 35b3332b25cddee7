/*
 * Keeps one of three quality presets in the settings, with the matching tick shown. The button
 * methods and start all go through choose, so the stored text and the ticks change together.
 */
#include "game/menus/RamSelectionSetting.hpp"

#include "game/menus/detail/MenuKit.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

using namespace menukit;

void RamSelectionSetting::declare(vt::TypeDecl<RamSelectionSetting>& d) {
    VT_FIELD(d, RamSelectionPanel);
    VT_FIELD(d, Tick1GB);
    VT_FIELD(d, Tick2GB);
    VT_FIELD(d, Tick3GB);
    VT_METHOD(d, Control1GB);
    VT_METHOD(d, Control2GB);
    VT_METHOD(d, Control3GB);
    VT_METHOD(d, Ok);
}
VT_DEFINE_TYPE(RamSelectionSetting)

void RamSelectionSetting::start() {
    // A first run here is the cheapest preset, unlike the gameplay controller's default.
    const std::string stored = world().service<vt::Settings>().get(keys::QualitySetting, keys::QualitySettingMenuDefault);
    // The stored preset is replayed as if its button had been pressed, so it is also written back.
    // Text other than "Fastest" or "Fast" ends up stored as "Simple".
    if (stored == "Fastest") Control1GB();
    else if (stored == "Fast") Control2GB();
    else Control3GB();
}

void RamSelectionSetting::choose(std::string_view preset, int tick) {
    world().service<vt::Settings>().set(keys::QualitySetting, preset);
    setActive(Tick1GB, tick == 1);
    setActive(Tick2GB, tick == 2);
    setActive(Tick3GB, tick == 3);
}

void RamSelectionSetting::Control1GB() { choose("Fastest", 1); }
void RamSelectionSetting::Control2GB() { choose("Fast", 2); }
void RamSelectionSetting::Control3GB() { choose("Simple", 3); }

void RamSelectionSetting::Ok() {
    // The preset was already stored when it was picked; this only records that the panel was
    // confirmed, then hides it.
    world().service<vt::Settings>().set(keys::RamSelectionPanel, 1);
    object().setActive(false);
}

}  // namespace game
