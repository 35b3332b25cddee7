list(APPEND PLATFORM_SOURCES
  vehicle/BrakeLights.cpp
  vehicle/CarAI.cpp
  vehicle/DrivingControls.cpp
  vehicle/NavAgent.cpp
  vehicle/PathFollower.cpp
  vehicle/SteeringWheel.cpp
  vehicle/VehicleCamera.cpp
  vehicle/VehicleController.cpp
  vehicle/VehicleDrive.cpp
  vehicle/VehicleSystem.cpp
)
