// Registers the behaviour types of this subsystem with the type registry.
#include "missions/CheckPointCollider.hpp"
#include "missions/CheckPointCollider1.hpp"
#include "missions/CheckPointController.hpp"
#include "missions/CheckPointEvent.hpp"
#include "missions/CheckPointHander.hpp"
#include "missions/CheckPointStart.hpp"
#include "missions/MapPoint.hpp"
#include "missions/MidPoint.hpp"

namespace game {
// Each call is made for its effect on the registry, so the cast to void drops the returned type on
// purpose. CheckPointCollider and CheckPointCollider1 are separate types, and registering one does
// not cover the other.
void registerMissionsTypes() {
    (void)CheckPointStart::staticType();
    (void)CheckPointHander::staticType();
    (void)CheckPointController::staticType();
    (void)CheckPointCollider::staticType();
    (void)CheckPointCollider1::staticType();
    (void)CheckPointEvent::staticType();
    (void)MapPoint::staticType();
    (void)MidPoint::staticType();
}
}  // namespace game
