# Reading a million-event analytics log into the level funnel.
vortrel_bench(bench_report SOURCES report/LogReadBench.cpp LIBS frontend_report)
