list(APPEND GAME_SOURCES ads/Types.cpp)
