/*
 * Builds a mission list from the scene's own objects and keeps one entry selected. At start the
 * children of the two containers become parallel lists, where the same index means the same
 * mission, and the locked entries are marked. SelectLevelNo then moves the selection, with
 * SelectedLevelNo remembering which panel to hide next time. The choice reaches the settings only
 * in NextButtonPressed.
 */
#include "game/menus/SelectionSceneHandler.hpp"

#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game {

namespace {
constexpr vt::Color kLockedPanel{1, 1, 1, 50.0f / 255};
constexpr vt::Color kLockedLabel{1, 1, 1, 20.0f / 255};
constexpr vt::Color kOpenLabel{1, 1, 1, 1};

// Gives null for an index outside the list as well as for an empty handle, so callers can pass an
// unchecked entry number and test just the result.
template <class T>
T* at(const std::vector<vt::Handle<T>>& list, int i) {
    return i >= 0 && std::size_t(i) < list.size() ? list[std::size_t(i)].get() : nullptr;
}
}  // namespace

void SelectionSceneHandler::declare(vt::TypeDecl<SelectionSceneHandler>& d) {
    VT_FIELD(d, SelectedLevelNo);
    VT_FIELD(d, MissionsGO);
    VT_FIELD(d, ButtonsGO);
    VT_FIELD(d, LevelMissions);
    VT_FIELD(d, Buttons);
    VT_FIELD(d, ButtonLocks);
    VT_FIELD(d, PlayButton);
    VT_FIELD(d, LevelMissionTexts);
    VT_FIELD(d, LevelMissionLabel);
    VT_FIELD(d, LockText);
    VT_METHOD(d, SelectLevelNo);
    VT_METHOD(d, LevelDidSelected);
    VT_METHOD(d, NextButtonPressed);
    VT_METHOD(d, BackButtonPressed);
}
VT_DEFINE_TYPE(SelectionSceneHandler)

int SelectionSceneHandler::unlocked() const { return world().service<vt::Settings>().get(keys::UnlockedLevels); }

void SelectionSceneHandler::start() {
    // Emptied first, so that the lists hold the containers' children and nothing set beforehand
    // shifts the indices.
    LevelMissions.clear();
    Buttons.clear();
    ButtonLocks.clear();
    if (MissionsGO)
        for (vt::Object* panel : MissionsGO->children()) {
            LevelMissions.emplace_back(panel);
            panel->setActive(false);
        }
    if (ButtonsGO)
        for (vt::Object* button : ButtonsGO->children()) {
            Buttons.emplace_back(button);
            // A button without children still adds an empty handle. This keeps ButtonLocks as long
            // as Buttons, which the loop below relies on when it indexes both with i.
            ButtonLocks.emplace_back(button->children().empty() ? nullptr : button->children().front());
        }
    if (LevelMissions.size() < Buttons.size() || LevelMissionTexts.size() < LevelMissions.size())
        vt::Log::error("SelectionSceneHandler on " + object().path() + ": " + std::to_string(Buttons.size()) +
                       " buttons, " + std::to_string(LevelMissions.size()) + " mission panels and " +
                       std::to_string(LevelMissionTexts.size()) + " mission texts do not match");
    const int u = unlocked();
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        // The stored number is the highest open index: with 2, entries 0 to 2 are open and 3
        // onward are locked.
        const bool locked = int(i) > u;
        if (vt::Object* lock = ButtonLocks[i].get()) lock->setActive(locked);
        if (locked)
            if (vt::Object* panel = at(LevelMissions, int(i)))
                if (auto* image = panel->getComponent<vt::Image>()) image->color = kLockedPanel;
    }
    SelectLevelNo(0);
}

void SelectionSceneHandler::SelectLevelNo(int lNo) {
    // The old panel has to be hidden before SelectedLevelNo is overwritten, or its index would be
    // lost. Choosing the same entry again hides it and then shows it.
    if (vt::Object* shown = at(LevelMissions, SelectedLevelNo)) shown->setActive(false);
    SelectedLevelNo = lNo;
    if (vt::Object* panel = at(LevelMissions, lNo)) panel->setActive(true);
    const bool locked = lNo > unlocked();
    if (LevelMissionLabel) LevelMissionLabel->color = locked ? kLockedLabel : kOpenLabel;
    if (LockText) LockText->setActive(locked);
    if (LevelMissionLabel) {
        // The texts are a separate list and can be shorter than the panels. An entry without one
        // leaves the previous text on the label.
        if (lNo >= 0 && std::size_t(lNo) < LevelMissionTexts.size())
            LevelMissionLabel->setText(LevelMissionTexts[std::size_t(lNo)]);
        else
            vt::Log::warning("SelectionSceneHandler on " + object().path() + ": entry " + std::to_string(lNo) +
                             " has no mission text");
    }
}

void SelectionSceneHandler::LevelDidSelected(int lNo) { SelectLevelNo(lNo); }

void SelectionSceneHandler::NextButtonPressed() {
    // A locked entry is stored too; the screen does not refuse it.
    world().service<vt::Settings>().set(keys::SelectedLevel, SelectedLevelNo);
}

void SelectionSceneHandler::BackButtonPressed() {}

}  // namespace game
