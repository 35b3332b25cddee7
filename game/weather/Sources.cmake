list(APPEND GAME_SOURCES weather/Types.cpp)
