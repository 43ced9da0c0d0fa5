#!/usr/bin/env bash
# Builds Calyra for Windows on Debian 12 with MinGW-w64: the libraries the
# window and the pedal link need (from Debian's source packages), both
# programs and the core tests; runs the tests and the command line under Wine,
# takes a picture of the window under Wine and Xvfb, and makes the installer.
# Everything lands in build/windows (or the folder given as the first argument).
# Runs without questions; installs what is missing with apt-get.
#
#   scripts/build-windows.sh [build-folder] [step...]
#
# Without steps it runs them all: tools sources libraries configure build
# test cli screenshot installer.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/windows}"
shift || true
mkdir -p "$build"
build="$(cd "$build" && pwd)"
jobs="${CALYRA_JOBS:-2}"
prefix="$build/prefix"
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
programs="$build/calyra"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# The source packages the build expects, pinned: the versions of Debian 12's
# main archive that this build was made and tested with.
hidapi_version=0.13.1-1
libpng_version=1.6.39-2+deb12u5
libjpeg_version=1:2.1.5-2

log() { printf '\n== %s\n' "$*"; }

install_tools() {
    log "Tools"
    local packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 nsis
                    cmake ninja-build xvfb xauth googletest dpkg-dev fonts-roboto-unhinted juce-modules-source
                    nlohmann-json3-dev)
    local missing=()
    for package in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get source through a private configuration inside the build folder; the
# system's own sources are never touched.
fetch_sources() {
    log "Debian source packages"
    local apt="$build/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$build/sources"
    # The Debian archive this system installs from (a mirror, if it uses one).
    local archive
    archive="$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 2>/dev/null | awk '$2 == "bookworm" { print $1; exit }')"
    if [ -z "$archive" ]; then
        echo "No Debian bookworm archive in this system's apt configuration: add the one it installs from (see /etc/apt/sources.list.d/) and run this step again" >&2
        exit 1
    fi
    echo "deb-src $archive bookworm main" > "$apt/sources.list"
    local options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
                   -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -qq)
    # As root, apt would hand the download to its own user, who may not
    # enter the build folder.
    [ "$(id -u)" -eq 0 ] && options+=(-o APT::Sandbox::User=root)
    [ -f "$build/sources/.fetched" ] && return 0
    apt-get "${options[@]}" update
    fetch_source hidapi "$hidapi_version"
    fetch_source libpng1.6 "$libpng_version"
    fetch_source libjpeg-turbo "$libjpeg_version"
    touch "$build/sources/.fetched"
}

# The pinned version, or, once a Debian update has replaced it in the
# archive, Debian's newer revision of the same upstream release (the update
# is a fix the programs should have); another upstream release needs a look
# and a new pin first. Uses fetch_sources' apt options.
fetch_source() {
    local package="$1" pinned="$2" current
    if (cd "$build/sources" && apt-get "${options[@]}" source "$package=$pinned"); then
        return 0
    fi
    current="$(apt-cache "${options[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -V | tail -1)"
    if [ -z "$current" ] || [ "${current%-*}" != "${pinned%-*}" ]; then
        echo "$package $pinned is not in the archive, which has ${current:-no version}: update the pin" >&2
        exit 1
    fi
    echo "$package $pinned is not in the archive any more: building Debian's $current of the same release"
    (cd "$build/sources" && apt-get "${options[@]}" source "$package=$current")
}

source_folder() {
    local upstream="$1"
    local folder="$build/sources/$upstream"
    [ -d "$folder" ] || { echo "missing $folder: run the sources step" >&2; exit 1; }
    echo "$folder"
}

build_library() {
    local name="$1" source="$2"
    shift 2
    [ -f "$build/libraries/$name/.installed" ] && return 0
    cmake -S "$source" -B "$build/libraries/$name" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCALYRA_WINDOWS_PREFIX="$prefix" "$@"
    cmake --build "$build/libraries/$name" -j "$jobs"
    cmake --install "$build/libraries/$name"
    touch "$build/libraries/$name/.installed"
}

# hidapi's own Windows backend, libjpeg and libpng for JUCE's image code, and
# GoogleTest for the core tests; all static.
build_libraries() {
    log "Windows libraries"
    build_library hidapi "$(source_folder hidapi-${hidapi_version%-*})" \
        -DBUILD_SHARED_LIBS=OFF -DHIDAPI_BUILD_HIDTEST=OFF
    build_library libjpeg "$(source_folder libjpeg-turbo-2.1.5)" \
        -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DCMAKE_INSTALL_DEFAULT_LIBDIR=lib
    # JUCE's loader reads libjpeg's internal declarations too, as Debian's
    # libjpeg-dev installs them.
    cp "$(source_folder libjpeg-turbo-2.1.5)/jpegint.h" "$prefix/include/"
    # JUCE includes libjpeg inside its own namespace after windows.h, and
    # expects "boolean" there too: declare it whether or not rpcndr.h came
    # first (the same unsigned char either way, so the library's layout holds).
    sed -i '/#ifndef __RPCNDR_H__/{N;N;s/#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' \
        "$prefix/include/jconfig.h"
    build_library libpng "$(source_folder libpng1.6-${libpng_version%-*})" \
        -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF
    build_library googletest /usr/src/googletest -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
    # nlohmann/json is headers alone, the same for either system: Debian's
    # copy, beside the other Windows headers.
    mkdir -p "$prefix/include"
    rm -rf "$prefix/include/nlohmann"
    cp -r /usr/include/nlohmann "$prefix/include/"
}

configure() {
    log "Configure"
    local juce_config
    juce_config="$(dpkg -L juce-modules-source | grep '/JUCEConfig.cmake$')"
    cmake -S "$root" -B "$programs" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DJUCE_DIR="$(dirname "$juce_config")" \
        -DCALYRA_WINDOWS_PREFIX="$prefix" -DCALYRA_BUILD_BENCHMARKS=OFF
}

# Building lists each test program's tests, which runs it under Wine.
build_programs() {
    log "Build"
    start_wine
    cmake --build "$programs" -j "$jobs"
}

start_wine() {
    [ -d "$WINEPREFIX" ] || "$wine" wineboot --init >/dev/null 2>&1 || true
}

# The core tests (the window tests need an X display and are not built for
# Windows): each test program runs once under Wine.
run_tests() {
    log "Core tests under Wine"
    start_wine
    local failed=()
    local test_program
    while IFS= read -r test_program; do
        echo "-- ${test_program#$programs/}"
        (cd "$(dirname "$test_program")" && "$wine" "$test_program" --gtest_brief=1) || failed+=("${test_program#$programs/}")
    done < <(find "$programs/tests" -name '*_tests.exe' | sort)
    if [ ${#failed[@]} -ne 0 ]; then
        echo "failed under Wine: ${failed[*]}" >&2
        exit 1
    fi
}

# The command line against the simulated pedal, then a backup restored into it.
run_cli() {
    log "calyra-cli under Wine"
    start_wine
    local cli="$programs/cli/calyra-cli.exe"
    local work="$build/cli-run"
    rm -rf "$work" && mkdir -p "$work"
    (cd "$work" && "$wine" "$cli" --simulate info)
    (cd "$work" && "$wine" "$cli" --simulate backup round-trip.bkp)
    # Standard input that is no console (here the null device): the restore
    # goes on without asking, as in any script.
    (cd "$work" && "$wine" "$cli" --simulate restore round-trip.bkp < /dev/null)
    [ -s "$work/round-trip.bkp" ] || { echo "no backup file written" >&2; exit 1; }
    # The backup file in the pedal's place gives back the very same presets.
    (cd "$work" && "$wine" "$cli" --backup-file round-trip.bkp backup read-back.bkp)
    cmp "$work/round-trip.bkp" "$work/read-back.bkp"
    echo "backup and restore round trip: $(stat -c %s "$work/round-trip.bkp") bytes, read back alike"
}

# Runs calyra.exe once and checks that it refused to start with the words
# given, took no picture and ended with exit code 1.
expect_refusal() {
    local what="$1" words="$2"
    shift 2
    local said status=0
    rm -f "$build/refused.png"
    said="$(cd "$build" && "$@" "$wine" "$programs/app/calyra.exe" --simulate --screenshot refused.png 2>&1)" || status=$?
    # 69: the system cannot show the window, the code both programs give it.
    if [ "$status" -ne 69 ] || [[ "$said" != *"$words"* ]] || [ -e "$build/refused.png" ]; then
        echo "$what was not refused (exit $status): $said" >&2
        exit 1
    fi
    echo "$what refused"
}

# One face of the window, drawn under Wine with Xvfb as its display.
take_picture() {
    local name="$1"
    shift
    # Wine's desktop lives as long as its server: one started without a
    # display (by the command line) or on an earlier, closed display would
    # leave the window no display to be drawn on.
    "$wineserver" -w
    rm -f "$build/$name"
    (cd "$build" && xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$wine" "$programs/app/calyra.exe" --simulate "$@" --screenshot "$name")
    [ -s "$build/$name" ] || { echo "no picture taken: $name" >&2; exit 1; }
    echo "picture: $build/$name"
}

# The start-up face and the editor view, then the refusals.
take_screenshot() {
    log "calyra.exe screenshot under Wine and Xvfb"
    start_wine
    take_picture screenshot-windows.png
    take_picture editor-windows.png --editor

    # Wine playing Vista: the program refuses to start and names Windows 7.
    "$wine" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d vista /f >/dev/null
    expect_refusal "Vista" "This software requires Windows 7 or later. Software launch will now abort." \
        xvfb-run -a -s "-screen 0 1280x1024x24"
    "$wine" reg delete 'HKCU\Software\Wine' /v Version /f >/dev/null

    # No display at all: the graphics cannot be asked for an adapter, and the
    # program says so instead of falling over inside the window library.
    "$wineserver" -w
    expect_refusal "A desktop without a display" "This software cannot draw its window" env -u DISPLAY
    "$wineserver" -w
}

make_installer() {
    log "Installer"
    makensis -V2 -DPROGRAMS="$programs" -DOUTFILE="$build/calyra-setup.exe" \
        -DVERSION="$(sed -n 's/^project(Calyra VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")" \
        "$root/packaging/windows/calyra.nsi"
    echo "installer: $build/calyra-setup.exe"

    # Installed and uninstalled again, quietly, in Wine's Windows.
    start_wine
    local installed="$WINEPREFIX/drive_c/Program Files/Orbelworks/Calyra"
    local menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Calyra"
    "$wine" "$build/calyra-setup.exe" /S
    "$wineserver" -w
    for file in "$installed/calyra.exe" "$installed/calyra-cli.exe" "$installed/uninstall.exe" "$menu/Calyra.lnk"; do
        [ -f "$file" ] || { echo "not installed: $file" >&2; exit 1; }
    done
    "$wine" "$installed/uninstall.exe" /S
    "$wineserver" -w
    [ ! -e "$installed" ] && [ ! -e "$menu" ] || { echo "the uninstaller left files behind" >&2; exit 1; }
    echo "installed and uninstalled under Wine"
}

all_steps=(tools sources libraries configure build test cli screenshot installer)
steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=("${all_steps[@]}")
started=$SECONDS
for step in "${steps[@]}"; do
    case "$step" in
        tools) install_tools ;;
        sources) fetch_sources ;;
        libraries) build_libraries ;;
        configure) configure ;;
        build) build_programs ;;
        test) run_tests ;;
        cli) run_cli ;;
        screenshot) take_screenshot ;;
        installer) make_installer ;;
        *) echo "unknown step: $step (steps: ${all_steps[*]})" >&2; exit 64 ;;
    esac
done
echo "Windows build done in $((SECONDS - started)) s: $build"
