vortrel_game_subsystem(flow
  BEHAVIOURS
    FIrstSceneLoader
  USES vt_core vt_scene)
