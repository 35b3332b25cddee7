/*
 * Runs the level list from the stored progress. At start it fills in the coin total and best
 * times, takes the locks off the open levels and may pick one level by itself. SelectLevelNum then
 * sorts each choice into open, next locked or further on, and only an open one is written to
 * "SelectedTask", which must be in place before PlayLevel. The lists are matched by level index.
 * The lockFrom member is a clamped copy for drawing the locks, while choosing a level reads the
 * stored value afresh.
 */
#include "game/menus/TaskSelection.hpp"

#include <string>

#include "game/menus/detail/MenuKit.hpp"
#include "game/services/PlayerPrefStrings.hpp"
#include "game/services/BestTimes.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Animator.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game {

using namespace menukit;

void TaskSelection::declare(vt::TypeDecl<TaskSelection>& d) {
    VT_FIELD(d, BlackOut);
    VT_FIELD(d, BusSelection);
    VT_FIELD(d, busselection);
    VT_FIELD(d, TotalCoins);
    VT_FIELD(d, totalCoinsCount);
    VT_FIELD(d, Tasks);
    VT_FIELD(d, Taskslock);
    VT_FIELD(d, lockFrom);
    VT_FIELD(d, LoadingSpin);
    VT_FIELD(d, LevelStars);
    VT_FIELD(d, GameSounds);
    VT_FIELD(d, EnvSelection);
    VT_FIELD(d, MainMenu);
    VT_FIELD(d, playButton);
    VT_FIELD(d, WatchAdButtton);
    VT_FIELD(d, VehicleSelection3d);
    VT_FIELD(d, AdNotAvialWindow);
    VT_FIELD(d, BestTimes);
    VT_METHOD(d, SelectLevelNum);
    VT_METHOD(d, PlayLevel);
    VT_METHOD(d, Close);
    VT_METHOD(d, WatchAdButton_Click);
    VT_METHOD(d, StarAssignment);
}
VT_DEFINE_TYPE(TaskSelection)

void TaskSelection::start() {
    // A mismatch is logged and the start goes on, since each later use of an index is checked
    // against the list it reads.
    if (Tasks.size() != Taskslock.size() || Tasks.size() != LevelStars.size())
        vt::Log::error("TaskSelection on " + object().path() + ": Tasks, Taskslock and LevelStars hold " +
                       std::to_string(Tasks.size()) + ", " + std::to_string(Taskslock.size()) + " and " +
                       std::to_string(LevelStars.size()) + "; they must be equal");
    auto& settings = world().service<vt::Settings>();
    setText(TotalCoins, std::to_string(settings.get(keys::BusTotalCoins)));
    setActive(EnvSelection, false);
    setActive(MainMenu, false);
    InitLockLevels();
    setActive(VehicleSelection3d, false);
    setActive(AdNotAvialWindow, false);
    for (std::size_t i = 0; i < BestTimes.size(); ++i)
        setText(BestTimes[i], best::text(best::timeOf(settings, int(i))));
    pickNextLevel();
}

void TaskSelection::pickNextLevel() {
    // Back from a completion panel's NEXT ("Restart" set), the level it stored is already
    // picked: PLAY shows and takes the focus, so the next level is one press away.
    auto& settings = world().service<vt::Settings>();
    if (settings.get(PlayerPrefStrings::restartKey()) != 1) return;
    const int next = settings.get(keys::SelectedTask);
    // The stored level must be in the list and already open. With 10 tiles and a stored lockFrom
    // of 4, level 4 is picked but 5 is not, and the buttons and highlights stay as they were.
    if (next < 0 || std::size_t(next) >= Tasks.size() || next > settings.get(keys::lockFrom)) return;
    for (std::size_t i = 0; i < Tasks.size(); ++i) setHighlight(i, false);
    setActive(playButton, true);
    setActive(WatchAdButtton, false);
    setHighlight(std::size_t(next), true);
}

void TaskSelection::onEnable() {
    // Opened again in the same visit (back from the environment panel), the list still takes
    // the screen alone; its first opening does this in start.
    if (!started()) return;
    setActive(EnvSelection, false);
    setActive(MainMenu, false);
}

// Switches off locks 0 to lockFrom and recolours the label of the highest open level. With 10
// locks, a stored 12 is cut to 9, so all ten open. Locks above lockFrom are not touched and show
// as the scene has them.
void TaskSelection::InitLockLevels() {
    lockFrom = world().service<vt::Settings>().get(keys::lockFrom);
    const int count = int(Taskslock.size());
    if (lockFrom >= count) lockFrom = count - 1;
    // A damaged save below 0 still leaves level 0 open, as a fresh one does.
    if (lockFrom < 0) lockFrom = 0;
    // With no locks the two clamps end at 0 (first -1, then raised), so the loop below would read
    // Taskslock[0] from an empty list.
    if (count == 0) return;
    for (int i = 0; i <= lockFrom; ++i) setActive(Taskslock[std::size_t(i)], false);
    // Taskslock set the limit for lockFrom, and Tasks may be shorter, so the index is checked
    // again here.
    if (std::size_t(lockFrom) < Tasks.size())
        if (vt::Object* label = child(Tasks[std::size_t(lockFrom)].get(), kLabelChild))
            if (auto* t = label->getComponent<vt::Text>()) t->color = kHighestOpenLabel;
}

void TaskSelection::setHighlight(std::size_t index, bool on) {
    if (index >= Tasks.size()) return;
    if (vt::Object* o = Tasks[index].get())
        if (auto* a = o->getComponent<vt::Animator>()) {
            a->setEnabled(on);
            if (!on) o->transform().setLocalScale({1, 1, 1});  // not left mid-pulse
        }
}

// With a stored lockFrom of 4, levels 0 to 4 are stored and offer play, 5 offers the ad button,
// and 6 onwards hides both buttons without a click sound. A locked choice leaves the earlier
// "SelectedTask" in place.
void TaskSelection::SelectLevelNum(int LNum) {
    for (std::size_t i = 0; i < Tasks.size(); ++i) setHighlight(i, false);
    // Only a level of the list may reach "SelectedTask": the gameplay scene indexes its levels by it.
    if (LNum < 0 || std::size_t(LNum) >= Tasks.size()) {
        vt::Log::error("TaskSelection on " + object().path() + ": level " + std::to_string(LNum) +
                       " is not in its list of " + std::to_string(Tasks.size()));
        return;
    }
    auto& settings = world().service<vt::Settings>();
    const int open = settings.get(keys::lockFrom);
    if (LNum > open + 1) {
        setActive(playButton, false);
        setActive(WatchAdButtton, false);
    } else if (LNum == open + 1) {
        setActive(playButton, false);
        setActive(WatchAdButtton, true);
        click(*this, GameSounds);
    } else {
        settings.set(keys::SelectedTask, LNum);
        setActive(playButton, true);
        setActive(WatchAdButtton, false);
        click(*this, GameSounds);
    }
    // Locked levels are highlighted too, so the list shows which tile was pressed. The loop at the
    // top has cleared the others, which keeps it to one highlight at a time.
    setHighlight(std::size_t(LNum), true);
}

// Does not name the level to play: it was stored by SelectLevelNum, or before this list started
// when pickNextLevel offered it.
void TaskSelection::PlayLevel() {
    setActive(BlackOut, true);
    setActive(LoadingSpin, true);
    object().setActive(false);
    // Clears the flag pickNextLevel looks for, so a later start of this list picks nothing by
    // itself unless the flag is set again.
    world().service<vt::Settings>().set(PlayerPrefStrings::restartKey(), 0);
}

void TaskSelection::Close() {
    click(*this, GameSounds);
    setActive(BlackOut, true);
    object().setActive(false);
    setActive(EnvSelection, true);
    setActive(VehicleSelection3d, true);
}

void TaskSelection::WatchAdButton_Click() {
    setActive(AdNotAvialWindow, true);
    startRoutine(adWindowWait());
}

vt::Routine TaskSelection::adWindowWait() {
    co_await vt::wait(1.5);
    setActive(AdNotAvialWindow, false);
}

// Lights the first stars of a level's row: a stored count of 2 colours children 0 and 1. A count
// larger than the row, or an empty row handle, does no harm because child() returns nullptr. Stars
// are only ever lit here, not dimmed again.
void TaskSelection::StarAssignment(int LNo) {
    if (LNo < 0 || std::size_t(LNo) >= LevelStars.size()) return;
    const int count = world().service<vt::Settings>().get(keys::Star(LNo));
    vt::Object* row = LevelStars[std::size_t(LNo)].get();
    for (int i = 0; i < count; ++i)
        if (vt::Object* star = child(row, std::size_t(i)))
            if (auto* image = star->getComponent<vt::Image>()) image->color = kStarLit;
}

}  // namespace game
