list(APPEND PLATFORM_SOURCES
  core/Assert.cpp
  core/Behaviour.cpp
  core/Component.cpp
  core/FieldCodec.cpp
  core/Log.cpp
  core/Math.cpp
  core/Numbers.cpp
  core/Object.cpp
  core/Registry.cpp
  core/Transform.cpp
  core/World.cpp
  core/WorldDestroy.cpp
  core/WorldFrame.cpp
  core/WorldQueries.cpp
  core/WorldTimers.cpp
)
