list(APPEND PLATFORM_SOURCES
  settings/DataDir.cpp
  settings/DataDirLock.cpp
  settings/FileIo.cpp
  settings/ReplaceFile.cpp
  settings/Settings.cpp
  settings/StoredKey.cpp
  settings/SettingsFile.cpp
  settings/Utf8.cpp
)
