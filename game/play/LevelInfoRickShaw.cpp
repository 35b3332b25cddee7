/*
 * Declares the start point and time limit as fields of the level record's type.
 */
#include "game/play/LevelInfoRickShaw.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game {

void LevelInfoRickShaw::declare(vt::TypeDecl<LevelInfoRickShaw>& d) {
    VT_FIELD(d, RickShawPosition, true);
    VT_FIELD(d, LevelTime);
}
VT_DEFINE_TYPE(LevelInfoRickShaw)

}  // namespace game
