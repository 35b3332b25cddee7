vortrel_game_subsystem(flow
  BEHAVIOURS
    FIrstSceneLoader
    LoadingManager
  USES vt_core vt_scene vt_ui)
