#include "PlatformTypes.hpp"

#include "render/RenderTypes.hpp"
#include "ui/UiTypes.hpp"

namespace vt {

void registerPlatformTypes() {
    registerRenderTypes();
    registerUiTypes();
}

}  // namespace vt
