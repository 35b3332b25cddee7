list(APPEND GAME_SOURCES police/Types.cpp)
