/*
 * Posts a press to the world's ReplayRequest and polls it each frame until an answer comes, with
 * waiting_ set in between.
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
    VT_FIELD(d, notSavedCaption);
    VT_METHOD(d, SaveReplay);
}
VT_DEFINE_TYPE(SaveReplayButton)

void SaveReplayButton::SaveReplay() {
    auto& request = world().service<ReplayRequest>();
    request.takeAnswer();  // an answer to an earlier press is not this one's
    request.ask();
    waiting_ = true;
}

void SaveReplayButton::update() {
    // takeAnswer empties the shared request, so a button that is not waiting must not call it.
    if (!waiting_) return;
    const std::optional<bool> saved = world().service<ReplayRequest>().takeAnswer();
    // Empty means no answer yet; false is an answer and gets through.
    if (!saved) return;
    waiting_ = false;
    if (caption) caption->setText(*saved ? savedCaption : notSavedCaption);
}

}  // namespace game
