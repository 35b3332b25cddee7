vortrel_bench(bench_game SOURCES BenchSession.cpp game/BenchLevelBench.cpp game/TrafficBench.cpp game/MenuSceneBench.cpp game/GlassWallBench.cpp LIBS frontend)
