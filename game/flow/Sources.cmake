list(APPEND GAME_SOURCES flow/FIrstSceneLoader.cpp flow/Types.cpp)
