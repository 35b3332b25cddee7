vortrel_game_subsystem(cameras
  BEHAVIOURS
    # Cameras
    CameraOrbit
    CameraON
    CameraLookToword
    LookAtCamera
    RadarCameraFollow
    setMapCamera
    MouseLook2
    rotatecamera
    setcom
    myscriptForCam
  SOURCES
    # Cameras
    CameraMath.cpp
    PointerDrag.cpp
  USES vt_core vt_input vt_physics vt_render vt_ui)
