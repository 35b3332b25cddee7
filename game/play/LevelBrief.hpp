#pragma once
// What a level asks, said when it starts: its title and one line on a plate over the road. Each
// level object carries its own, so only the level played speaks. The plate goes when the
// countdown's number comes up (the two share the middle of the screen) or after showFor seconds
// on screen.
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Text;
}

namespace game {

class LevelBrief : public vt::Behaviour {
    VT_TYPE(LevelBrief)
public:
    std::string title;                 // "LEVEL 6: CATCH HIM"
    std::string brief;                 // one line of what to do
    vt::Handle<vt::Object> panel;      // required: the plate, shared by every level
    vt::Handle<vt::Text> titleText;
    vt::Handle<vt::Text> lineText;
    vt::Handle<vt::Object> hideWith;   // the brief goes once this shows
    float showFor = 9.0f;

    void start() override;
    void update() override;
    void Hide();

private:
    bool shown_ = false;
    float seen_ = 0;
};

}  // namespace game
