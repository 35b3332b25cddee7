#pragma once
// The level countdown: holds the selected vehicle from the scene's start, shows 3, 2, 1 and
// "Go" one second apart with beeps, then gives the vehicle back, starts the level clock and the
// start-line celebration, and removes itself half a second later. A level played again in the same
// run (a restart) skips the long wait before the 3.
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class AudioSource;
class Text;
class VehicleController;
}  // namespace vt

namespace game {

class TruckGamePlay;

class CountDownTime : public vt::Behaviour {
    VT_TYPE(CountDownTime)
public:
    vt::Handle<vt::Object> CountDowntime;  // the panel
    std::vector<vt::Handle<vt::Object>> Vehicels;
    vt::Handle<vt::Text> countDowntext;
    vt::AudioClip beepStart;
    vt::AudioClip beepEnd;
    vt::Handle<TruckGamePlay> TGP;
    float WaitTime = 5;
    vt::Handle<vt::AudioSource> audioSource;
    bool stop = false;
    float waitTime = 0;
    int time = 3;  // the next number shown
    vt::Handle<vt::Object> playerCar;
    vt::Handle<vt::VehicleController> rcc;
    bool Break = false;
    bool StartCheck = false;

    void awake() override;
    void start() override;
    void fixedUpdate() override;

private:
    vt::Routine showAfterWait(float wait);
    vt::Routine closeAfterGo();
    void go();
    void playClosingBeep();
    void hold();
};

}  // namespace game
