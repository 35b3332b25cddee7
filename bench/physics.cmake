vortrel_bench(bench_physics SOURCES
  physics/TriggerGrowthBench.cpp
  physics/BulletReference.cpp
  LIBS platform PkgConfig::BULLET)
