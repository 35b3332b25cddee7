#pragma once
// A target's map marker. It makes its own edge marker from a template when it starts and shows
// or hides it with itself, so a target that goes off the map takes its edge marker along.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class MapPoint : public vt::Behaviour {
    VT_TYPE(MapPoint)
public:
    vt::Handle<vt::Object> MapPointMidPoint;          // template; may be empty
    vt::Handle<vt::Object> MapPointMidPointInstance;  // the copy, made at start

    void start() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
