vortrel_game_subsystem(services
  BEHAVIOURS
    FireBaseInitlizer
    FirebaseCallScript
    SoundController
    SoundCueFlash
  SOURCES Accessibility.cpp Consent.cpp Constant.cpp Constantss.cpp GameConstants.cpp PlayerPrefStrings.cpp
    SoundMix.cpp BestTimes.cpp Controls.cpp
  USES vt_audio vt_core vt_input vt_services vt_settings)
