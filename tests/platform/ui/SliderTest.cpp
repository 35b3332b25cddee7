// A slider follows the pointer while held and its binding gets each new value.
#include <gtest/gtest.h>

#include "UiProbe.hpp"
#include "platform/ui/Scrollbar.hpp"

namespace vt::test {
namespace {

using Calls = std::vector<std::string>;

// The track starts at x 100 and is 200 wide for a range of 0 to 10, so 20 units of pointer travel
// change the value by 1. Setting the range leaves the value at 0 and reports nothing, so the
// journal starts empty.
class SliderDrag : public UiFixture {
protected:
    Object& canvas = makeCanvas("Canvas").object();
    Object& track = element(canvas, "volume", {100, 100, 200, 40});
    Slider& slider = track.addComponent<Slider>();
    RectTransform& fill = world.createObject("fill", &track).addComponent<RectTransform>();
    void SetUp() override {
        slider.onValueChanged.push_back(Binding::to(handlers, "Volume"));
        slider.fillRect = &fill;
        slider.setRange(0, 10);
    }
};

TEST_F(SliderDrag, theBindingGetsTheNewValueAsTheSliderIsDragged) {
    // (150 - 100) / 200 is a quarter of the track, and a quarter of 10 is 2.5.
    pointer({150, 120}, true);
    EXPECT_EQ(slider.value(), 2.5f);
    EXPECT_TRUE(slider.held());
    pointer({250, 300}, true);  // off the track vertically: only x counts
    EXPECT_EQ(slider.value(), 7.5f);
    // The fill shows the value through its right anchor: 7.5 of 10 puts it at 0.75 of the track's
    // width.
    EXPECT_EQ(fill.anchorMax, (Vec2{0.75f, 1}));
    pointer({2000, 120}, true);
    EXPECT_EQ(slider.value(), 10.0f);
    pointer({2000, 120}, false);
    pointer({150, 600}, false);  // moving after release changes nothing
    EXPECT_EQ(slider.value(), 10.0f);
    // Five frames give three entries, because a frame that leaves the value unchanged is not
    // reported. std::to_string writes floats with six decimals.
    EXPECT_EQ(probe.calls, (Calls{"volume 2.500000", "volume 7.500000", "volume 10.000000"}));
}

TEST_F(SliderDrag, codeSetsClampedValuesAndOnlyChangesAreReported) {
    slider.setValue(4);
    slider.setValue(4);
    slider.setValue(-3);
    // This changes the value without a journal entry, so the next entry comes from setRange
    // pulling 6 down to 5.
    slider.setValueWithoutNotify(6);
    EXPECT_EQ(slider.value(), 6.0f);
    slider.setRange(0, 5);  // the value falls inside the new range, and that is a change
    EXPECT_EQ(slider.value(), 5.0f);
    EXPECT_EQ(probe.calls, (Calls{"volume 4.000000", "volume 0.000000", "volume 5.000000"}));
}

TEST_F(SliderDrag, wholeNumbersRoundAndAnIntegerHandlerGetsAnInteger) {
    slider.setWholeNumbers(true);
    // Assigning replaces the whole list, so the Volume handler from SetUp no longer runs and only
    // Level reports.
    slider.onValueChanged = {Binding::to(handlers, "Level")};
    pointer({153, 120}, true);  // 2.65
    pointer({153, 120}, false);
    EXPECT_EQ(slider.value(), 3.0f);
    EXPECT_EQ(probe.calls, Calls{"level 3"});
}

TEST_F(SliderDrag, aScrollbarsHandleFollowsThePointerWithinItsTravel) {
    Object& strip = element(canvas, "strip", {100, 400, 400, 20});
    auto& bar = strip.addComponent<Scrollbar>();
    // The handle is half of 400, so its centre stays 100 away from either end of the strip. The
    // pointer at 250 is 50 into a travel of 200, which gives 0.25; at 120 it is before the travel
    // begins and gives 0.
    bar.setSize(0.5f);  // the handle's centre travels from 200 to 400
    bar.onValueChanged.push_back(Binding::to(handlers, "Volume"));
    pointer({250, 410}, true);
    EXPECT_FLOAT_EQ(bar.value(), 0.25f);
    pointer({120, 410}, true);
    EXPECT_EQ(bar.value(), 0.0f);
    pointer({120, 410}, false);
    bar.setValue(bar.value() + 1.7f);
    EXPECT_EQ(bar.value(), 1.0f);
    EXPECT_EQ(probe.calls, (Calls{"volume 0.250000", "volume 0.000000", "volume 1.000000"}));
}

}  // namespace
}  // namespace vt::test
