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

cmake -S "$src/tests/package/consumer" -B "$work/source" -DRINGS_SOURCE_DIR="$src" >/dev/null
# The build type is the outside project's to choose: the runtime's default
# applies only when it is the top-level project.
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$work/source/CMakeCache.txt")
if [ -n "$build_type" ]; then
  echo "add_subdirectory: the runtime set the outside project's build type to '$build_type'" >&2
  exit 1
fi
cmake --build "$work/source" -j"$(nproc)" --target mysketch >/dev/null
test -x "$work/source/mysketch"
echo "add_subdirectory: built $(ls "$work/source/mysketch")"
