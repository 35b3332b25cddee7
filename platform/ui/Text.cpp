#include "platform/ui/Text.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt {

void Text::declare(TypeDecl<Text>& d) {
    d.field("text", &Text::text_);
    d.field("fontSize", &Text::fontSize);
    d.field("color", &Text::color);
    d.field("alignment", &Text::alignment);
    d.field("bold", &Text::bold);
    d.field("raycastTarget", &Text::raycastTarget);
}
VT_DEFINE_TYPE(Text)

}  // namespace vt
