# Precompiled headers: nlohmann/json and the standard headers reach most of the game's sources,
# gtest every test, and parsing them again in each source was a good part of a build. Every
# library reuses one precompiled set and every test executable another. Only system headers go
# in, so a source still sees no header of a layer it may not use; a source that forgets one of
# these includes still fails in the fuzz build, which has no precompiled headers.
set(VORTREL_PCH_HEADERS <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <utility> <variant> <vector> <nlohmann/json.hpp>)

if(VORTREL_PCH)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/anchor.cpp CONTENT "// the shared headers' one parse\n")
  add_library(vortrel_pch OBJECT ${CMAKE_BINARY_DIR}/pch/anchor.cpp)
  target_link_libraries(vortrel_pch PRIVATE nlohmann_json::nlohmann_json)
  target_precompile_headers(vortrel_pch PRIVATE ${VORTREL_PCH_HEADERS})
endif()

# Libraries made with vortrel_library and executables made with vortrel_test take a shared set,
# once every target is known. SDL's pkg-config puts -D_REENTRANT on what links it directly, and a
# precompiled set is only used under the definitions it was made with, so those few targets
# parse their headers themselves.
function(vortrel_use_pch target set)
  if(VORTREL_PCH)
    set_property(GLOBAL APPEND PROPERTY VORTREL_PCH_USERS "${target}|${set}")
  endif()
endfunction()

function(_vortrel_apply_pch)
  get_property(users GLOBAL PROPERTY VORTREL_PCH_USERS)
  foreach(user IN LISTS users)
    string(REPLACE "|" ";" fields "${user}")
    list(GET fields 0 target)
    list(GET fields 1 set)
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(NOT "PkgConfig::SDL2" IN_LIST libs)
      target_precompile_headers(${target} REUSE_FROM ${set})
    endif()
  endforeach()
endfunction()
if(VORTREL_PCH)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vortrel_apply_pch)
endif()
