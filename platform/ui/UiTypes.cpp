#include "ui/UiTypes.hpp"

#include "ui/Button.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/Modal.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Scrollbar.hpp"
#include "ui/Slider.hpp"
#include "ui/Text.hpp"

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
}

}  // namespace vt
