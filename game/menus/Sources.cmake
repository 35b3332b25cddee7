vortrel_game_subsystem(menus
  BEHAVIOURS
    QuickStartMenu
    SelectionSceneHandler
  USES game_services vt_core vt_scene vt_settings vt_ui)
