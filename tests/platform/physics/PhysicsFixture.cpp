#include "PhysicsFixture.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt::test {

void HookLog::declare(TypeDecl<HookLog>&) {}
VT_DEFINE_TYPE(HookLog)

void Mover::declare(TypeDecl<Mover>& d) { d.field("step", &Mover::step); }
VT_DEFINE_TYPE(Mover)

}  // namespace vt::test
