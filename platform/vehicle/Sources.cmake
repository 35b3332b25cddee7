list(APPEND PLATFORM_SOURCES
  vehicle/DrivingControls.cpp
  vehicle/SteeringWheel.cpp
  vehicle/VehicleController.cpp
  vehicle/VehicleDrive.cpp
  vehicle/VehicleSystem.cpp
)
