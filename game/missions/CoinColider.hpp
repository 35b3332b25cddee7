#pragma once
// A coin: the player takes it once, it pays its value to the level's coin counter, its particles
// and sound play out and it goes 5 s later.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class CoinColider : public vt::Behaviour {
    VT_TYPE(CoinColider)
public:
    static constexpr double kGoesAfter = 5;
    vt::Handle<vt::Object> coin;  // the visible model
    vt::Handle<vt::Object> Particals;
    int coinValue = 1;

    void onTriggerEnter(vt::Collider& other) override;

    bool taken() const { return taken_; }

private:
    bool taken_ = false;
};

}  // namespace game
