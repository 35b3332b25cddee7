/*
 * The two flags record the winner and also close the race, since an entry returns at once when
 * either is set. decide then reports the result by message to the object named GamePlayController,
 * or logs an error if there is none.
 */
#include "game/missions/LevControllerT.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void LevControllerT::declare(vt::TypeDecl<LevControllerT>& d) {
    VT_FIELD(d, EnemyWin);
    VT_FIELD(d, PlayerWin);
}
VT_DEFINE_TYPE(LevControllerT)

void LevControllerT::onTriggerEnter(vt::Collider& other) {
    if (EnemyWin || PlayerWin) return;
    if (other.object().compareTag("RacerCollider")) {
        // The flag must be set before decide, which reads it to name the winner.
        EnemyWin = true;
        decide("GameOver");
    } else if (other.object().compareTag("Player")) {
        PlayerWin = true;
        decide("FinalGameComplete");
    }
}

void LevControllerT::decide(const char* message) {
    vt::Log::info(std::string("race decided: ") + (PlayerWin ? "the player" : "the rival") + " arrived first");
    if (vt::Object* gameplay = world().find("GamePlayController")) {
        // Only a loss carries a reason, and it is sent ahead of GameOver.
        if (EnemyWin) sendMessage(*gameplay, "FailReason", std::string("THE RIVAL WON"));
        sendMessage(*gameplay, message);
    }
    else vt::Log::error("LevControllerT on " + object().path() + ": no object named GamePlayController");
}

}  // namespace game
