vortrel_bench(bench_physics SOURCES
  physics/TriggerGrowthBench.cpp
  physics/BulletReference.cpp
  physics/WorldStepBench.cpp
  LIBS platform PkgConfig::BULLET)
