list(APPEND FRONTEND_SOURCES
  headless/HeadlessRunner.cpp
  headless/InputScript.cpp
  headless/ScriptPress.cpp
  headless/StateHash.cpp
)
