vortrel_game_subsystem(menus
  BEHAVIOURS
    MainMenu
    MainMenuButtons
    SocailManager
    CarMovingScript
    AutoSelection
    TaskSelection
    LevelsPaging
    BusSelection
    EnvSelection
    JeepEnvSelection
    MenuSettings
    ConsentPanel
    RamSelectionSetting
    AccessibilitySetting
    SelectionSceneHandler
  USES game_services vt_audio vt_core vt_render vt_scene vt_services vt_settings vt_ui)
