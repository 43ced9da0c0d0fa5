# nlohmann/json, the header-only JSON reader and writer: the calyra_json target.
# Linux: Debian's nlohmann-json3-dev and its CMake package.
# Windows: the same headers, which scripts/build-windows.sh copies into the
# prefix of the Windows libraries (the host's /usr/include holds Linux headers
# a MinGW build must never see).
add_library(calyra_json INTERFACE)
if(WIN32)
    find_path(CALYRA_NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp REQUIRED)
    target_include_directories(calyra_json SYSTEM INTERFACE "${CALYRA_NLOHMANN_JSON_INCLUDE_DIR}")
else()
    find_package(nlohmann_json 3.11 CONFIG REQUIRED)
    target_link_libraries(calyra_json INTERFACE nlohmann_json::nlohmann_json)
endif()
