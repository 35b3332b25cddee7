list(APPEND GAME_SOURCES menus/Types.cpp)
