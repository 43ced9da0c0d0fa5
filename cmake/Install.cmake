# What `cmake --install` puts in place besides the programs: the udev rule that
# lets a user who is not root open the pedal and, with the window program, its
# desktop entry, icon and AppStream metainfo. calyra-cli's bash completion is
# written and installed beside the program (cli/).
include(GNUInstallDirs)

# The rule belongs to the package, in the system's own udev rules folder: a
# rule under /etc is the administrator's and outlives the package.
find_package(PkgConfig QUIET)
set(udevDir "")
if(PKG_CONFIG_FOUND)
    pkg_get_variable(udevDir udev udevdir)
endif()
if(NOT udevDir)
    set(udevDir /usr/lib/udev)
endif()
set(CALYRA_UDEV_RULES_DIRECTORY "${udevDir}/rules.d" CACHE PATH "Where the pedal's udev rule is installed")
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/packaging/udev/60-velmora-pedal.rules"
    DESTINATION "${CALYRA_UDEV_RULES_DIRECTORY}")

if(CALYRA_BUILD_GUI AND UNIX AND NOT APPLE)
    set(CALYRA_APP_ID org.orbelworks.Calyra)
    set(desktopSource "${CMAKE_CURRENT_SOURCE_DIR}/packaging/desktop")
    set(iconSvg "${desktopSource}/${CALYRA_APP_ID}.svg")

    configure_file("${desktopSource}/${CALYRA_APP_ID}.metainfo.xml.in"
        "${CMAKE_CURRENT_BINARY_DIR}/desktop/${CALYRA_APP_ID}.metainfo.xml" @ONLY)
    # StartupWMClass is the window's class, from its one home.
    configure_file("${desktopSource}/${CALYRA_APP_ID}.desktop.in"
        "${CMAKE_CURRENT_BINARY_DIR}/desktop/${CALYRA_APP_ID}.desktop" @ONLY)

    install(FILES "${CMAKE_CURRENT_BINARY_DIR}/desktop/${CALYRA_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    install(FILES "${CMAKE_CURRENT_BINARY_DIR}/desktop/${CALYRA_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
    install(FILES "${iconSvg}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

    # The bitmap sizes are drawn from the SVG at build time, so the two never
    # disagree; without rsvg-convert the desktop uses the SVG alone.
    find_program(CALYRA_RSVG_CONVERT rsvg-convert)
    if(CALYRA_RSVG_CONVERT)
        set(iconPngs)
        foreach(sizePx 16 24 32 48 64 128 256)
            set(png "${CMAKE_CURRENT_BINARY_DIR}/desktop/icons/${sizePx}/${CALYRA_APP_ID}.png")
            add_custom_command(OUTPUT "${png}"
                COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/desktop/icons/${sizePx}"
                COMMAND "${CALYRA_RSVG_CONVERT}" -w ${sizePx} -h ${sizePx} -o "${png}" "${iconSvg}"
                DEPENDS "${iconSvg}"
                COMMENT "Drawing the ${sizePx} px icon"
                VERBATIM)
            list(APPEND iconPngs "${png}")
            install(FILES "${png}"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${sizePx}x${sizePx}/apps")
        endforeach()
        add_custom_target(calyra_icons ALL DEPENDS ${iconPngs})
    else()
        message(WARNING "rsvg-convert not found (Debian: librsvg2-bin): only the SVG icon is installed")
    endif()
endif()
