vortrel_bench(audio_bench SOURCES audio/MixBench.cpp LIBS platform)
