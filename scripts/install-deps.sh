#!/usr/bin/env bash
# Installs what Calyra needs to build, test and run, from Debian's packages.
# Runs without questions; does nothing when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache clang-format
    clang libclang-rt-14-dev
    juce-modules-source libhidapi-dev libudev-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxtst-dev
    libfreetype-dev libfontconfig1-dev libcurl4-openssl-dev
    libpng-dev libjpeg-dev zlib1g-dev
    fonts-roboto-unhinted
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    xvfb xauth openbox
    desktop-file-utils appstream librsvg2-bin
    lintian help2man x11-utils
    libsystemd-dev python3-dbusmock
    umockdev libumockdev-dev gir1.2-umockdev-1.0
    strace
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
