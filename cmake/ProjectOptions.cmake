# Build switches and the settings the maker supplies at build time.
option(CALYRA_BUILD_GUI "Build the window program" ON)
option(CALYRA_BUILD_TESTS "Build the test suite" ON)
option(CALYRA_BUILD_BENCHMARKS "Build the benchmarks" ON)
option(CALYRA_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(CALYRA_FIRMWARE_URL "https://downloads.orbelworks.invalid/velmora-firmwares/newest/newest-firmware.fdt"
    CACHE STRING "Where the newest firmware package is downloaded from (CALYRA_FIRMWARE_URL in the environment overrides it)")
set(CALYRA_SUPPORT_EMAIL "support@orbelworks.invalid" CACHE STRING "Support e-mail address shown in failure messages")

# The window program's class on the desktop (X11's WM_CLASS), which docks
# match against the desktop entry's StartupWMClass: the program's own name,
# the same for every version.
set(CALYRA_WINDOW_CLASS calyra)

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

# ccache sees the tree's paths relative to the build folder, so a second
# checkout (another folder, a CI clone) reuses what the first one compiled.
find_program(CALYRA_CCACHE ccache)
if(CALYRA_CCACHE)
    set(CALYRA_CCACHE_LAUNCHER "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
        "${CALYRA_CCACHE}")
    set(CMAKE_C_COMPILER_LAUNCHER ${CALYRA_CCACHE_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CALYRA_CCACHE_LAUNCHER})
endif()
