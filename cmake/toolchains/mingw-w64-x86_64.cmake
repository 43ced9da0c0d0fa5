# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads, so
# std::thread and std::mutex work). The programs come out self-contained:
# the C++ runtime and the thread library are linked in, nothing to ship beside.
#
# CALYRA_WINDOWS_PREFIX (cache or environment) names the folder holding the
# Windows builds of hidapi, libpng, libjpeg and GoogleTest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(mingw_target x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_target}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_target}-windres)

if(NOT CALYRA_WINDOWS_PREFIX AND DEFINED ENV{CALYRA_WINDOWS_PREFIX})
    set(CALYRA_WINDOWS_PREFIX "$ENV{CALYRA_WINDOWS_PREFIX}")
endif()
set(CALYRA_WINDOWS_PREFIX "${CALYRA_WINDOWS_PREFIX}" CACHE PATH "Windows builds of the libraries the program links")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALYRA_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_target} ${CALYRA_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# JUCE's CMake support lives with the host's packages: its helper tool runs
# on the build machine, its modules are compiled for Windows.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run under Wine, also when CTest lists their tests.
find_program(CALYRA_WINE NAMES wine64 wine HINTS /usr/lib/wine)
if(CALYRA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CALYRA_WINE})
endif()
