list(APPEND PLATFORM_SOURCES
  services/AdsBackend.cpp
  services/AdsMediation.cpp
  services/Analytics.cpp
  services/AnalyticsBackend.cpp
  services/AnalyticsRecorder.cpp
  services/AppServices.cpp
  services/BuildSettings.cpp
  services/FileAnalytics.cpp
  services/HouseAds.cpp
  services/LinkPolicy.cpp
  services/LinkRecorder.cpp
  services/SystemLinkOpener.cpp
)
