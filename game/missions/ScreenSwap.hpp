#pragma once
// A full-screen message that takes the screen from the ones before it: switched on, it switches
// `others` off, so two screens of a sequence never show one over the other; Close takes it away
// too (its own button's press, before the level's completion panel opens under it).
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class ScreenSwap : public vt::Behaviour {
    VT_TYPE(ScreenSwap)
public:
    std::vector<vt::Handle<vt::Object>> others;

    void onEnable() override;
    void Close();
};

}  // namespace game
