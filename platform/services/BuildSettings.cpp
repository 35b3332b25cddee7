/*
 * Turns the "settings" object of a JSON file into a BuildSettings, logging problems instead of
 * failing. A file that can't be read or has the wrong shape gives an all-empty result, while a bad
 * entry costs only itself. The link policy then looks at the finished values, as it will again
 * when a link is opened.
 */
#include "platform/services/BuildSettings.hpp"

#include <utility>

#include "platform/core/Log.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/services/LinkPolicy.hpp"

namespace vt {

BuildSettings BuildSettings::load(std::string_view file) {
    BuildSettings b;
    const std::string label = ContentFiles::label(file);
    std::string error;
    auto doc = ContentFiles::readJson(file, error);
    if (!doc) {
        Log::error(label + ": no build settings: " + error);
        return b;
    }
    if (!doc->is_object()) {
        Log::error(label + ": no build settings: not an object");
        return b;
    }
    auto settings = doc->find("settings");
    if (settings == doc->end()) return b;  // nothing set: everything empty
    if (!settings->is_object()) {
        Log::error(label + ": \"settings\" is not an object; build settings left empty");
        return b;
    }
    // The pointers lead into b, so the loop below fills the result directly.
    std::pair<const char*, std::string*> keys[] = {
        {"appIdentifier", &b.appIdentifier},   {"developerPage", &b.developerPage},
        {"adAppId", &b.ads.app},               {"adInterstitialId", &b.ads.interstitial},
        {"adVideoId", &b.ads.video},           {"adBannerId", &b.ads.banner},
        {"adMediumBannerId", &b.ads.mediumBanner}, {"adRewardedId", &b.ads.rewarded},
    };
    // Goes through the file's keys, not the table, so a misspelled key is noticed and logged.
    for (auto it = settings->begin(); it != settings->end(); ++it) {
        std::string* target = nullptr;
        for (auto& [name, member] : keys)
            if (it.key() == name) target = member;
        if (!target) {
            Log::error(label + ": settings." + it.key() + ": unknown build setting");
            continue;
        }
        if (!it->is_string()) {
            Log::error(label + ": settings." + it.key() + ": expected a text");
            continue;
        }
        *target = it->get<std::string>();
    }
    // Both checks only log and leave the value in place. They wait until the loop is done because
    // a developer page may be a store link, which is compared with the identifier, and the file
    // may list the two in either order.
    if (!b.appIdentifier.empty() && !LinkPolicy::validAppIdentifier(b.appIdentifier))
        Log::error(label + ": settings.appIdentifier: \"" + b.appIdentifier +
                   "\" is not an app identifier (letters, digits, '_' and '.'); its store link will be refused");
    std::string why;
    if (!b.developerPage.empty() && !LinkPolicy::allows(b.developerPage, b.appIdentifier, &why))
        Log::error(label + ": settings.developerPage: " + why + "; opening it will be refused");
    return b;
}

}  // namespace vt
