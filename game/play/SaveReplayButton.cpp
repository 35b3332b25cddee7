/*
 * Turns a press into a flag on the world's ReplayRequest service, to be collected later through
 * take(). The caption changes at once, without waiting for the request to be taken.
 */
#include "game/play/SaveReplayButton.hpp"

#include "game/play/ReplayRequest.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void SaveReplayButton::declare(vt::TypeDecl<SaveReplayButton>& d) {
    VT_FIELD(d, caption);
    VT_FIELD(d, savedCaption);
    VT_METHOD(d, SaveReplay);
}
VT_DEFINE_TYPE(SaveReplayButton)

void SaveReplayButton::SaveReplay() {
    world().service<ReplayRequest>().ask();
    if (caption) caption->setText(savedCaption);
}

}  // namespace game
