list(APPEND FRONTEND_SOURCES
  desktop/AudioOutput.cpp
  desktop/DesktopApp.cpp
  desktop/DesktopReplay.cpp
  desktop/DesktopRunner.cpp
  desktop/InputFeeder.cpp)
