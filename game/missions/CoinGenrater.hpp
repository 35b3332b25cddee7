#pragma once
// A coin spawner: makes its coin at the start and, at each check every CheckingTimeOfCoin
// seconds, a new one when the last has been collected and gone. Its coin goes with it.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class CoinGenrater : public vt::Behaviour {
    VT_TYPE(CoinGenrater)
public:
    vt::Handle<vt::Object> Coin;  // the template, with CoinColider on its top object
    vt::Handle<vt::Object> coin;  // the current coin
    float time = 0;
    float CheckingTimeOfCoin = 30;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void make();
    void drop();
    vt::Routine check();
};

}  // namespace game
