list(APPEND PLATFORM_SOURCES
  ui/Binding.cpp
  ui/Button.cpp
  ui/Canvas.cpp
  ui/Image.cpp
  ui/Modal.cpp
  ui/RectTransform.cpp
  ui/Scrollbar.cpp
  ui/ScrollView.cpp
  ui/Selectable.cpp
  ui/Slider.cpp
  ui/Text.cpp
  ui/UiSystem.cpp
  ui/UiTypes.cpp
)
