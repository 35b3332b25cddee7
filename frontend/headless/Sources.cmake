list(APPEND FRONTEND_SOURCES
  headless/Bot.cpp
  headless/HeadlessRunner.cpp
  headless/InputScript.cpp
  headless/ScriptPress.cpp
  headless/StateHash.cpp
)
