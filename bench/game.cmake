vortrel_bench(bench_game SOURCES game/BenchLevelBench.cpp game/TrafficBench.cpp game/MenuSceneBench.cpp game/GlassWallBench.cpp LIBS frontend)
