#pragma once
// The race's mission line: the player's place against the rival and the gap between them. Both
// cars are followed along the race line's points (the children of `raceLine`, in lap order), so
// an oval that ends where it began still tells who is ahead.
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class Text;
}

namespace game {

class RaceLine : public vt::Behaviour {
    VT_TYPE(RaceLine)
public:
    vt::Handle<vt::Object> raceLine;  // required
    vt::Handle<vt::Object> rival;
    vt::Handle<vt::Object> plate;     // required
    vt::Handle<vt::Text> line;
    vt::Handle<vt::Object> after;     // the line waits until this has gone

    void start() override;
    void update() override;

    // Metres along the race line of a car that was last past point `index`; moves `index` on
    // while the car is nearer the next point than its own.
    static float progress(const std::vector<vt::Vec3>& points, vt::Vec3 car, std::size_t& index);
    // "1ST OF 2 | RIVAL 35 m BEHIND" for the player's and the rival's progress in metres.
    static std::string lineFor(float player, float rival);

private:
    std::vector<vt::Vec3> points_;
    std::size_t playerAt_ = 0, rivalAt_ = 0;
    vt::Handle<vt::Object> player_;
};

}  // namespace game
