#!/usr/bin/env bash
# Builds a sketch project outside the tree against the runtime, every way a
# user can take it: installed and found with find_package, installed and built
# with the README's g++ line through pkg-config, and as source with
# add_subdirectory. The project is the README's sketch, file for file.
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
# sketch loads its font from the working folder, as the README runs it: from
# the runtime's tree, which holds data/fonts; a font it cannot load is a
# line on standard error.
(cd "$src" && "$work/installed/mysketch-render" --at 0.5 --size 64x48 --out "$work/stills" >"$work/paths" 2>"$work/errors")
if [ -s "$work/errors" ]; then
  cat "$work/errors" >&2
  echo "find_package: mysketch-render wrote to standard error" >&2
  exit 1
fi
test "$(cat "$work/paths")" = "$work/stills/mysketch-0.5s.png"
test -s "$work/stills/mysketch-0.5s.png"
echo "find_package: mysketch-render wrote $(cat "$work/paths")"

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
(cd "$src" && "$work/source/mysketch-render" --at 0 --size 64x48 --out "$work/stills" >/dev/null)
test -s "$work/stills/mysketch-0s.png"
echo "add_subdirectory: mysketch-render wrote $work/stills/mysketch-0s.png"
