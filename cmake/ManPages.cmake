# The manual pages calyra(1) and calyra-cli(1), made at build time from each
# program's own --help and --version, so that the manual says what the
# program does, and installed with it. The programs run during the build, so
# a cross build (Windows) has none.
if(UNIX AND NOT APPLE AND NOT CMAKE_CROSSCOMPILING)
    find_program(CALYRA_HELP2MAN help2man)
    find_program(CALYRA_GZIP gzip)
    if(CALYRA_HELP2MAN AND CALYRA_GZIP)
        set(manualPages)
        function(calyra_add_manual_page program summary)
            set(page "${PROJECT_BINARY_DIR}/man/${program}.1")
            add_custom_command(OUTPUT "${page}.gz"
                COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/man"
                COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 "${CMAKE_COMMAND}"
                    "-Dhelp2man=${CALYRA_HELP2MAN}" "-Dgzip=${CALYRA_GZIP}" "-Dprogram=$<TARGET_FILE:${program}>"
                    "-Dsummary=${summary}" "-Dpage=${page}" -P "${PROJECT_SOURCE_DIR}/cmake/ManualPage.cmake"
                DEPENDS ${program} "${PROJECT_SOURCE_DIR}/cmake/ManualPage.cmake"
                COMMENT "Writing the manual page ${program}(1)"
                VERBATIM)
            install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
            set(manualPages ${manualPages} "${page}.gz" PARENT_SCOPE)
        endfunction()
        calyra_add_manual_page(calyra-cli "the Velmora pedal's presets, backups and firmware from a terminal")
        if(CALYRA_BUILD_GUI)
            calyra_add_manual_page(calyra "desktop companion of the Velmora stereo EQ pedal")
        endif()
        add_custom_target(calyra_manual_pages ALL DEPENDS ${manualPages})
    else()
        message(WARNING "help2man or gzip not found (Debian: help2man): no manual pages are made")
    endif()
endif()
