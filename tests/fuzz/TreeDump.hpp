#pragma once
// A canonical text of everything a scene load built: each object in scene order with its name,
// tag, layer, flags and exact transform, each component with its type and enabled flag, and the
// fields of the fuzz types. Two loads that built the same tree give the same text.
#include <string>

namespace vt {
class World;
}

namespace vt::fuzz {

std::string dumpTree(const World& world);

}  // namespace vt::fuzz
