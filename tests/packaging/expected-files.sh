# The files both the installed tree and the Debian package hold, relative to
# the root of the system they are installed into (prefix /usr).
appId=org.orbelworks.Calyra
iconSizesPx=(16 24 32 48 64 128 256)

expectedFiles=(
    usr/bin/calyra
    usr/bin/calyra-cli
    etc/udev/rules.d/60-velmora-pedal.rules
    "usr/share/applications/$appId.desktop"
    "usr/share/metainfo/$appId.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$appId.svg"
)
for sizePx in "${iconSizesPx[@]}"; do
    expectedFiles+=("usr/share/icons/hicolor/${sizePx}x${sizePx}/apps/$appId.png")
done

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

requireTool() {
    command -v "$1" >/dev/null || fail "$1 is missing (./scripts/install-deps.sh installs it)"
}
