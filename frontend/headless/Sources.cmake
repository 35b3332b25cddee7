list(APPEND FRONTEND_SOURCES
  headless/HeadlessRunner.cpp
  headless/InputScript.cpp
  headless/KeptRuns.cpp
  headless/Replay.cpp
  headless/ReplayFiles.cpp
  headless/ReplayRecorder.cpp
  headless/ScriptPress.cpp
  headless/StateHash.cpp
)
