# What `cmake --install` and `cpack -G DEB` put on a machine: the program, its content (found
# beside it as ../share/vortrel/content), a desktop entry, an icon and AppStream metadata.
set(_linux ${CMAKE_SOURCE_DIR}/app/linux)
install(TARGETS vortrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vortrel/content)
install(FILES ${_linux}/org.vortrel.Vortrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_linux}/org.vortrel.Vortrel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_linux}/org.vortrel.Vortrel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME vortrel)
set(CPACK_PACKAGE_VENDOR "Vortrel")
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A 3D driving game of twenty missions")
set(CPACK_PACKAGE_CONTACT "Vortrel developers <dev@vortrel.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries' packages come from the linked ones; the text is drawn in DejaVu Sans read from
# the system's font folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
