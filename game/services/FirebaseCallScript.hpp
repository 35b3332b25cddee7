#pragma once
// The analytics recorder of a scene: every event the game itself sends goes through
// FirebaseCallScript::instance. Callers skip their event when there is no recorder.
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/services/AnalyticsBackend.hpp"

namespace game {

class FirebaseCallScript : public vt::Behaviour {
    VT_TYPE(FirebaseCallScript)
public:
    static vt::Handle<FirebaseCallScript> instance;

    void awake() override;

    // Sends `log` with every space turned into an underscore. Never fails the caller.
    void FirebaseAnalytic(std::string log);
    // The same, with whole-number values that go along with the name.
    void FirebaseAnalyticValues(std::string log, vt::AnalyticsValues values);
};

}  // namespace game
