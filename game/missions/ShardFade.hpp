#pragma once
// On a broken-pane template: over the last part of the broken pane's life its shards leave
// physics and shrink away, so they fade out instead of vanishing at once.
#include "platform/core/Behaviour.hpp"

namespace game {

class ShardFade : public vt::Behaviour {
    VT_TYPE(ShardFade)
public:
    float fadeFor = 1;  // seconds

    // The copy goes after `lifetime` seconds; the fade fills the end of it.
    void fadeOut(float lifetime);

private:
    vt::Routine fade(float lifetime);
};

}  // namespace game
