# -DCALYRA_FUZZ=ON builds the libFuzzer targets of fuzz/ (clang only). Every
# target of the build is then compiled with coverage for the fuzzer and with
# AddressSanitizer, so that the readers under test are instrumented too; a
# fuzz build directory is best configured with the tests, benchmarks and
# window program switched off.
option(CALYRA_FUZZ "Build the libFuzzer fuzz targets (needs clang)" OFF)

if(CALYRA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "CALYRA_FUZZ needs clang: configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address)
    add_subdirectory("${CMAKE_SOURCE_DIR}/fuzz" "${CMAKE_BINARY_DIR}/fuzz")
endif()
