vortrel_game_subsystem(sound
  BEHAVIOURS
    AudioHandler
    BusSoundController
    HappySoundScript
    MusicManager
    TriggerToPlaySound
  USES game_services vt_audio vt_core vt_physics vt_scene vt_settings vt_vehicle)
