/*
 * Resolves one pair of yes/no answers and pushes it to the analytics and ads services. Every
 * change ends in apply(), which reads the result back through current(), so both services follow
 * one precedence: the run's choice, then the stored pair, then both off.
 */
#include "game/services/Consent.hpp"

#include <cstdint>
#include <string>

#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/AdsMediation.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

namespace {
// 1 yes, 0 no; anything else is no choice yet, so a damaged value asks again rather than guess.
std::optional<bool> stored(const vt::Settings& settings, const keys::IntKey& key) {
    const std::int32_t v = settings.get(key);
    if (v == 0 || v == 1) return v == 1;
    return std::nullopt;
}
}  // namespace

Consent::Consent(vt::World& world) : world_(world) {
    const auto& settings = world_.service<vt::Settings>();
    for (const keys::IntKey* key : {&keys::ConsentAnalytics, &keys::ConsentAds}) {
        const std::int32_t v = settings.getInt(key->name, INT32_MIN);  // INT32_MIN: another type
        // The has() test keeps a first run quiet: an absent key also falls outside 0 and 1, but is
        // no damage.
        if (settings.has(*key) && v != 0 && v != 1)
            vt::Log::warning("consent: the stored " + std::string(key->name) + " is not 0 or 1; the player is asked again");
    }
    apply();
}

void Consent::setForRun(Choice choice) {
    forRun_ = choice;
    apply();
}

std::optional<Consent::Choice> Consent::current() const {
    if (forRun_) return forRun_;
    const auto& settings = world_.service<vt::Settings>();
    const auto analytics = stored(settings, keys::ConsentAnalytics);
    const auto ads = stored(settings, keys::ConsentAds);
    // One answer alone does not count: analytics 1 with ads still -1 gives empty, and apply() then
    // turns both off.
    if (!analytics || !ads) return std::nullopt;
    return Choice{*analytics, *ads};
}

void Consent::choose(Choice choice) {
    auto& settings = world_.service<vt::Settings>();
    settings.set(keys::ConsentAnalytics, choice.analytics ? 1 : 0);
    settings.set(keys::ConsentAds, choice.ads ? 1 : 0);
    // Cleared before apply(), because current() prefers forRun_ and would push the run's choice
    // instead of the one just stored.
    forRun_.reset();
    apply();
}

void Consent::apply() {
    const Choice c = current().value_or(Choice{});
    world_.service<vt::Analytics>().setRecording(c.analytics);
    world_.service<vt::AdsMediation>().setAllowed(c.ads);
}

}  // namespace game
