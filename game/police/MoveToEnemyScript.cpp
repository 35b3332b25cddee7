/*
 * Defines the type with an empty declaration, having no fields to register.
 */
#include "game/police/MoveToEnemyScript.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game {

void MoveToEnemyScript::declare(vt::TypeDecl<MoveToEnemyScript>&) {}
VT_DEFINE_TYPE(MoveToEnemyScript)

}  // namespace game
