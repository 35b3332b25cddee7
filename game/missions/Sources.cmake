vortrel_game_subsystem(missions
  BEHAVIOURS
    CheckPointStart
    CheckPointHander
    CheckPointController
    CheckPointCollider
    CheckPointCollider1
    CheckPointEvent
    MapPoint
    MidPoint
    Timer
    FinishPoint
    FinishPointShark
    WappointCollisionScript
    LevControllerT
    LevelFail
    Fan
    PlanHandler
    PlayerHide
    ColliderEnter
    CollidersTouch
    EventScript
    RaceLevController
    CoinGenrater
    CoinColider
    pickupnos
    NosOff
    CoinAddController
    nos
    RivalRoute
    TargetArrow
    # Cargo and object targets
    ObjectsHander
    ObjectController
    InstantiateBox
    Drum1
    Drum2
    Drum
    InitialObjectOfLev3
    InitialObjectOfLev5
    # The photo mission and the mid-level vehicle change
    PhotosHander
    PhotoController
    photoCameraHandle
    SnapShot
    FlashFade
    CarChanging
    # The on-foot driver, and what the car smashes
    FarmerController
    DudeWalk
    destruction
    BreakGlass
    ShardFade
    GlassBreaker
    Broken
    # The HUD's mission line
    DistanceLine
    RaceLine
    TargetsLeftLine
    ScreenSwap
  SOURCES detail/TargetChain.cpp
  USES game_play game_services game_sound vt_audio vt_core vt_physics vt_render vt_settings vt_ui vt_vehicle game_cameras)
