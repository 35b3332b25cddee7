list(APPEND PLATFORM_SOURCES
  audio/AudioCapture.cpp
  audio/AudioClip.cpp
  audio/AudioListener.cpp
  audio/AudioMixer.cpp
  audio/AudioSource.cpp
  audio/ClipLibrary.cpp
  audio/ClipSynth.cpp
  audio/MixVoice.cpp
  audio/SynthLayerParse.cpp
  audio/SynthLayerRender.cpp
)
