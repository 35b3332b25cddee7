#pragma once
// What the bot knows of the ten-level game's pushed objects: a destination that another tag than
// the car's completes wants its object brought there, so the bot drives for a point that it moves
// every frame: first behind the object on the line to the destination, then through it.
#include <string_view>

#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class Object;
class World;
}  // namespace vt

namespace game {

class BotTenLevel {
public:
    explicit BotTenLevel(vt::World& world) : world_(world) {}
    // The live object tagged `tag` nearest to `destination`, or nullptr.
    vt::Object* objectFor(const vt::Object& destination, std::string_view tag) const;
    // The point to drive for to bring `object` to `destination`.
    vt::Object* pushPoint(vt::Object& object, vt::Object& destination);
    // Moves the point along with the object and the car; call before driving each frame. The
    // point goes when its object or destination does, so the bot looks again.
    void follow(const vt::Object& car);
    // The highest speed, m/s, that the push allows: an object hit hard flies off the line.
    float speedCap(const vt::Object* target) const;
    bool pushing() const { return pushing_; }

private:
    vt::World& world_;
    vt::Handle<vt::Object> point_;
    vt::Handle<vt::Object> object_;
    vt::Handle<vt::Object> destination_;
    bool pushing_ = false;  // lined up behind the object, driving through it
    float gap_ = 0;         // metres from the car to the point
};

}  // namespace game
