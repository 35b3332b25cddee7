#pragma once
// The two privacy choices, analytics and ads, each a YES / NO pair that starts with neither
// ticked, and a button that confirms them, live only once both are made. As the first-start
// screen (firstStart) it opens only while the player has no choice stored and closes for good
// once one is; in the settings it opens on the choice in force and goes back to `Return`.
#include <optional>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Button;
}

namespace game {

class ConsentPanel : public vt::Behaviour {
    VT_TYPE(ConsentPanel)
public:
    bool firstStart = false;
    vt::Handle<vt::Object> AnalyticsYesTick;
    vt::Handle<vt::Object> AnalyticsNoTick;
    vt::Handle<vt::Object> AdsYesTick;
    vt::Handle<vt::Object> AdsNoTick;
    vt::Handle<vt::Button> ConfirmButton;
    vt::Handle<vt::Object> Return;      // shown as the panel closes; may be empty
    vt::Handle<vt::Object> GameSounds;  // the click

    void awake() override;
    void onEnable() override;

    // 1 yes, 0 no.
    void ChooseAnalytics(int yes);
    void ChooseAds(int yes);
    // Stores both choices and closes; nothing happens while one is missing.
    void Confirm();
    // Opens the panel (the settings' PRIVACY button).
    void Open();

    std::optional<bool> pendingAnalytics() const { return analytics_; }
    std::optional<bool> pendingAds() const { return ads_; }

private:
    void show();

    std::optional<bool> analytics_;
    std::optional<bool> ads_;
};

}  // namespace game
