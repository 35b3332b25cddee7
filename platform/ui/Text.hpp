#pragma once
// A line or block of text in a UI rectangle. Game code changes what it says with setText.
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace vt {

class Text : public Component {
    VT_TYPE(Text)
public:
    enum class Alignment {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };

    int fontSize = 14;  // canvas units
    Color color{0.196f, 0.196f, 0.196f, 1};
    Alignment alignment = Alignment::UpperLeft;
    bool bold = false;
    bool raycastTarget = false;  // labels let the pointer through to what they label

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

}  // namespace vt
