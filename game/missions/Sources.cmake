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
  USES game_play game_services vt_audio vt_core vt_physics vt_render vt_settings vt_ui vt_vehicle)
