/*
 * Defines the type with an empty declaration, having no fields to register.
 */
#include "game/police/CrimeScene.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game {

void CrimeScene::declare(vt::TypeDecl<CrimeScene>&) {}
VT_DEFINE_TYPE(CrimeScene)

}  // namespace game
