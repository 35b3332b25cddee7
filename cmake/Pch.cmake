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

# Libraries made with vortrel_library take the shared set.
function(vortrel_use_pch target)
  if(VORTREL_PCH)
    target_precompile_headers(${target} REUSE_FROM vortrel_pch)
  endif()
endfunction()
