vortrel_game_subsystem(play
  BEHAVIOURS
    ControlsHelp
    CountDownTime
    DestinationManager
    GameManager
    LevelInfoRickShaw
    LevelLockManager
    PlayerPositionManager
    SaveReplayButton
    TruckControlSwich
    TruckGamePlay
    AutoThrottle
    OneThumbLayout
    HudTextScale
    SafePalette
    HudContrast
    LevelBrief
    CareerEnd
  SOURCES TruckGamePlayButtons.cpp RectPreset.cpp
  USES game_services vt_audio vt_core vt_input vt_physics vt_render vt_scene vt_services vt_settings vt_ui
       vt_vehicle)
