#pragma once
// Plays its object's audio source at set scaled times: the test scene's stand-in for the level
// countdown, so the sound path can be heard before the gameplay scene exists.
#include <vector>

#include "platform/core/Behaviour.hpp"

namespace frontend::test {

class ProbeBeeper : public vt::Behaviour {
    VT_TYPE(ProbeBeeper)
public:
    std::vector<float> times;
    void update() override;

private:
    std::size_t next_ = 0;
};

}  // namespace frontend::test
