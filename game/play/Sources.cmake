list(APPEND GAME_SOURCES
  play/LevelInfoRickShaw.cpp
  play/Timer.cpp
  play/TruckControlSwich.cpp
  play/Types.cpp
)
