#pragma once
// A loading screen: loads LevelName in the background, shows the progress on its bar and lets
// the new scene take over once the load is far enough along.
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class AsyncLoad;
class Slider;
}  // namespace vt

namespace game {

class LoadingManager : public vt::Behaviour {
    VT_TYPE(LoadingManager)
public:
    std::string LevelName;
    vt::Handle<vt::Slider> loadingSlider;  // progress, 0 to 1
    vt::AsyncLoad* asyncOper = nullptr;    // the running load
    float num = 0;                         // not used

    void start() override;
    void update() override;

    void startLoading();
    void ActivateScene();
};

}  // namespace game
