#pragma once
// The on-screen countdown of one leg of a checkpoint route. CurrentTime counts sixtieths of a
// second; the route restarts it with the next leg's allowance at each checkpoint.
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Text;
}

namespace game {

class Timer : public vt::Behaviour {
    VT_TYPE(Timer)
public:
    float MaxTime = 0;
    float CurrentTime = 0;
    float CurrentTimeSeconds = 0;
    float Interval = 7;
    std::string formatedTime;
    vt::Handle<vt::Text> TimerText;
    vt::Handle<vt::Object> gController;  // would hear of an expiry; nothing acts on it
    vt::Handle<vt::Object> HurryText;
    bool isHurry = false;
    bool isRunning = false;
    bool isCheckPointFormat = false;

    void start() override;
    void update() override;

    void StartTimer(float startTime);
    void StopTimer();
    void PauseTimer();
    void ResumeTimer();
    void ResetTimer();
    void TimerTickMS();
    void HideHurry();
    void InitHuury();

    // "MM:SS" of a value in sixtieths, or "MM:SS:FF" in the checkpoint format.
    static std::string timeText(float sixtieths, bool checkPointFormat);

private:
    void schedule();
    void refreshText();
};

}  // namespace game
