#pragma once
// A loading screen: loads LevelName in the background with activation held, shows the progress
// on its bar every frame, and lets the new scene take over once the progress is past 0.8.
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
    // Progress above this lets the new scene take over; exactly this still waits.
    static constexpr float kActivateAbove = 0.8f;

    std::string LevelName;
    vt::Handle<vt::Slider> loadingSlider;  // progress, 0 to 1; may be empty
    vt::AsyncLoad* asyncOper = nullptr;    // the running load; the scene manager owns it
    float num = 0;                         // not used

    void start() override;
    void update() override;

    void startLoading();
    void ActivateScene();
    // One progress report: the bar shows it, and past kActivateAbove the scene may take over.
    void progressUpdate(float progress);

private:
    vt::Routine loadRoutine();
};

}  // namespace game
