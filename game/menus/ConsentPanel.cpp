/*
 * Holds the two answers as pending values and hands them to the Consent service only in Confirm.
 * Enabling the panel loads the pending values, each choice changes one of them, and show redraws
 * the ticks and the button from both. Answers left unconfirmed are dropped, as the next enabling
 * loads them afresh.
 */
#include "game/menus/ConsentPanel.hpp"

#include "game/menus/detail/MenuKit.hpp"
#include "game/services/Consent.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"

namespace game {

using namespace menukit;

void ConsentPanel::declare(vt::TypeDecl<ConsentPanel>& d) {
    VT_FIELD(d, firstStart);
    VT_FIELD(d, AnalyticsYesTick);
    VT_FIELD(d, AnalyticsNoTick);
    VT_FIELD(d, AdsYesTick);
    VT_FIELD(d, AdsNoTick);
    VT_FIELD(d, ConfirmButton);
    VT_FIELD(d, Return);
    VT_FIELD(d, GameSounds);
    VT_METHOD(d, ChooseAnalytics);
    VT_METHOD(d, ChooseAds);
    VT_METHOD(d, Confirm);
    VT_METHOD(d, Open);
}
VT_DEFINE_TYPE(ConsentPanel)

void ConsentPanel::awake() {
    // Closed before it is ever drawn, so a player who has chosen never sees it flash.
    if (firstStart && world().service<Consent>().current()) object().setActive(false);
}

void ConsentPanel::onEnable() {
    // The first-start screen asks with nothing ticked; the settings show what is in force.
    const auto current = firstStart ? std::nullopt : world().service<Consent>().current();
    analytics_ = current ? std::optional<bool>(current->analytics) : std::nullopt;
    ads_ = current ? std::optional<bool>(current->ads) : std::nullopt;
    show();
}

void ConsentPanel::show() {
    // An empty optional equals neither true nor false, so an open question shows no tick at all,
    // while a NO ticks just the NO side.
    setActive(AnalyticsYesTick, analytics_ == true);
    setActive(AnalyticsNoTick, analytics_ == false);
    setActive(AdsYesTick, ads_ == true);
    setActive(AdsNoTick, ads_ == false);
    // Tests whether an answer is present, not what it is: two NOs make the button live.
    if (vt::Button* b = ConfirmButton.get()) b->interactable = analytics_ && ads_;
}

void ConsentPanel::ChooseAnalytics(int yes) {
    click(*this, GameSounds);
    analytics_ = yes != 0;
    show();
}

void ConsentPanel::ChooseAds(int yes) {
    click(*this, GameSounds);
    ads_ = yes != 0;
    show();
}

void ConsentPanel::Confirm() {
    // Checked here as well as on the button, since the dereferences below need both values.
    if (!analytics_ || !ads_) {
        vt::Log::warning("ConsentPanel on " + object().path() + ": both choices are needed before it closes");
        return;
    }
    click(*this, GameSounds);
    world().service<Consent>().choose({*analytics_, *ads_});
    setActive(Return, true);
    object().setActive(false);
}

void ConsentPanel::Open() {
    click(*this, GameSounds);
    object().setActive(true);
}

}  // namespace game
