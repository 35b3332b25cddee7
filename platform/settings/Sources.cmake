list(APPEND PLATFORM_SOURCES
  settings/DataDir.cpp
  settings/DataDirLock.cpp
  settings/FileIo.cpp
  settings/Settings.cpp
  settings/SettingsFile.cpp
  settings/Utf8.cpp
)
