#pragma once
// Switches its objects on 0.3 s after it is created, in array order: content that must start a
// moment after the rest of its scene.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class GameObjectsForcFullyEnable : public vt::Behaviour {
    VT_TYPE(GameObjectsForcFullyEnable)
public:
    static constexpr double kDelay = 0.3;

    std::vector<vt::Handle<vt::Object>> ObjectsToEnable;

    void awake() override;
    void Enables();
};

}  // namespace game
