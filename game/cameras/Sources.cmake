vortrel_game_subsystem(cameras
  BEHAVIOURS
    # Vehicle and scenery animators
    SteeringWheelRotation
    Tyre
    WheelRotation
    RotationScript
    Rotate
    RingRotation
    HelicopterWingsRotation
    KunaiRotation
    MoveScript
    destroyAfter
    Movemen2D
    AnimationController
    MyAnimationControl
    Boots
    HeadLights
    rigi
    name
    # Cameras
    CameraOrbit
    CameraON
    CameraLookToword
    LookAtCamera
    RadarCameraFollow
    setMapCamera
    MouseLook2
    rotatecamera
    setcom
    myscriptForCam
    SteadyViews
  SOURCES
    # Cameras
    CameraMath.cpp
    PointerDrag.cpp
  USES game_services vt_core vt_input vt_physics vt_render vt_settings vt_ui vt_vehicle)
