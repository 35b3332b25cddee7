/*
 * Move only sets a flag; from then on each update steps the object forward by the frame time's
 * share of its speed.
 */
#include "game/cameras/MoveScript.hpp"

#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void MoveScript::declare(vt::TypeDecl<MoveScript>& d) { VT_METHOD(d, Move); }
VT_DEFINE_TYPE(MoveScript)

void MoveScript::Move() { IsMove = true; }

void MoveScript::update() {
    if (IsMove) transform().translate(vt::Vec3::forward() * (kUnitsPerSecond * time().deltaTime()));
}

}  // namespace game
