#pragma once
// The bot's driving: it follows the route through its checkpoints, slows for bends, keeps up the
// speed a gate asks for, and backs out when it is stuck. Reached through game::Bot.
#include <vector>

#include "game/bot/BotCargo.hpp"
#include "game/bot/BotHazards.hpp"
#include "game/bot/BotPhotos.hpp"
#include "game/bot/BotOnFoot.hpp"
#include "game/bot/BotTenLevel.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class Object;
class World;
class VehicleController;
}  // namespace vt

namespace game {

class CheckPointCollider;
class LevControllerT;
class TruckGamePlay;

class BotDriver {
public:
    explicit BotDriver(vt::World& world);
    // Call before every world.step.
    void beforeFrame();

    // The checkpoint it drives for, empty when none is live.
    vt::Object* target() const { return target_.get(); }
    bool reversing() const { return reverseUntil_ > now(); }
    // What it wrote last, for tests and diagnostics.
    float steer() const { return steer_; }
    float pedal() const { return pedal_; }
    // How hard the car has been seen to brake, m/s^2.
    float brakeDecel() const { return brakeDecel_; }

private:
    enum class Phase { Waiting, Driving, Over };

    Phase phase() const;
    vt::Object* findPlayer();
    vt::Object* findTarget(const vt::Object& car);
    // With no checkpoint live: the nearest finish line, water finish or race finish.
    vt::Object* findFinish(vt::Vec3 at) const;
    // With nothing else to drive for: a drop-off whose passenger still waits to be let out.
    vt::Object* findDropOff(vt::Vec3 at) const;
    // The ten-level game: the destination that the car's tag completes, or the point to push
    // its own object there from, while no panel is up.
    vt::Object* findDestination(const vt::Object& car);
    // The target is a drop-off whose passenger is already walking to the door.
    static bool passengerOut(const vt::Object& target);
    // The race: the next point of the rival's race line while the finish line is undecided.
    vt::Object* raceTarget(vt::Vec3 at);
    // No faster than the race line's bends ahead allow; cruise when not racing.
    float raceSpeed(vt::Vec3 at) const;
    void takeTarget(vt::Object* target, vt::Vec3 legFrom, bool predicted);
    vt::Vec3 aimPoint(vt::Vec3 at, float speed) const;
    float desiredSpeed(vt::Vec3 at, float heading) const;
    void learnBraking(const vt::VehicleController& vehicle, double t);
    void drive(vt::Object& car, const vt::VehicleController& vehicle, vt::Object* target);
    void stop(const vt::VehicleController& vehicle);
    void write(float steer, float pedal);
    double now() const;

    vt::World& world_;
    BotHazards hazards_;
    BotCargo cargo_;
    BotPhotos photos_;
    BotOnFoot onFoot_;
    BotTenLevel tenLevel_;
    bool chasing_ = false;  // the target is the criminal or its trail
    vt::Handle<vt::Object> player_;
    vt::Handle<TruckGamePlay> gameplay_;
    vt::Handle<vt::Object> target_;
    bool predicted_ = false;  // the reached checkpoint's next one, not switched on yet
    vt::Vec3 legFrom_;        // where the leg to the target starts
    std::vector<vt::Handle<CheckPointCollider>> gates_;
    // Scene searches while nothing is found are spread out, so an idle bot costs little.
    int playerSearchIn_ = 0;
    int gameplaySearchIn_ = 0;
    int targetSearchIn_ = 0;
    int raceSearchIn_ = 0;

    vt::Handle<vt::Object> raceLine_;  // its children are the points, in driving order
    vt::Handle<LevControllerT> raceFinish_;
    int racePoint_ = 0;

    // Heading of the last frame, for the turn rate.
    float lastYaw_ = 0;
    double lastTime_ = -1;
    float yawRate_ = 0;  // degrees a scaled second

    float brakeDecel_;
    float lastForward_ = 0;  // m/s
    bool wasBraking_ = false;

    double stuckSince_ = -1;
    double reverseUntil_ = -1;
    float reverseSteer_ = 0;
    float lastReverseSteer_ = 0;
    double detourFrom_ = -1;  // when it last backed out of being stuck
    vt::Vec3 stuckAt_;
    float detourSide_ = 0;  // -1 left of the target, 1 right

    float steer_ = 0;
    float pedal_ = 0;
};

}  // namespace game
