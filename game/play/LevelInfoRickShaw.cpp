#include "game/play/LevelInfoRickShaw.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game {

void LevelInfoRickShaw::declare(vt::TypeDecl<LevelInfoRickShaw>& d) {
    d.field("RickShawPosition", &LevelInfoRickShaw::RickShawPosition, true);
    d.field("LevelTime", &LevelInfoRickShaw::LevelTime);
}
VT_DEFINE_TYPE(LevelInfoRickShaw)

}  // namespace game
