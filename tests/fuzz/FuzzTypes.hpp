#pragma once
// Component types that scene inputs can name: one field of every kind the core reads, a
// required reference, and a by-name method for button bindings to aim at. Their fields are
// written out by the tree dump, so a load that sets them wrongly shows up as a difference.
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"

namespace vt::fuzz {

enum class Mode { Off, On, Auto };

class FuzzMarker : public Component {
    VT_TYPE(FuzzMarker)
public:
    std::string note;
};

class FuzzProbe : public Behaviour {
    VT_TYPE(FuzzProbe)
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string title;
    Vec2 size{};
    Vec3 offset{};
    Quat turn{};
    Color tint{};
    Mode mode = Mode::Off;
    Handle<Object> target;
    Handle<FuzzMarker> marker;
    Handle<FuzzProbe> peer;
    std::vector<Handle<Object>> targets;
    std::vector<float> weights;
    std::vector<std::string> names;
    int pings = 0;

    void Ping() { ++pings; }
    void PingBy(int n) { pings += n; }
};

class FuzzNeeds : public Behaviour {
    VT_TYPE(FuzzNeeds)
public:
    Handle<Object> target;
};

void registerFuzzTypes();

}  // namespace vt::fuzz
