list(APPEND GAME_SOURCES
  sound/AudioHandler.cpp
  sound/BusSoundController.cpp
  sound/HappySoundScript.cpp
  sound/MusicManager.cpp
  sound/TriggerToPlaySound.cpp
  sound/Types.cpp
)
