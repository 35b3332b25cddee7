/*
 * Registers both helper behaviours with the type system; Mover's step is a declared field.
 */
#include "PhysicsFixture.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt::test {

void HookLog::declare(TypeDecl<HookLog>&) {}
VT_DEFINE_TYPE(HookLog)

void Mover::declare(TypeDecl<Mover>& d) { VT_FIELD(d, step); }
VT_DEFINE_TYPE(Mover)

}  // namespace vt::test
