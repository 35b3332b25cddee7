list(APPEND FRONTEND_SOURCES
  desktop/AudioOutput.cpp
  desktop/DesktopApp.cpp
  desktop/DesktopRunner.cpp
  desktop/InputFeeder.cpp)
