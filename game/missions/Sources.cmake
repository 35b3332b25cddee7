list(APPEND GAME_SOURCES
  missions/CheckPointCollider.cpp
  missions/CheckPointCollider1.cpp
  missions/CheckPointController.cpp
  missions/CheckPointEvent.cpp
  missions/CheckPointHander.cpp
  missions/CheckPointStart.cpp
  missions/MapPoint.cpp
  missions/MidPoint.cpp
  missions/Types.cpp
)
