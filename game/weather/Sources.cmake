vortrel_game_subsystem(weather
  BEHAVIOURS
    # Planar reflection
    PlanerReflactionManager
  USES vt_core vt_render)
