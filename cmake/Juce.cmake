# JUCE 7 from Debian's juce-modules-source. The modules are compiled once, into
# the static library calyra_juce, which every target that needs JUCE links.
find_package(JUCE CONFIG REQUIRED)

add_library(calyra_juce STATIC)
target_link_libraries(calyra_juce
    PRIVATE
        juce::juce_core
        juce::juce_data_structures
        juce::juce_events
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags)
target_compile_definitions(calyra_juce
    PUBLIC
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_USE_CURL=1
        JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
        JUCE_WEB_BROWSER=0
        JUCE_STANDALONE_APPLICATION=1
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1)
if(WIN32)
    # Downloads go through WinINet (JUCE uses curl on Linux alone). The image
    # code uses libpng and libjpeg built from Debian's sources and zlib from
    # libz-mingw-w64-dev (scripts/build-windows.sh); JUCE's module files are
    # too large for one plain COFF object.
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    find_package(ZLIB REQUIRED)
    target_compile_options(calyra_juce PRIVATE -Wa,-mbig-obj)
    target_link_libraries(calyra_juce PUBLIC PNG::PNG JPEG::JPEG ZLIB::ZLIB)
else()
    pkg_check_modules(JUCE_LINUX_DEPS REQUIRED IMPORTED_TARGET freetype2 fontconfig libcurl libpng libjpeg zlib)
    target_link_libraries(calyra_juce PUBLIC PkgConfig::JUCE_LINUX_DEPS ${CMAKE_DL_LIBS} pthread rt)
endif()
# JUCE 7.0.5 still calls curl functions that newer curl marks deprecated.
target_compile_options(calyra_juce PRIVATE -Wno-deprecated-declarations)
set_target_properties(calyra_juce PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(calyra_juce SYSTEM INTERFACE
    "$<TARGET_PROPERTY:calyra_juce,INCLUDE_DIRECTORIES>")
target_compile_definitions(calyra_juce INTERFACE
    "$<TARGET_PROPERTY:calyra_juce,COMPILE_DEFINITIONS>")
