list(APPEND GAME_SOURCES
  services/Constant.cpp
  services/Constantss.cpp
  services/FireBaseInitlizer.cpp
  services/FirebaseCallScript.cpp
  services/GameConstants.cpp
  services/PlayerPrefStrings.cpp
  services/SoundController.cpp
  services/Types.cpp
)
