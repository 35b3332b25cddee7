vortrel_game_subsystem(flow
  BEHAVIOURS
    FIrstSceneLoader
    LoadingManager
    LoadingSpin
    StartGame
    StartSceneScript
    BlackOutController
    BlackOutFade
    GameObjectsForcFullyEnable
    FrameSetting
  USES game_play game_services vt_core vt_scene vt_services vt_settings vt_ui)
