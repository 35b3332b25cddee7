vortrel_bench(bench_core SOURCES core/FrameBench.cpp LIBS platform)
