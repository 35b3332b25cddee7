# One library per engine module, game subsystem and front end. A library sees the headers of its
# own folder and of the libraries it links, nothing else: each gets a tree of links to its own
# headers in the build folder, published as its include path, so an include across a forbidden
# line fails to compile. Headers in a folder's detail/ are linked only into the library's private
# tree. Include paths name the layer: "platform/core/World.hpp", "game/play/TruckGamePlay.hpp".

set(VORTREL_LAYER_TREES ${CMAKE_BINARY_DIR}/layers)

function(_vortrel_link_headers tree dir subdir)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/${subdir}*.hpp)
  file(MAKE_DIRECTORY ${tree}/${dir}/${subdir})
  foreach(h IN LISTS headers)
    get_filename_component(n ${h} NAME)
    file(CREATE_LINK ${h} ${tree}/${dir}/${subdir}${n} SYMBOLIC)
  endforeach()
endfunction()

# vortrel_library(NAME DIR folder SOURCES a.cpp ... [USES libs...] [PRIVATE_USES libs...])
# Sources are named relative to DIR.
function(vortrel_library name)
  cmake_parse_arguments(L "" "DIR" "SOURCES;USES;PRIVATE_USES" ${ARGN})
  set(pub ${VORTREL_LAYER_TREES}/${name}/public)
  set(priv ${VORTREL_LAYER_TREES}/${name}/private)
  file(REMOVE_RECURSE ${VORTREL_LAYER_TREES}/${name})
  _vortrel_link_headers(${pub} ${L_DIR} "")
  _vortrel_link_headers(${priv} ${L_DIR} "detail/")
  list(TRANSFORM L_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/${L_DIR}/)
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${pub} PRIVATE ${priv})
  target_link_libraries(${name} PUBLIC ${L_USES} PRIVATE ${L_PRIVATE_USES})
  set_property(TARGET ${name} PROPERTY VORTREL_PRIVATE_TREE ${priv})
  vortrel_use_pch(${name} vortrel_pch)
endfunction()

# Lets a test of a library reach the library's detail/ headers.
function(vortrel_private_headers target library)
  get_target_property(tree ${library} VORTREL_PRIVATE_TREE)
  target_include_directories(${target} PRIVATE ${tree})
endfunction()
