list(APPEND GAME_SOURCES services/Types.cpp)
