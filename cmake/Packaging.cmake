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
# The Debian revision counts changes of the packaging alone.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window opens X11 and its extensions at run time, out of dpkg-shlibdeps's
# sight: the display itself is needed, the extensions improve it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libxext6, libxrandr2, libxinerama1, libxcursor1, libxrender1")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    "${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/preinst"
    "${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/postinst"
    "${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/postrm")

# A rule under /etc belongs to the administrator once installed: dpkg keeps
# their edits of it on upgrade.
if(CALYRA_UDEV_RULES_DIRECTORY MATCHES "^/etc/")
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles"
        "${CALYRA_UDEV_RULES_DIRECTORY}/60-velmora-pedal.rules\n")
    list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles")
endif()

# What Debian asks of every package's documentation folder: the copyright in
# its machine-readable form and the package's changelog, compressed without a
# name or time stamp so that two builds of the same sources give the same file.
if(UNIX AND NOT APPLE)
    set(debianDoc "${CMAKE_CURRENT_BINARY_DIR}/debian/doc")
    configure_file("${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/copyright.in" "${debianDoc}/copyright" @ONLY)
    # SOURCE_DATE_EPOCH, where the build sets it, dates the entry.
    string(TIMESTAMP changelogDate "%a, %d %b %Y %H:%M:%S +0000" UTC)
    configure_file("${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog.in" "${debianDoc}/changelog.Debian" @ONLY)
    find_program(CALYRA_GZIP gzip REQUIRED)
    add_custom_command(OUTPUT "${debianDoc}/changelog.Debian.gz"
        COMMAND "${CALYRA_GZIP}" -9nkf "${debianDoc}/changelog.Debian"
        DEPENDS "${debianDoc}/changelog.Debian"
        VERBATIM)
    add_custom_target(calyra_debian_changelog ALL DEPENDS "${debianDoc}/changelog.Debian.gz")
    install(FILES "${debianDoc}/copyright" "${debianDoc}/changelog.Debian.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/calyra")
endif()

include(CPack)
