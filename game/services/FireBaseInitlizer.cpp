#include "game/services/FireBaseInitlizer.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Analytics.hpp"

namespace game {

void FireBaseInitlizer::declare(vt::TypeDecl<FireBaseInitlizer>&) {}
VT_DEFINE_TYPE(FireBaseInitlizer)

void FireBaseInitlizer::start() {
    // The answer may come after this behaviour is gone, so it touches nothing but the log.
    // Events are sent whatever it says.
    world().service<vt::Analytics>().checkDependencies([](vt::DependencyStatus status) {
        if (status != vt::DependencyStatus::Available)
            vt::Log::error("Could not resolve all Firebase dependencies: " +
                           std::string(vt::dependencyStatusName(status)));
    });
}

}  // namespace game
