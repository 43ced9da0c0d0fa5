# hidapi with the hidraw backend, from Debian's libhidapi-dev.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HIDAPI REQUIRED IMPORTED_TARGET hidapi-hidraw)
