#include "FuzzTypes.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt::fuzz {

void FuzzMarker::declare(TypeDecl<FuzzMarker>& d) { d.field("note", &FuzzMarker::note); }
VT_DEFINE_TYPE(FuzzMarker)

void FuzzProbe::declare(TypeDecl<FuzzProbe>& d) {
    d.field("flag", &FuzzProbe::flag);
    d.field("count", &FuzzProbe::count);
    d.field("speed", &FuzzProbe::speed);
    d.field("title", &FuzzProbe::title);
    d.field("size", &FuzzProbe::size);
    d.field("offset", &FuzzProbe::offset);
    d.field("turn", &FuzzProbe::turn);
    d.field("tint", &FuzzProbe::tint);
    d.field("mode", &FuzzProbe::mode);
    d.field("target", &FuzzProbe::target);
    d.field("marker", &FuzzProbe::marker);
    d.field("peer", &FuzzProbe::peer);
    d.field("targets", &FuzzProbe::targets);
    d.field("weights", &FuzzProbe::weights);
    d.field("names", &FuzzProbe::names);
    d.method("Ping", &FuzzProbe::Ping);
    d.method("PingBy", &FuzzProbe::PingBy);
}
VT_DEFINE_TYPE(FuzzProbe)

void FuzzNeeds::declare(TypeDecl<FuzzNeeds>& d) { d.field("target", &FuzzNeeds::target, /*required=*/true); }
VT_DEFINE_TYPE(FuzzNeeds)

void registerFuzzTypes() {
    (void)FuzzMarker::staticType();
    (void)FuzzProbe::staticType();
    (void)FuzzNeeds::staticType();
}

}  // namespace vt::fuzz
