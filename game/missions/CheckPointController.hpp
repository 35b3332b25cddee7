#pragma once
// One checkpoint of a route. When the player drives in, it ticks, hands over to the next
// checkpoint, raises the route's counter and restarts the leg timer; the final one completes the
// level. In the fourth level (index 3) it runs the scripted stop instead.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class AudioSource;
}

namespace game {

class CheckPointHander;
class Timer;

class CheckPointController : public vt::Behaviour {
    VT_TYPE(CheckPointController)
public:
    vt::Handle<vt::Object> NextCheckPoint;  // may be empty
    float NextCPTime = 0;                   // next leg's allowance, sixtieths of a second
    bool isFinal = false;
    vt::Handle<CheckPointHander> CPH;
    vt::Handle<vt::Object> gameplay;  // carries the gameplay controller; needed when isFinal
    vt::Handle<Timer> ChTimer;
    vt::Handle<vt::Object> RealsePerSonScreen;
    vt::Handle<vt::Object> PausedScreen;
    vt::Handle<vt::Object> Janta;
    vt::Handle<vt::AudioSource> Tick;  // sounds when its object is switched on

    void start() override;
    void onTriggerEnter(vt::Collider& other) override;

    void Reset();
    void showJanta();
    void PausedClick();

private:
    bool reached_ = false;  // the route has been advanced from here once already
};

}  // namespace game
