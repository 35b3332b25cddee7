# Frames per second of the desktop front end; needs a display: run it under xvfb-run.
vortrel_bench(frontend_bench SOURCES BenchSession.cpp frontend/DesktopFrameBench.cpp frontend/MenuFrameBench.cpp LIBS frontend_desktop)
