list(APPEND GAME_SOURCES bench/BenchSpinner.cpp bench/TriggerCounter.cpp bench/Types.cpp)
