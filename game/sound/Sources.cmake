list(APPEND GAME_SOURCES sound/Types.cpp)
