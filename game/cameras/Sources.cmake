list(APPEND GAME_SOURCES cameras/Types.cpp)
