list(APPEND PLATFORM_SOURCES
  input/Input.cpp
  input/KeyNames.cpp
  input/KeyBindings.cpp
)
