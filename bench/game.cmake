vortrel_bench(bench_game SOURCES game/BenchLevelBench.cpp LIBS frontend)
