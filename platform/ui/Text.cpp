/*
 * Registers the text component's fields with the type system, the private string under the name
 * "text".
 */
#include "platform/ui/Text.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt {

void Text::declare(TypeDecl<Text>& d) {
    d.field("text", &Text::text_);
    VT_FIELD(d, fontSize);
    VT_FIELD(d, color);
    VT_FIELD(d, alignment);
    VT_FIELD(d, bold);
    VT_FIELD(d, raycastTarget);
}
VT_DEFINE_TYPE(Text)

}  // namespace vt
