list(APPEND GAME_SOURCES
  services/Constantss.cpp
  services/GameConstants.cpp
  services/PlayerPrefStrings.cpp
  services/SoundController.cpp
  services/Types.cpp
)
