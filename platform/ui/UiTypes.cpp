/*
 * Calls staticType() on each listed UI component class and drops the result, so the call itself is
 * what counts; a UI component missing from the list is not registered by this function.
 */
#include "platform/ui/UiTypes.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Modal.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace vt {

void registerUiTypes() {
    Canvas::staticType();
    RectTransform::staticType();
    Text::staticType();
    Image::staticType();
    Modal::staticType();
    Button::staticType();
    Slider::staticType();
    Scrollbar::staticType();
    ScrollView::staticType();
}

}  // namespace vt
