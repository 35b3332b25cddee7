#pragma once
// The light bar of a police car: its red and blue lamps take turns. Nothing in the game depends
// on it.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class PoliceLightScript : public vt::Behaviour {
    VT_TYPE(PoliceLightScript)
public:
    bool flage = true;
    vt::Handle<vt::Object> RedLight;
    vt::Handle<vt::Object> BlueLight;
    float interval = 0.25f;  // scaled seconds each lamp stays lit

    void start() override;
    void update() override;

private:
    void show(bool red);
    float lit_ = 0;
    bool red_ = true;
};

}  // namespace game
