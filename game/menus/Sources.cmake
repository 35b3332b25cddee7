list(APPEND GAME_SOURCES menus/QuickStartMenu.cpp menus/Types.cpp)
