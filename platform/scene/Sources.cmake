list(APPEND PLATFORM_SOURCES
  scene/BuildList.cpp
  scene/ContentFiles.cpp
  scene/ContentLookup.cpp
  scene/JsonReader.cpp
  scene/SceneBuilder.cpp
  scene/SceneBuilderPrefabs.cpp
  scene/SceneLoader.cpp
  scene/SceneManager.cpp
  scene/SceneSource.cpp
)
