# What `cmake --install` puts in place besides the programs: the udev rule that
# lets a user who is not root open the pedal.
set(CALYRA_UDEV_RULES_DIR "/etc/udev/rules.d" CACHE PATH "Where the pedal's udev rule is installed")
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/packaging/udev/60-velmora-pedal.rules"
    DESTINATION "${CALYRA_UDEV_RULES_DIR}")
