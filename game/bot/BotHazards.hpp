#pragma once
// What the bot knows of the chase and of traffic: the criminal to catch, followed along the trail
// it drove so the car keeps to the road, and the police and traffic cars to keep clear of. It only
// looks at the scene; BotDriver turns its advice into the input state.
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class Object;
class World;
class PathFollower;
}  // namespace vt

namespace game {

class EnemyScript;

class BotHazards {
public:
    explicit BotHazards(vt::World& world) : world_(world) {}

    // The point to drive for while a free criminal is about: the next point of its trail the car
    // has not passed, or the criminal itself once the car is on its leg. Empty otherwise.
    vt::Object* chaseTarget(const vt::Object& car);
    // The fastest the car should go (m/s) to take the trail's bends ahead; very large off a chase.
    float chaseSpeed(const vt::Object& car, float brakeDecel) const;

    struct Advice {
        float aim = 0;        // degrees added to the heading, away from what is coming
        float speedCap = 1e9f;  // m/s
    };
    // Keeps clear of police and traffic cars that are, or soon will be, in the car's way.
    Advice avoid(const vt::Object& car, float speed);

private:
    struct Tracked {
        vt::Handle<vt::Object> object;
        vt::Vec3 last;
        vt::Vec3 velocity;
        bool traffic = false;
    };
    void refreshHazards();

    vt::World& world_;
    vt::Handle<EnemyScript> enemy_;
    int enemySearchIn_ = 0;
    int trail_ = 0;  // next trail point the car has not passed
    std::vector<Tracked> hazards_;
    int hazardSearchIn_ = 0;
    double lastTime_ = -1;
};

}  // namespace game
