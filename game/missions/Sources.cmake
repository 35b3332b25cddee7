list(APPEND GAME_SOURCES missions/Types.cpp)
