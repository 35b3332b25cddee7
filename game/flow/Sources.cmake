list(APPEND GAME_SOURCES flow/Types.cpp)
