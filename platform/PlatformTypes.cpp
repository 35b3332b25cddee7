/*
 * Asks the platform's audio, physics and vehicle components for their static types, and leaves
 * render and UI types to their own functions.
 */
#include "PlatformTypes.hpp"

#include "audio/AudioListener.hpp"
#include "audio/AudioSource.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/CapsuleCollider.hpp"
#include "physics/CharacterMotor.hpp"
#include "physics/MeshCollider.hpp"
#include "physics/PlaneCollider.hpp"
#include "physics/Rigidbody.hpp"
#include "physics/SphereCollider.hpp"
#include "render/RenderTypes.hpp"
#include "vehicle/BrakeLights.hpp"
#include "vehicle/CarAI.hpp"
#include "vehicle/DrivingControls.hpp"
#include "vehicle/NavAgent.hpp"
#include "vehicle/PathFollower.hpp"
#include "vehicle/SteeringWheel.hpp"
#include "vehicle/VehicleCamera.hpp"
#include "vehicle/VehicleController.hpp"
#include "ui/UiTypes.hpp"

namespace vt {

// Must run before a scene file that names these components is read. The calls are made for their
// effect, so the results are discarded. A component added to audio, physics or vehicle needs its
// own line and include, as nothing here discovers types by itself.
void registerPlatformTypes() {
    // Render and UI components are listed behind these two calls, so additions to them belong
    // there.
    registerRenderTypes();
    registerUiTypes();
    (void)AudioSource::staticType();
    (void)AudioListener::staticType();
    (void)Rigidbody::staticType();
    (void)BoxCollider::staticType();
    (void)SphereCollider::staticType();
    (void)CapsuleCollider::staticType();
    (void)CharacterMotor::staticType();
    (void)MeshCollider::staticType();
    (void)PlaneCollider::staticType();
    (void)VehicleController::staticType();
    (void)DrivingControls::staticType();
    (void)SteeringWheel::staticType();
    (void)VehicleCamera::staticType();
    (void)CarAI::staticType();
    (void)BrakeLights::staticType();
    (void)PathFollower::staticType();
    (void)NavAgent::staticType();
}

}  // namespace vt
