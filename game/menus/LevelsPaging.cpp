/*
 * Keeps one number, SelectedPage, and draws the level list from it. The start step picks the page
 * from the stored lockFrom, NextPage and PrePage move it by one within the list, and each then
 * runs Positioning, Buttning and Paging. Another change of SelectedPage needs the same three calls
 * to show.
 */
#include "game/menus/LevelsPaging.hpp"

#include <algorithm>
#include <string>

#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"

namespace game {

void LevelsPaging::declare(vt::TypeDecl<LevelsPaging>& d) {
    VT_FIELD(d, circuls);
    VT_FIELD(d, LevelTabs);
    VT_FIELD(d, LevelTabSize);
    VT_FIELD(d, NextBtn);
    VT_FIELD(d, PreBtn);
    VT_FIELD(d, unlockedLevels);
    VT_FIELD(d, SelectedPage);
    VT_FIELD(d, lockFrom);
    VT_METHOD(d, NextPage);
    VT_METHOD(d, PrePage);
}
VT_DEFINE_TYPE(LevelsPaging)

void LevelsPaging::start() {
    lockFrom = world().service<vt::Settings>().get(keys::lockFrom);
    // The tab that holds the highest open level, so the list opens where the player goes on:
    // with ten a tab, 0 to 9 the first, 10 to 19 the second; beyond the list, the last tab.
    if (LevelTabSize <= 0) {
        // SelectedPage keeps its value in this case, since the division below needs a size above
        // 0.
        vt::Log::error("LevelsPaging on " + object().path() + ": LevelTabSize " + std::to_string(LevelTabSize) +
                       " must be above 0");
    } else if (!LevelTabs.empty()) {
        const int last = int(LevelTabs.size()) - 1;
        // Level 23 with ten a tab gives 2, the third tab; with only two tabs the clamp brings it
        // to 1.
        SelectedPage = std::clamp(std::max(lockFrom, 0) / LevelTabSize, 0, last);
    }
    Positioning();
    Buttning();
    Paging();
}

void LevelsPaging::Positioning() {
    for (std::size_t i = 0; i < LevelTabs.size(); ++i)
        if (vt::Object* o = LevelTabs[i].get()) o->setActive(int(i) == SelectedPage);
}

void LevelsPaging::Buttning() {
    const int tabs = int(LevelTabs.size());
    // With three tabs Next is live on pages 0 and 1, Previous on 1 and 2.
    if (vt::Button* b = NextBtn.get()) b->interactable = SelectedPage < tabs - 1;
    if (vt::Button* b = PreBtn.get()) b->interactable = SelectedPage > 0;
}

void LevelsPaging::Paging() {
    for (std::size_t i = 0; i < circuls.size(); ++i)
        if (vt::Object* o = circuls[i].get()) o->setActive(int(i) == SelectedPage);
}

void LevelsPaging::NextPage() {
    const int last = int(LevelTabs.size()) - 1;
    SelectedPage += 1;
    if (SelectedPage >= last) {
        // For an empty list last is -1, so the page falls back to 0 instead of going negative.
        SelectedPage = last < 0 ? 0 : last;
        if (vt::Button* b = NextBtn.get()) b->interactable = false;
    } else if (vt::Button* b = NextBtn.get()) {
        b->interactable = true;
    }
    Positioning();
    Buttning();
    Paging();
}

void LevelsPaging::PrePage() {
    SelectedPage -= 1;
    // A call on page 0 gives -1, which is set back to 0 before the tabs are redrawn.
    if (SelectedPage <= 0) {
        SelectedPage = 0;
        if (vt::Button* b = PreBtn.get()) b->interactable = false;
    } else if (vt::Button* b = PreBtn.get()) {
        b->interactable = true;
    }
    Positioning();
    Buttning();
    Paging();
}

}  // namespace game
