#pragma once
// A pressable control. A press is the pointer going down on it and letting go over it; then
// its onClick bindings run. onPointerDown and onPointerUp run on the way down and up wherever
// the pointer lets go (tints, hold-to-drive controls). A shortcut key (an input key name such
// as "Escape" or "Return") presses it while it is active and interactable.
#include <string>
#include <vector>

#include "platform/ui/Binding.hpp"
#include "platform/ui/Selectable.hpp"

namespace vt {

class Button : public Selectable {
    VT_TYPE(Button)
public:
    std::vector<Binding> onClick;
    std::vector<Binding> onPointerDown;
    std::vector<Binding> onPointerUp;
    std::string shortcut;

    // Runs the onClick bindings now, whatever the button's state (the UI checks before calling).
    void click() { invokeAll(onClick); }

protected:
    void pointerDown(Vec2, const Rect&) override { invokeAll(onPointerDown); }
    void pointerUp(bool over) override;
};

}  // namespace vt
