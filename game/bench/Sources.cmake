# Behaviours of the benchmark scenes.
vortrel_game_subsystem(bench
  BEHAVIOURS
    BenchSpinner
    TriggerCounter
  USES vt_core vt_physics)
