#include "UiProbe.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt::test {

void UiProbe::declare(TypeDecl<UiProbe>& d) {
    d.method("Clicked", &UiProbe::Clicked);
    d.method("Level", &UiProbe::Level);
    d.method("Volume", &UiProbe::Volume);
    d.method("Plain", &UiProbe::Plain);
    d.method("MakeService", &UiProbe::MakeService);
}
VT_DEFINE_TYPE(UiProbe)

void OtherProbe::declare(TypeDecl<OtherProbe>& d) { d.method("Plain", &OtherProbe::Plain); }
VT_DEFINE_TYPE(OtherProbe)

}  // namespace vt::test
