# The files both the installed tree and the Debian package hold, relative to
# the root of the system they are installed into (prefix /usr). The udev
# rule goes where the build found the system's udev rules folder.
appId=org.orbelworks.Calyra
iconSizesPx=(16 24 32 48 64 128 256)

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

requireTool() {
    command -v "$1" >/dev/null || fail "$1 is missing (./scripts/install-deps.sh installs it)"
}

udevRulesDir=$(sed -n 's/^CALYRA_UDEV_RULES_DIRECTORY:PATH=//p' "$1/CMakeCache.txt")
[ -n "$udevRulesDir" ] || fail "no CALYRA_UDEV_RULES_DIRECTORY in $1/CMakeCache.txt"
case $udevRulesDir in
    /etc/*) fail "the udev rule would go under /etc, where it outlives the package" ;;
esac

expectedFiles=(
    usr/bin/calyra
    usr/bin/calyra-cli
    "${udevRulesDir#/}/60-velmora-pedal.rules"
    usr/share/man/man1/calyra.1.gz
    usr/share/man/man1/calyra-cli.1.gz
    usr/share/bash-completion/completions/calyra-cli
    usr/share/doc/calyra/copyright
    usr/share/doc/calyra/changelog.Debian.gz
    "usr/share/applications/$appId.desktop"
    "usr/share/metainfo/$appId.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$appId.svg"
)
for sizePx in "${iconSizesPx[@]}"; do
    expectedFiles+=("usr/share/icons/hicolor/${sizePx}x${sizePx}/apps/$appId.png")
done
