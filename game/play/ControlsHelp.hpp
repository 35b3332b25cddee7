#pragma once
// What the controls do, shown over the first level a player ever starts while the countdown
// waits, then never again: the "firsttimeHelp" flag says it has been seen. Its lines name the
// keys the player has bound.
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class KeyBindings;
class Text;
}  // namespace vt

namespace game {

class ControlsHelp : public vt::Behaviour {
    VT_TYPE(ControlsHelp)
public:
    vt::Handle<vt::Object> panel;  // required: the help, hidden again after showFor seconds
    float showFor = 5.0f;
    // The driving, nitro and camera lines, written from the bindings as the help shows.
    std::vector<vt::Handle<vt::Text>> lines;

    void start() override;
    void Hide();

    // The help's lines for these bindings.
    static std::vector<std::string> linesFor(const vt::KeyBindings& bindings);
};

}  // namespace game
