#!/usr/bin/env bash
# Builds the Debian package with cpack and checks it the way dpkg and Debian
# see it: its contents (dpkg-deb -c), its control fields, lintian (no error
# at all), and its maintainer scripts, which must succeed where no udev
# daemon runs and when udevadm fails.
set -euo pipefail
build=$1
out=$2
source "$(dirname "$0")/expected-files.sh"
requireTool dpkg-deb
requireTool lintian

rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log" >&2; fail "cpack -G DEB"; }

packages=("$out"/*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "expected one .deb in $out"
deb=${packages[0]}

dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./||' >"$out/contents.txt"
for file in "${expectedFiles[@]}"; do
    grep -qxF "$file" "$out/contents.txt" || fail "not in the package: /$file"
done

[ "$(dpkg-deb -f "$deb" Package)" = calyra ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libhidapi-hidraw0 libx11-6; do
    grep -q "$library" <<<"$depends" || fail "no dependency on $library: $depends"
done

control="$out/control"
dpkg-deb -e "$deb" "$control"
[ -x "$control/postinst" ] || fail "no executable postinst"
# A file of the package that is not a conffile goes with the package: after
# `apt remove calyra` the pedal's rule is gone.
[ ! -e "$control/conffiles" ] || ! grep -q udev "$control/conffiles" \
    || fail "the udev rule is a conffile, which outlives the package"

# Lintian's errors are faults to mend; its warnings are listed, each with its
# reason, in the README's packaging section.
lintian --tag-display-limit 0 "$deb" >"$out/lintian.txt" 2>&1 || true
if grep -q '^E: ' "$out/lintian.txt"; then
    cat "$out/lintian.txt" >&2
    fail "lintian reports errors"
fi

# The maintainer scripts run with a udevadm of the test's own first on the
# PATH: one that fails must not stop the installation, whether a udev daemon
# runs here or not (a copy of each script is told that one does).
fakeBin="$out/fake-bin"
mkdir -p "$fakeBin"
printf '#!/bin/sh\necho "$*" >>"%s"\nexit 1\n' "$out/udevadm-calls" >"$fakeBin/udevadm"
chmod 755 "$fakeBin/udevadm"
# dpkg tells a maintainer script its name and package, as dpkg-maintscript-helper needs.
export DPKG_MAINTSCRIPT_PACKAGE=calyra
for script in preinst postinst postrm; do
    case $script in
        preinst) action=install ;;
        postinst) action=configure ;;
        postrm) action=remove ;;
    esac
    sed 's|\[ -S /run/udev/control \]|true|' "$control/$script" >"$out/$script-with-udev"
    for copy in "$control/$script" "$out/$script-with-udev"; do
        DPKG_MAINTSCRIPT_NAME=$script PATH="$fakeBin:$PATH" sh "$copy" "$action" \
            || fail "$script $action failed with a failing udevadm"
    done
done
# Each copy that believes in a udev daemon reloads once; the scripts as
# shipped reload only where one really runs.
expectedReloads=2
[ -S /run/udev/control ] && expectedReloads=4
[ "$(grep -c -xF "control --reload-rules" "$out/udevadm-calls")" -eq "$expectedReloads" ] \
    || fail "expected $expectedReloads reloads of the rules: $(cat "$out/udevadm-calls")"
grep -q "^trigger" "$out/udevadm-calls" || fail "no udevadm trigger"

echo "debian package: $(basename "$deb"), ${#expectedFiles[@]} files checked, no lintian error, maintainer scripts safe"
grep -E '^[WI]: ' "$out/lintian.txt" || true
