# `cpack -G DEB` in the build folder makes a Debian package of both programs
# with the udev rule, desktop entry, icons and metainfo that `cmake --install`
# puts in place. Its maintainer scripts reload the udev rules.
set(CPACK_PACKAGE_NAME calyra)
set(CPACK_PACKAGE_VENDOR Orbelworks)
set(CPACK_PACKAGE_CONTACT "Orbelworks <${CALYRA_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Companion of the Velmora stereo EQ pedal")
set(CPACK_PACKAGE_DESCRIPTION "Finds and identifies the Velmora pedal over USB, backs up and restores its
64 presets and updates its firmware; calyra is the window, calyra-cli the
same operations from a terminal.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window opens X11 and its extensions at run time, out of dpkg-shlibdeps's
# sight: the display itself is needed, the extensions improve it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libxext6, libxrandr2, libxinerama1, libxcursor1, libxrender1")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    "${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/postinst"
    "${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/postrm")

# A rule under /etc belongs to the administrator once installed: dpkg keeps
# their edits of it on upgrade.
if(CALYRA_UDEV_RULES_DIR MATCHES "^/etc/")
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles"
        "${CALYRA_UDEV_RULES_DIR}/60-velmora-pedal.rules\n")
    list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles")
endif()

include(CPack)
