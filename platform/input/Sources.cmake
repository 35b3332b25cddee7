list(APPEND PLATFORM_SOURCES
  input/Input.cpp
)
