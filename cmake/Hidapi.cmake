# hidapi, the pedal's USB HID link: the calyra_hidapi target.
# Linux: the hidraw backend from Debian's libhidapi-dev.
# Windows: hidapi's own Windows backend, built from Debian's hidapi source
# package by scripts/build-windows.sh (no driver is needed for a HID device).
# Sources include <hidapi/hidapi.h>, so the folder above hidapi's own is on
# the include path on both systems.
add_library(calyra_hidapi INTERFACE)
if(WIN32)
    find_package(hidapi 0.13 CONFIG REQUIRED)
    get_target_property(hidapi_header_folder hidapi::include INTERFACE_INCLUDE_DIRECTORIES)
    get_filename_component(hidapi_header_parent "${hidapi_header_folder}" DIRECTORY)
    target_include_directories(calyra_hidapi SYSTEM INTERFACE "${hidapi_header_parent}")
    target_link_libraries(calyra_hidapi INTERFACE hidapi::hidapi)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(HIDAPI REQUIRED IMPORTED_TARGET hidapi-hidraw)
    target_link_libraries(calyra_hidapi INTERFACE PkgConfig::HIDAPI)
endif()
