# Per-level snow and rain, the rain on the windscreen and the environment re-skins.
vortrel_game_subsystem(weather
  BEHAVIOURS
    WeatherScriptForMain
    WeatherEnabler
    WeatherDetecter
    WeatherScript
    EnviormentSetting
    RainEffect
    WiperSweep
    # Planar reflection
    PlanerReflactionManager
  USES game_services vt_core vt_render vt_settings vt_ui)
