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
  USES vt_core vt_input vt_physics vt_render vt_vehicle)
