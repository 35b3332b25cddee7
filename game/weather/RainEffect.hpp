#pragma once
// Rain on the windscreen: after a dry spell the overlay fills over the build-up time; once it is
// full the cleaning button shows, and its press runs the wiper, which clears the overlay in about
// a hundred frames; then the next dry spell begins.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Image;
}

namespace game {

class RainEffect : public vt::Behaviour {
    VT_TYPE(RainEffect)
public:
    // The alpha is the progress over this fixed span, so a longer build-up could never fill.
    static constexpr float kAlphaSpan = 10.0f;
    // The wipe advances per frame, not per second, so it runs on while the game is paused.
    static constexpr float kWipeStep = 0.1f;

    float waitTime = 10.0f;
    float repeatTime = 5.0f;
    vt::Handle<vt::Image> rainImage;
    vt::Handle<vt::Object> CleaningButton;
    vt::Handle<vt::Object> Wiper;
    // "CLEAN THE SCREEN" on the wipe button, shown only with sound made visible on.
    vt::Handle<vt::Object> CleanCue;
    bool raining = false;
    bool cleaning = false;
    int localwaitTimeBackup = 0;

    void start() override;
    void update() override;

    void RainCleaning();

    float alpha() const;
    float progress() const { return localwaitTime_; }
    // Full, the button up, waiting for the press.
    bool covered() const;

private:
    vt::Routine drySpell();
    void setAlpha(float a);

    float localwaitTime_ = 0;
};

}  // namespace game
