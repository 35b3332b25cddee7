// The checkpoint leg timer: its text, its step rate, expiry and the hurry warning.
#include <gtest/gtest.h>

#include "game/missions/Timer.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"

namespace {

using game::Timer;

struct TimerRig {
    vt::World world;
    vt::Object& hurry = world.createObject("Hurry");
    vt::Object& host = world.createObject("LegTimer");
    vt::Text& text = host.addComponent<vt::Text>();
    Timer* timer = nullptr;

    TimerRig() {
        timer = &host.addComponent<Timer>();
        timer->TimerText = &text;
        timer->HurryText = hurry.handle();
        world.step(1.0 / 60);  // start: hides the warning, suppresses it for 5 s
    }
    void run(double seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) world.step(1.0 / 60);
    }
};

struct TextCase {
    float value;
    bool checkPointFormat;
    const char* text;
};

TEST(TimerText, readsSixtiethsAsMinutesSecondsAndSixtieths) {
    const TextCase cases[] = {
        {3900, false, "01:05"},    {3905, true, "01:05:05"},  {600, false, "00:10"},
        {0, false, "00:00"},       {0, true, "00:00:00"},     {3599.9f, false, "00:59"},
        {3599.9f, true, "00:59:59"}, {59.9996f, true, "00:01:00"},  // rounded to the millisecond
        {-2, false, "00:00"},      {-2, true, "00:00:00"},    // an expired leg never shows a minus
        {86400 + 65, false, "00:01"},                        // the minutes field wraps at 24
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Timer::timeText(c.value, c.checkPointFormat), c.text) << c.value << " " << c.checkPointFormat;
}

TEST(TimerCountdown, startTimer600ReachesMinusTwoAfterItsEightySixthStep) {
    TimerRig rig;
    vt::LogCapture log;
    rig.timer->StartTimer(600);
    EXPECT_EQ(rig.text.text(), "00:10");

    int steps = 0;
    float last = rig.timer->CurrentTime;
    double expiredAt = -1;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        rig.world.step(1.0 / 60);
        if (rig.timer->CurrentTime != last) {
            steps += int((last - rig.timer->CurrentTime) / 7.0f + 0.5f);
            last = rig.timer->CurrentTime;
            if (last <= 0 && expiredAt < 0) expiredAt = rig.world.time().time;
        }
    }
    EXPECT_EQ(steps, 86);
    EXPECT_FLOAT_EQ(rig.timer->CurrentTime, -2.0f);
    EXPECT_NEAR(expiredAt, 86 * 7.0 / 60.0, 1.0 / 60 + 1e-6);
    EXPECT_EQ(log.count("Time's Up . . . . .. . . . .  ."), 1u);
    EXPECT_EQ(rig.text.text(), "00:00");
    EXPECT_EQ(rig.timer->formatedTime, "00:00");
    EXPECT_TRUE(rig.timer->isRunning);  // expiry only cancels the step
    EXPECT_FALSE(rig.timer->isInvoking("TimerTickMS"));
}

TEST(TimerCountdown, fallsSixtyASecondWhateverTheInterval) {
    for (float interval : {1.0f, 7.0f, 30.0f}) {
        TimerRig rig;
        rig.timer->Interval = interval;
        rig.timer->StartTimer(3600);
        rig.run(10);
        EXPECT_NEAR(rig.timer->CurrentTime, 3600 - 600, interval + 0.01f) << interval;
    }
}

TEST(TimerCountdown, restartingWhileCountingKeepsOneStepScheduled) {
    TimerRig rig;
    rig.timer->StartTimer(3600);
    rig.run(1);
    rig.timer->StartTimer(3600);
    rig.timer->StartTimer(3600);
    rig.run(5);
    EXPECT_NEAR(rig.timer->CurrentTime, 3600 - 300, 7.01f);  // not twice or three times as fast
}

TEST(TimerCountdown, stopPauseAndResume) {
    TimerRig rig;
    rig.timer->StartTimer(3600);
    rig.run(1);
    rig.timer->PauseTimer();
    const float held = rig.timer->CurrentTime;
    rig.run(2);
    EXPECT_EQ(rig.timer->CurrentTime, held);
    EXPECT_FALSE(rig.timer->isRunning);
    rig.timer->ResumeTimer();
    rig.timer->ResumeTimer();  // a second resume schedules nothing more
    rig.run(1);
    EXPECT_NEAR(rig.timer->CurrentTime, held - 60, 7.01f);
    rig.timer->MaxTime = 1234;
    rig.timer->ResetTimer();
    EXPECT_EQ(rig.timer->CurrentTime, 1234);
}

// The warning shows while the value passes through (650, 700] and hides 5 s later.
TEST(TimerHurry, aLongLegWarnsOnceAndHidesFiveSecondsLater) {
    TimerRig rig;
    rig.run(6);  // past the first five seconds
    rig.timer->StartTimer(760);  // reaches 700 after one second
    rig.run(0.9);
    EXPECT_FALSE(rig.hurry.activeSelf());
    rig.run(0.3);
    EXPECT_TRUE(rig.hurry.activeSelf());
    rig.run(4.7);
    EXPECT_TRUE(rig.hurry.activeSelf());
    rig.run(0.4);
    EXPECT_FALSE(rig.hurry.activeSelf());
    EXPECT_FALSE(rig.timer->isHurry);
    rig.run(2);  // now below 650: no second warning on this leg
    EXPECT_FALSE(rig.hurry.activeSelf());
}

TEST(TimerHurry, restartingAboveSevenHundredHidesAShowingWarningAtOnce) {
    TimerRig rig;
    rig.run(6);
    rig.timer->StartTimer(690);
    rig.world.step(1.0 / 60);
    ASSERT_TRUE(rig.hurry.activeSelf());
    rig.timer->StartTimer(2000);
    EXPECT_FALSE(rig.hurry.activeSelf());
    EXPECT_FALSE(rig.timer->isHurry);
}

TEST(TimerHurry, aStaleHideDoesNotCutTheNextWarningShort) {
    TimerRig rig;
    rig.run(6);
    rig.timer->StartTimer(690);  // warning, hide due in 5 s
    rig.run(2);
    rig.timer->StartTimer(760);  // hidden now; warns again one second later
    rig.run(1.2);
    ASSERT_TRUE(rig.hurry.activeSelf());
    rig.run(2.5);  // the first leg's hide would have come here
    EXPECT_TRUE(rig.hurry.activeSelf());
}

TEST(TimerHurry, firstFiveSecondsSuppressALegStartedInsideTheWindow) {
    TimerRig rig;
    rig.timer->StartTimer(690);
    rig.run(0.5);
    EXPECT_FALSE(rig.hurry.activeSelf());
    rig.run(4);
    EXPECT_FALSE(rig.hurry.activeSelf());  // below 650 by the time the suppression ends
}

TEST(TimerHurry, aFirstLegAboveSevenHundredClearsTheSuppressionAtOnce) {
    TimerRig rig;
    rig.timer->StartTimer(720);  // reaches 700 within half a second, long before 5 s
    EXPECT_FALSE(rig.timer->isHurry);
    rig.run(0.5);
    EXPECT_TRUE(rig.hurry.activeSelf());
}

}  // namespace
