list(APPEND GAME_SOURCES
  play/CountDownTime.cpp
  play/LevelInfoRickShaw.cpp
  play/Timer.cpp
  play/TruckControlSwich.cpp
  play/TruckGamePlay.cpp
  play/TruckGamePlayButtons.cpp
  play/Types.cpp
)
