# Run after the page is linked: writes the service worker with the list of the page's files and
# a hash of their contents, so each build that changes any of them gets a cache of its own.
#   cmake -DSITE=<dir> -DTEMPLATE=<sw.js.in> -P WebOffline.cmake
set(files index.html index.js index.wasm index.data manifest.webmanifest icon-192.png icon-512.png)
set(digest "")
set(list "'./'")
foreach(f IN LISTS files)
  if(NOT EXISTS "${SITE}/${f}")
    message(FATAL_ERROR "the page has no ${f}: nothing to keep offline")
  endif()
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND digest "${f}:${h}\n")
  string(APPEND list ", '${f}'")
endforeach()
string(SHA256 hash "${digest}")
string(SUBSTRING "${hash}" 0 16 VORTREL_BUILD_HASH)
set(VORTREL_FILES "${list}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
