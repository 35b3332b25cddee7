vortrel_bench(bench_scene SOURCES scene/SceneLoadBench.cpp LIBS platform)
