vortrel_game_subsystem(ads
  BEHAVIOURS
    AdsShow
  USES vt_core vt_services)
