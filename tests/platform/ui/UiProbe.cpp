/*
 * Registers the handlers of both probe behaviours under their names, so that a Binding can find
 * them by a string like "Clicked".
 */
#include "UiProbe.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt::test {

void UiProbe::declare(TypeDecl<UiProbe>& d) {
    VT_METHOD(d, Clicked);
    VT_METHOD(d, Level);
    VT_METHOD(d, Volume);
    VT_METHOD(d, Plain);
    VT_METHOD(d, MakeService);
}
VT_DEFINE_TYPE(UiProbe)

void OtherProbe::declare(TypeDecl<OtherProbe>& d) { VT_METHOD(d, Plain); }
VT_DEFINE_TYPE(OtherProbe)

}  // namespace vt::test
