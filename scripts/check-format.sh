#!/usr/bin/env bash
# Checks that every C++ source of the project is laid out as .clang-format
# says, and names each file that is not. To lay them out:
#   clang-format -i $(git ls-files '*.cpp' '*.h' '*.h.in')
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ -d .git ] || [ -f .git ]; then
    mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.h.in')
else
    mapfile -t sources < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) -print | sort)
fi
if ! clang-format --dry-run --Werror "${sources[@]}" 2>/tmp/calyra-format.$$; then
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error.*/not laid out as .clang-format says: \1/p' /tmp/calyra-format.$$ | sort -u >&2
    rm -f /tmp/calyra-format.$$
    exit 1
fi
rm -f /tmp/calyra-format.$$
echo "Every source is laid out as .clang-format says (${#sources[@]} files)."
