#pragma once
// What the bot knows of a photo chain: the live photo point to drive into, and while one is
// taking its photo (the game in slow motion), the next one in the chain, which goes live when the
// photo is taken. It only looks at the scene; BotDriver drives for what it names.
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class Object;
class World;
}  // namespace vt

namespace game {

class PhotosHander;

class BotPhotos {
public:
    explicit BotPhotos(vt::World& world) : world_(world) {}

    // The photo point to drive for; empty when there is no chain or its photos are all taken.
    vt::Object* target();
    // Where the leg to the target starts: the point taken last, or the car's start.
    vt::Vec3 legFrom() const { return legFrom_; }
    // The point that follows `point` in its chain, for the bends ahead; empty at the end.
    static vt::Object* nextOf(const vt::Object* point);
    // A photo point is no target once the chain names another or none: the last one taken must
    // not draw the car back.
    static bool isPhotoPoint(const vt::Object* o);

private:
    vt::World& world_;
    vt::Handle<PhotosHander> chain_;
    int searchIn_ = 0;
    vt::Vec3 legFrom_;
};

}  // namespace game
