#pragma once
// Runs the vehicles inside the physics step: player controls before fixedUpdate, forces after
// it, wheels, sound and readouts after the world stepped.
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/core/Service.hpp"
#include "platform/physics/StepListener.hpp"

namespace vt {

class World;
class VehicleController;

class VehicleSystem : public Service, public StepListener {
public:
    explicit VehicleSystem(World& world);
    static constexpr FrameSlot frameSlot = FrameSlot::vehicles;

    void add(VehicleController& v);
    void remove(VehicleController& v);
    const std::vector<Handle<VehicleController>>& vehicles() const { return vehicles_; }

    void beforeFixedUpdate(float dt) override;
    void beforeStep(float dt) override;
    void afterStep(float dt) override;

private:
    template <class Fn>
    void each(Fn&& fn);
    World& world_;
    std::vector<Handle<VehicleController>> vehicles_;
};

}  // namespace vt
