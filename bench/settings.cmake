vortrel_bench(bench_settings SOURCES settings/SettingsBench.cpp LIBS game platform)
