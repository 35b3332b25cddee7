#pragma once
// Registers the UI component types, so scene files can name them.
namespace vt {
void registerUiTypes();
}
