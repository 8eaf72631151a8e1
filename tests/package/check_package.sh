#!/usr/bin/env bash
# Builds a sketch project outside the tree against the runtime, both ways a
# user can take it: installed and found with find_package, and as source with
# add_subdirectory.   check_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$src/tests/package/consumer" -B "$work/installed" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/installed" -j"$(nproc)" >/dev/null
test -x "$work/installed/mysketch"
echo "find_package: built $(ls "$work/installed/mysketch")"
# Its render command comes with the package and renders offscreen.
"$work/installed/mysketch-render" --at 0.5 --size 64x48 --out "$work/stills" >"$work/paths"
test "$(cat "$work/paths")" = "$work/stills/mysketch-0.5s.png"
test -s "$work/stills/mysketch-0.5s.png"
echo "find_package: mysketch-render wrote $(cat "$work/paths")"

cmake -S "$src/tests/package/consumer" -B "$work/source" -DRINGS_SOURCE_DIR="$src" >/dev/null
cmake --build "$work/source" -j"$(nproc)" --target mysketch mysketch-render >/dev/null
test -x "$work/source/mysketch"
echo "add_subdirectory: built $(ls "$work/source/mysketch")"
"$work/source/mysketch-render" --at 0 --size 64x48 --out "$work/stills" >/dev/null
test -s "$work/stills/mysketch-0s.png"
echo "add_subdirectory: mysketch-render wrote $work/stills/mysketch-0s.png"
