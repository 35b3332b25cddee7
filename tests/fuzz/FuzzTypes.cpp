/*
 * Lists the fields and methods of three small types for the type system and defines each type
 * beside its list. registerFuzzTypes calls staticType() on all three for the effect alone and
 * drops the results.
 */
#include "FuzzTypes.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt::fuzz {

void FuzzMarker::declare(TypeDecl<FuzzMarker>& d) { VT_FIELD(d, note); }
VT_DEFINE_TYPE(FuzzMarker)

void FuzzProbe::declare(TypeDecl<FuzzProbe>& d) {
    VT_FIELD(d, flag);
    VT_FIELD(d, count);
    VT_FIELD(d, speed);
    VT_FIELD(d, title);
    VT_FIELD(d, size);
    VT_FIELD(d, offset);
    VT_FIELD(d, turn);
    VT_FIELD(d, tint);
    VT_FIELD(d, mode);
    VT_FIELD(d, target);
    VT_FIELD(d, marker);
    VT_FIELD(d, peer);
    VT_FIELD(d, targets);
    VT_FIELD(d, weights);
    VT_FIELD(d, names);
    VT_METHOD(d, Ping);
    VT_METHOD(d, PingBy);
}
VT_DEFINE_TYPE(FuzzProbe)

void FuzzNeeds::declare(TypeDecl<FuzzNeeds>& d) { VT_FIELD(d, target, /*required=*/true); }
// Here target is declared required, unlike the field of that name in FuzzProbe.
VT_DEFINE_TYPE(FuzzNeeds)

void registerFuzzTypes() {
    (void)FuzzMarker::staticType();
    (void)FuzzProbe::staticType();
    (void)FuzzNeeds::staticType();
}

}  // namespace vt::fuzz
