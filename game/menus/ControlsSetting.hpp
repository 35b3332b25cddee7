#pragma once
// SETTINGS > CONTROLS: a row per action with two key cells and two pad cells. Pressing a cell
// waits for the key (or pad button) to bind there; Escape, or a pad's back, cancels the wait. A
// key or button another action of its group holds is refused, and the status line names that
// action. RESET puts back the defaults. Every change is stored at once.
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Text;
}  // namespace vt

namespace game {

class ControlsSetting : public vt::Behaviour {
    VT_TYPE(ControlsSetting)
public:
    static constexpr int kColumns = 4;  // key, second key, pad button, second pad button

    vt::Handle<vt::Object> ControlsPanel;
    // The captions of the cells, row by row in the actions' order, kColumns to a row.
    std::vector<vt::Handle<vt::Text>> Cells;
    vt::Handle<vt::Text> Status;

    void start() override;
    void update() override;
    void onDisable() override;

    void Open();
    // Cell `index` (row × kColumns + column) waits for its key or button.
    void Choose(int index);
    void Reset();
    // Cancels a wait, else closes the panel.
    void Back();

    // The cell waiting for a key or button, -1 none.
    int waitingCell() const { return waiting_; }

private:
    void show();
    void stopWaiting(std::string status);
    void bound(int result, const std::string& name);
    int waiting_ = -1;
    bool freshWait_ = false;
    unsigned shown_ = ~0u;
};

}  // namespace game
