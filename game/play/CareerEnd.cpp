/*
 * Each time the object is enabled, works out afresh from the level controller and the stored mode
 * whether the career is over, and shows or hides the notice to match.
 */
#include "game/play/CareerEnd.hpp"

#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

void CareerEnd::declare(vt::TypeDecl<CareerEnd>& d) {
    VT_FIELD(d, notice, true);
    VT_FIELD(d, controller, true);
}
VT_DEFINE_TYPE(CareerEnd)

bool CareerEnd::careerDone() const {
    if (!controller || controller->TLevels.empty()) return false;
    // Free mode plays the last level too; only the career ends there.
    if (world().service<vt::Settings>().get(keys::Mode) != "Carrer") return false;
    // LevelNo counts from 0: with ten levels only 9 matches.
    return controller->LevelNo == int(controller->TLevels.size()) - 1;
}

void CareerEnd::onEnable() {
    if (notice) notice->setActive(careerDone());
}

}  // namespace game
