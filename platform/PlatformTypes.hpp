#pragma once
// Registers every platform component type, so scene files can name them.
namespace vt {
void registerPlatformTypes();
}
