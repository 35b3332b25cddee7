#pragma once
// Slides its object along one local axis (or two) from a start to past an end, rests, and jumps
// back.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class Movemen2D : public vt::Behaviour {
    VT_TYPE(Movemen2D)
public:
    float speed = 0;  // distance added each frame
    float endPos = 0;
    float startPos = 0;
    float time = 0;  // seconds of rest at the end
    bool X = false;
    bool Y = false;
    float localtime = 0;
    bool moving = false;  // kept for the editor; nothing uses it

    void start() override;
    void update() override;

private:
    void slide(int axis);
};

}  // namespace game
