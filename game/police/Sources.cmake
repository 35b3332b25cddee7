# Police chases, the criminal of the chase level and fatal traffic.
vortrel_game_subsystem(police
  BEHAVIOURS
    PoliceCarNavMesh
    PoliceFollowScript
    PoliceSuccess
    EnemyScript
    WayPointControler
    RealFromCriminal
    PoliceLightScript
    MoveToEnemyScript
    CrimeScene
    ChaseOutcome
    AvoidFromTrafficScript
    TrafficEnablingCheck
    EdgeMarker
  SOURCES
    GameOverCall.cpp
  USES game_play game_services vt_core vt_input vt_physics vt_render vt_settings vt_ui vt_vehicle)
