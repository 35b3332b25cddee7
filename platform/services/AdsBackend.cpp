/*
 * Gives each ad position its name in words; a value outside the enum, which a cast can produce,
 * passes through the switch and reads as "bottom".
 */
#include "platform/services/AdsBackend.hpp"

namespace vt {

std::string_view adPositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
        case AdPosition::TopLeft: return "top left";
        case AdPosition::TopRight: return "top right";
        case AdPosition::BottomLeft: return "bottom left";
        case AdPosition::BottomRight: return "bottom right";
        case AdPosition::Center: return "centre";
    }
    return "bottom";
}

}  // namespace vt
