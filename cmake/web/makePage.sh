#!/usr/bin/env bash
# Builds one sketch's web page for NAME-web (cmake/RingsSketch.cmake): the
# browser libraries (scripts/web-deps) when missing, the Emscripten sub-build
# of the project (configured once), then the page copied to OUT. Writes only
# WEB_BUILD, DEPS and OUT; a failed build leaves OUT as it was.
#   makePage.sh NAME PROJECT_SOURCE WEB_BUILD OUT DEPS RINGS_TREE
set -euo pipefail
name="$1" src="$2" build="$3" out="$4" deps="$5" tree="$6"

if ! command -v emcc >/dev/null 2>&1 || ! command -v emcmake >/dev/null 2>&1; then
  echo "$name-web: emcc not found: install Debian's emscripten (scripts/web does, or apt-get install emscripten)" >&2
  exit 1
fi
# Debian's emcc finds its JavaScript modules only there.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

mkdir -p "$build"
# One page at a time in the shared sub-build.
exec 9>"$build.lock"
flock 9

for lib in tess poco freetype zlib png; do
  if [ ! -f "$deps/stamps/$lib" ]; then
    "$tree/scripts/web-deps" "$deps" >&2
    break
  fi
done
if [ ! -f "$build/CMakeCache.txt" ]; then
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRINGS_WEB_DEPS_DIR="$deps" >/dev/null
fi
cmake --build "$build" --target "$name" -- -j"${RINGS_WEB_JOBS:-4}"

pages="$build/pages/$name"
tmp="$out.part"
rm -rf "$tmp"
mkdir -p "$tmp"
cp "$pages/$name.js" "$pages/$name.wasm" "$tmp/"
cp "$pages/$name.html" "$tmp/index.html"
[ ! -f "$pages/$name.data" ] || cp "$pages/$name.data" "$tmp/"
rm -rf "$out"
mv "$tmp" "$out"
