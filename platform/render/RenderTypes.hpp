#pragma once
// Registers the render component types, so scene files can name them before any code has.
namespace vt {
void registerRenderTypes();
}
