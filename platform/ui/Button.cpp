#include "platform/ui/Button.hpp"

#include "platform/ui/BindingCodec.hpp"
#include "platform/ui/SelectableDecl.hpp"

namespace vt {

void Button::pointerUp(bool over) {
    invokeAll(onPointerUp);
    // A handler above may have switched the button off.
    if (over && isInteractable()) click();
}

void Button::declare(TypeDecl<Button>& d) {
    declareSelectable(d);
    d.field("onClick", &Button::onClick);
    d.field("onPointerDown", &Button::onPointerDown);
    d.field("onPointerUp", &Button::onPointerUp);
    d.field("shortcut", &Button::shortcut);
}
VT_DEFINE_TYPE(Button)

}  // namespace vt
