/*
 * Registers ClickCounter and its ButtonClick method with the platform's type system.
 */
#include "MenuRig.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game::test {

void ClickCounter::declare(vt::TypeDecl<ClickCounter>& d) { VT_METHOD(d, ButtonClick); }
VT_DEFINE_TYPE(ClickCounter)

}  // namespace game::test
