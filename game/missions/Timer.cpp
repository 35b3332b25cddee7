#include "game/missions/Timer.hpp"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void Timer::declare(vt::TypeDecl<Timer>& d) {
    VT_FIELD(d, MaxTime);
    VT_FIELD(d, CurrentTime);
    VT_FIELD(d, CurrentTimeSeconds);
    VT_FIELD(d, Interval);
    VT_FIELD(d, formatedTime);
    VT_FIELD(d, TimerText, true);
    VT_FIELD(d, gController);
    VT_FIELD(d, HurryText);
    VT_FIELD(d, isHurry);
    VT_FIELD(d, isRunning);
    VT_FIELD(d, isCheckPointFormat);
    VT_METHOD(d, StartTimer);
    VT_METHOD(d, StopTimer);
    VT_METHOD(d, PauseTimer);
    VT_METHOD(d, ResumeTimer);
    VT_METHOD(d, ResetTimer);
    VT_METHOD(d, TimerTickMS);
    VT_METHOD(d, HideHurry);
    VT_METHOD(d, InitHuury);
}
VT_DEFINE_TYPE(Timer)

void Timer::start() {
    if (HurryText) HurryText->setActive(false);
    StopTimer();
    // No warning in the timer's first five seconds, unless a long leg clears it first.
    isHurry = true;
    invoke("InitHuury", 5.0);
}

void Timer::update() {
    CurrentTimeSeconds = CurrentTime / 60.0f;
    refreshText();
}

std::string Timer::timeText(float sixtieths, bool checkPointFormat) {
    // The value is read as that many seconds, so the "hours" are the real minutes, the
    // "minutes" the real seconds and the "seconds" the sixtieths. A value run below zero shows
    // as zero: a remaining time is never negative on screen.
    const long long ms = sixtieths > 0 ? std::llround(double(sixtieths) * 1000.0) : 0;
    const long long total = ms / 1000;
    const int hours = int((total / 3600) % 24);
    const int minutes = int((total / 60) % 60);
    const int seconds = int(total % 60);
    char buf[32];
    if (checkPointFormat) std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, seconds);
    else std::snprintf(buf, sizeof buf, "%02d:%02d", hours, minutes);
    return buf;
}

void Timer::refreshText() {
    formatedTime = timeText(CurrentTime, isCheckPointFormat);
    if (CurrentTime > 650 && CurrentTime <= 700 && !isHurry) {
        isHurry = true;
        if (HurryText) HurryText->setActive(true);
        // A hide left over from an earlier leg must not cut this warning short.
        cancelInvoke("HideHurry");
        invoke("HideHurry", 5.0);
    } else if (CurrentTime > 700 && isHurry) {
        HideHurry();
    }
    if (TimerText) TimerText->setText(formatedTime);
}

void Timer::schedule() {
    if (!(Interval > 0)) {
        vt::Log::warning("Timer on " + object().path() + ": Interval must be above 0, using 7");
        Interval = 7;
    }
    const double every = double(Interval) / 60.0;
    invokeRepeating("TimerTickMS", every, every);
}

void Timer::StartTimer(float startTime) {
    if (isRunning) cancelInvoke("TimerTickMS");
    schedule();
    isRunning = true;
    CurrentTime = startTime;
    refreshText();
}

void Timer::StopTimer() {
    if (!isRunning) return;
    isRunning = false;
    cancelInvoke("TimerTickMS");
}

void Timer::PauseTimer() { StopTimer(); }

void Timer::ResumeTimer() {
    if (isRunning) return;
    schedule();
    isRunning = true;
}

void Timer::ResetTimer() { CurrentTime = MaxTime; }

void Timer::TimerTickMS() {
    CurrentTime -= Interval;
    if (CurrentTime <= 0) {
        vt::Log::info("Time's Up . . . . .. . . . .  .");
        // The leg is over but the level goes on: its own clock decides failure.
        cancelInvoke("TimerTickMS");
    }
}

void Timer::HideHurry() {
    if (HurryText) HurryText->setActive(false);
    isHurry = false;
}

void Timer::InitHuury() { isHurry = false; }

}  // namespace game
