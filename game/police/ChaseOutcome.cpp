#include "game/police/ChaseOutcome.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void ChaseOutcome::declare(vt::TypeDecl<ChaseOutcome>& d) {
    VT_FIELD(d, gameplay, true);
    VT_FIELD(d, message);
    VT_FIELD(d, delay);
    VT_METHOD(d, Send);
}
VT_DEFINE_TYPE(ChaseOutcome)

void ChaseOutcome::onEnable() {
    if (message != "JeepGameCompleted" && message != "GameOver") {
        vt::Log::error("ChaseOutcome on " + object().path() + ": message \"" + message +
                       "\" is neither JeepGameCompleted nor GameOver");
        return;
    }
    // Switched on twice, it still ends the level once: the controller ignores a second end, and
    // the pending call is replaced.
    cancelInvoke("Send");
    invoke("Send", delay);
}

void ChaseOutcome::Send() {
    if (!gameplay) return;
    if (message == "GameOver") sendMessage(*gameplay, "FailReason", std::string("HE GOT AWAY"));
    sendMessage(*gameplay, message);
}

}  // namespace game
