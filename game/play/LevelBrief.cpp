/*
 * Fills the texts once in start, then adds up the plate's visible time each frame in update until
 * hideWith shows or the time runs out, and Hide closes it.
 */
#include "game/play/LevelBrief.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void LevelBrief::declare(vt::TypeDecl<LevelBrief>& d) {
    VT_FIELD(d, title);
    VT_FIELD(d, brief);
    VT_FIELD(d, panel, true);
    VT_FIELD(d, titleText);
    VT_FIELD(d, lineText);
    VT_FIELD(d, hideWith);
    VT_FIELD(d, showFor);
    VT_METHOD(d, Hide);
}
VT_DEFINE_TYPE(LevelBrief)

void LevelBrief::start() {
    if (title.empty() && brief.empty())
        vt::Log::warning("LevelBrief on " + object().path() + " has neither a title nor a line; nothing is shown");
    if (titleText) titleText->setText(title);
    if (lineText) lineText->setText(brief);
    shown_ = panel && !(title.empty() && brief.empty());
    if (panel) panel->setActive(shown_);
}

void LevelBrief::update() {
    // Only the time on screen counts: an opening scene that hides the HUD holds the brief back.
    if (!shown_ || !panel->activeInHierarchy()) return;
    seen_ += world().time().deltaTime();
    // An unset hideWith leaves only the time limit; a showFor of 0 closes the plate on its first
    // visible update.
    const bool numberUp = hideWith && hideWith->activeInHierarchy();
    if (numberUp || seen_ >= showFor) Hide();
}

// Clearing shown_ makes this final: update no longer times or closes a panel that other code
// switches on again.
void LevelBrief::Hide() {
    shown_ = false;
    if (panel) panel->setActive(false);
}

}  // namespace game
