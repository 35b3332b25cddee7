list(APPEND PLATFORM_SOURCES
  picking/PointerPicking.cpp
)
