list(APPEND GAME_SOURCES play/Types.cpp)
