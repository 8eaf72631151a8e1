#!/usr/bin/env bash
# Builds a sketch project outside the tree against the runtime, every way a
# user can take it: installed and found with find_package, installed and built
# with the README's g++ line and the getting-started page's lines through
# pkg-config (window, render and live programs), and as source with
# add_subdirectory. The project is the README's sketch, file for file; the
# page's first sketch and a project with a library of its own (its settings
# given to add_sketch, then set the old way) build too. Programs run from a
# folder that holds nothing, to show they find their data from anywhere.
# With DISPLAY set, the live programs are started until they run their
# first build.
#   check_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
  echo "usage: check_package.sh SOURCE_DIR BUILD_DIR (both existing folders)" >&2
  exit 2
fi
src="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
elsewhere="$work/elsewhere"  # an empty working folder
mkdir "$elsewhere"

# Runs a render as a user would, from the empty folder, and checks that it
# printed only the path of the one still and nothing on standard error (a
# failed load is a line on one of them).
#   render_still WHAT PROGRAM OUT_DIR ARGS...
render_still() {
  local what="$1" program="$2" out="$3"
  shift 3
  (cd "$elsewhere" && "$program" "$@" --out "$out" >"$work/paths" 2>"$work/errors")
  if [ -s "$work/errors" ] || [ "$(wc -l <"$work/paths")" -ne 1 ] || [ ! -s "$(cat "$work/paths")" ]; then
    cat "$work/paths" "$work/errors" >&2
    echo "$what: $(basename "$program") from an empty folder did not write one still silently" >&2
    exit 1
  fi
  echo "$what: $(basename "$program") wrote $(cat "$work/paths")"
}

# With a display: starts a live host in DIR and waits until it runs its
# first build of the module; then ends it.
#   live_starts WHAT DIR PROGRAM
live_starts() {
  local what="$1" dir="$2" program="$3"
  if [ -z "${DISPLAY:-}" ]; then
    echo "$what: no DISPLAY, $(basename "$program") built but not started"
    return
  fi
  : >"$work/live-errors"
  (cd "$dir" && exec "$program" 2>"$work/live-errors" >/dev/null) &
  local pid=$!
  local started=""
  for _ in $(seq 300); do
    if grep -q "running build 1" "$work/live-errors"; then
      started=yes
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ -z "$started" ]; then
    cat "$work/live-errors" >&2
    echo "$what: $(basename "$program") did not run its first build" >&2
    exit 1
  fi
  echo "$what: $(basename "$program") ran its first build"
}

# The consumer is the README's sketch: each "// NAME" part of the README's
# C++ block is that file of the project, after the file's opening comment.
python3 - "$src/README.md" "$src/tests/package/consumer" <<'EOF'
import os, re, sys
readme, folder = sys.argv[1], sys.argv[2]
text = open(readme, encoding="utf-8").read()
section = text[text.index("## Write your own sketch"):]
block = re.search(r"```cpp(?: sketch)?\n(.*?)```", section, re.S).group(1)
parts = re.split(r"^// (\S+\.(?:h|cpp))\n", block, flags=re.M)
names = parts[1::2]
if sorted(names) != sorted(n for n in os.listdir(folder) if n.endswith((".h", ".cpp"))):
    sys.exit(f"README's sketch has the files {names}; {folder} has others")
for name, body in zip(names, parts[2::2]):
    lines = open(os.path.join(folder, name), encoding="utf-8").read().splitlines()
    while lines and lines[0].startswith("//"):
        lines.pop(0)
    if lines != body.rstrip("\n").splitlines():
        sys.exit(f"{folder}/{name} differs from the README's {name}")
print(f"README: the consumer holds its sketch ({', '.join(names)})")
EOF

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$src/tests/package/consumer" -B "$work/installed" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/installed" -j"$(nproc)" >/dev/null
test -x "$work/installed/mysketch"
echo "find_package: built $(ls "$work/installed/mysketch")"
# Its render command comes with the package and renders offscreen. The
# sketch's font is the one the installed runtime ships, found from any folder.
render_still find_package "$work/installed/mysketch-render" "$work/stills" --at 0.5 --size 64x48
test "$(cat "$work/paths")" = "$work/stills/mysketch-0.5s.png"

# pkg-config: the file must name the prefix installed to, not the configured one.
export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
pc_prefix="$(pkg-config --variable=prefix rings)"
if [ "$pc_prefix" != "$work/prefix" ]; then
  echo "rings.pc names the prefix '$pc_prefix', installed to '$work/prefix'" >&2
  exit 1
fi
# The README's own line, run as written, in a copy of the consumer's sources.
mapfile -t lines < <(grep -E '^ +g\+\+ .*\$\(pkg-config --cflags --libs rings\)' "$src/README.md" | sed -E 's/^ +//')
if [ "${#lines[@]}" -ne 1 ]; then
  echo "README: expected one g++ line using pkg-config, found ${#lines[@]}" >&2
  exit 1
fi
mkdir "$work/pkgconfig"
cp "$src/tests/package/consumer/"*.cpp "$src/tests/package/consumer/"*.h "$work/pkgconfig/"
(cd "$work/pkgconfig" && bash -euo pipefail -c "${lines[0]}")
test -x "$work/pkgconfig/mysketch"
echo "pkg-config: built $(ls "$work/pkgconfig/mysketch") with: ${lines[0]}"

# The getting-started page's pkg-config lines, as written, in a fresh copy
# of the consumer: the window, render and live programs and the module.
page="$src/docs/getting-started.md"
mkdir "$work/pkgpage"
cp "$src/tests/package/consumer/"*.cpp "$src/tests/package/consumer/"*.h "$work/pkgpage/"
python3 "$src/tests/package/doc_blocks.py" pkgconfig "$page" "$work/pkgpage"
(cd "$work/pkgpage" && bash build.sh >/dev/null)
for program in mysketch mysketch-render mysketch-live mysketch-live-module.so; do
  test -e "$work/pkgpage/$program" || { echo "pkg-config: the page's lines made no $program" >&2; exit 1; }
done
echo "pkg-config: the getting-started lines built mysketch, mysketch-render, mysketch-live and its module"
# Their data is the copy beside them; the render runs from elsewhere.
render_still pkg-config "$work/pkgpage/mysketch-render" "$work/pkgstills" --at 0.5 --size 64x48
live_starts pkg-config "$work/pkgpage" "$work/pkgpage/mysketch-live"

# The getting-started page's first sketch and its CMake lines.
mkdir "$work/first"
python3 "$src/tests/package/doc_blocks.py" first "$page" "$work/first"
cmake -S "$work/first" -B "$work/first/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/first/build" -j"$(nproc)" >/dev/null
render_still "getting started" "$work/first/build/firstsketch-render" "$work/firststills" --at 0.5 --size 64x48

# A project with a library of its own, both ways of giving it its settings:
# every program builds, the render finds the image in the project's data
# folder (DATA assets, or the default data/) and draws in the library's
# colour, and the live host loads the module with the library in it.
for form in keywords old; do
  project="$work/library-$form"
  cp -r "$src/tests/package/library" "$project"
  # Each form has its image only in the folder it should read.
  data=data
  if [ "$form" = keywords ]; then data=assets; fi
  mkdir "$project/$data"
  cp "$work/stills/mysketch-0.5s.png" "$project/$data/stamp.png"
  cmake -S "$project" -B "$project/build" -DFORM=$form -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
  cmake --build "$project/build" -j"$(nproc)" >/dev/null
  for program in libsketch libsketch-render libsketch-live liblibsketch-live-module.so; do
    test -e "$project/build/$program" || { echo "library ($form): $program was not built" >&2; exit 1; }
  done
  echo "library ($form): built libsketch, its -render, -live and module"
  render_still "library ($form)" "$project/build/libsketch-render" "$project/stills" --at 0
  # The library's colour 2, 0xe9c46a, on the left half.
  colour=$(convert "$project/stills/libsketch-0s.png" -crop 1x1+10+10 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')
  if [ "$colour" != "#E9C46A" ]; then
    echo "library ($form): the left half is $colour, not the library's #E9C46A" >&2
    exit 1
  fi
  live_starts "library ($form)" "$elsewhere" "$project/build/libsketch-live"
done

cmake -S "$src/tests/package/consumer" -B "$work/source" -DRINGS_SOURCE_DIR="$src" >/dev/null
# The build type is the outside project's to choose: the runtime's default
# applies only when it is the top-level project.
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$work/source/CMakeCache.txt")
if [ -n "$build_type" ]; then
  echo "add_subdirectory: the runtime set the outside project's build type to '$build_type'" >&2
  exit 1
fi
cmake --build "$work/source" -j"$(nproc)" --target mysketch mysketch-render >/dev/null
test -x "$work/source/mysketch"
echo "add_subdirectory: built $(ls "$work/source/mysketch")"
render_still add_subdirectory "$work/source/mysketch-render" "$work/stills" --at 0 --size 64x48
