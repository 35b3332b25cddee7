#include "platform/ui/Button.hpp"

#include "platform/ui/detail/BindingCodec.hpp"
#include "platform/ui/SelectableDecl.hpp"

namespace vt {

void Button::pointerUp(bool over) {
    invokeAll(onPointerUp);
    // A handler above may have switched the button off.
    if (over && isInteractable()) click();
}

void Button::declare(TypeDecl<Button>& d) {
    declareSelectable(d);
    VT_FIELD(d, onClick);
    VT_FIELD(d, onPointerDown);
    VT_FIELD(d, onPointerUp);
    VT_FIELD(d, shortcut);
}
VT_DEFINE_TYPE(Button)

}  // namespace vt
