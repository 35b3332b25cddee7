#pragma once
// The environment panel: stores the chosen environment, sells one for coins, and starts the
// game on an open one.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Text;
}

namespace game {

class EnvSelection : public vt::Behaviour {
    VT_TYPE(EnvSelection)
public:
    vt::Handle<vt::Object> busSelection;
    vt::Handle<vt::Object> LoadingSpin;
    vt::Handle<vt::Object> BlackOut;
    int totalCoinsCount = 0;
    vt::Handle<vt::Text> TotalCoins;
    vt::Handle<vt::Object> LockEnv1;  // child 0: its lock overlay

    void start() override;

    void SelectEnvNum(int envNum);
    void SelectEnv(vt::Handle<vt::Object> env);
    void PurchaseEnv1(int price);
    void Close();
};

}  // namespace game
