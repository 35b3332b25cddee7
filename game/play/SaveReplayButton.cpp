#include "game/play/SaveReplayButton.hpp"

#include "game/play/ReplayRequest.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void SaveReplayButton::declare(vt::TypeDecl<SaveReplayButton>& d) {
    VT_FIELD(d, caption);
    VT_FIELD(d, savedCaption);
    VT_FIELD(d, failedCaption);
    VT_METHOD(d, SaveReplay);
}
VT_DEFINE_TYPE(SaveReplayButton)

void SaveReplayButton::SaveReplay() { world().service<ReplayRequest>().ask(this); }

void SaveReplayButton::answered(bool saved) {
    if (caption) caption->setText(saved ? savedCaption : failedCaption);
}

void ReplayRequest::answer(bool saved) {
    if (SaveReplayButton* b = asker_.get()) b->answered(saved);
    asker_ = nullptr;
}

}  // namespace game
