/*
 * Turns a caller's text into an event name and sends it through the world's analytics service,
 * with failures ending in the log. awake() publishes the behaviour in the static handle, so with
 * several recorders callers reach the last one to wake.
 */
#include "game/services/FirebaseCallScript.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Analytics.hpp"

namespace game {

vt::Handle<FirebaseCallScript> FirebaseCallScript::instance;

void FirebaseCallScript::declare(vt::TypeDecl<FirebaseCallScript>& d) {
    VT_METHOD(d, FirebaseAnalytic);
    d.resetStatics([] { instance.reset(); });
}
VT_DEFINE_TYPE(FirebaseCallScript)

void FirebaseCallScript::awake() { instance = this; }

void FirebaseCallScript::FirebaseAnalytic(std::string log) { FirebaseAnalyticValues(std::move(log), {}); }

void FirebaseCallScript::FirebaseAnalyticValues(std::string log, vt::AnalyticsValues values) {
    // "Level 3 Done" becomes "Level_3_Done"; log is this function's own copy, so the caller's
    // string is unchanged.
    std::replace(log.begin(), log.end(), ' ', '_');
    // The back-end reports a refused name itself; anything it throws stops here.
    try {
        world().service<vt::Analytics>().logEvent(log, std::move(values));
    } catch (const std::exception& e) {
        vt::Log::error(std::string("analytics event \"") + log + "\" not sent: " + e.what());
    }
}

}  // namespace game
