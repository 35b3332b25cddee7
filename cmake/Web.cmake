# The browser build (emscripten). Bullet comes built from Debian's source into build/web-deps by
# tools/web/build.sh, which also copies the JSON and stb headers there: the host's include folder
# (glibc's headers among them) must stay out of a wasm build.
set(VORTREL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Where tools/web/build.sh put Bullet and the headers")

# Game code reports misuse by exception in places (the scene reader); emscripten turns them off
# unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

include_directories(SYSTEM ${VORTREL_WEB_DEPS}/include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${VORTREL_WEB_DEPS}/include)
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${VORTREL_WEB_DEPS}/bullet/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE
  ${VORTREL_WEB_DEPS}/bullet/lib/libBulletDynamics.a
  ${VORTREL_WEB_DEPS}/bullet/lib/libBulletCollision.a
  ${VORTREL_WEB_DEPS}/bullet/lib/libLinearMath.a)
