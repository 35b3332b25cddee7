vortrel_bench(bench_ui SOURCES ui/FocusBench.cpp LIBS platform)
