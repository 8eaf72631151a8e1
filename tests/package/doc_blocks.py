#!/usr/bin/env python3
"""Writes the code blocks of docs/getting-started.md into a folder, as a
user would copy them, for check_package.sh to build and run.

  doc_blocks.py pkgconfig PAGE FOLDER  the pkg-config section: its shell
      block as FOLDER/build.sh (without the line that sets PKG_CONFIG_PATH,
      which the test sets), and each further block as the file its first
      line names ("// NAME" or "# NAME")
  doc_blocks.py first PAGE FOLDER      the first sketch as main.cpp and the
      CMake section's block as CMakeLists.txt"""

import os
import re
import sys


def section(text, heading):
    start = text.index(heading)
    end = text.find("\n## ", start + 1)
    return text[start:end if end >= 0 else len(text)]


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("pkgconfig", "first"):
        print("usage: doc_blocks.py pkgconfig|first PAGE FOLDER", file=sys.stderr)
        sys.exit(2)
    what, page, folder = sys.argv[1:]
    text = open(page, encoding="utf-8").read()
    if what == "pkgconfig":
        blocks = re.findall(r"```(\w+)\n(.*?)```", section(text, "## Build it with pkg-config"), re.S)
        kinds = [k for k, _ in blocks]
        if kinds != ["sh", "cpp", "make"]:
            sys.exit(f"{page}: the pkg-config section's blocks are {kinds}, expected sh, cpp, make")
        lines = [l for l in blocks[0][1].splitlines() if l.strip() and not l.startswith("export PKG_CONFIG_PATH=")]
        with open(os.path.join(folder, "build.sh"), "w") as f:
            f.write("set -euo pipefail\n" + "\n".join(lines) + "\n")
        for _, body in blocks[1:]:
            first, rest = body.split("\n", 1)
            m = re.fullmatch(r"(?://|#) (\S+)", first)
            if not m:
                sys.exit(f"{page}: a pkg-config block starts with {first!r}, not the file's name")
            with open(os.path.join(folder, m.group(1)), "w") as f:
                f.write(rest)
        print(f"getting started: {len(lines)} pkg-config lines, with {', '.join(sorted(os.listdir(folder)))}")
    else:
        code = re.search(r"```cpp\n(.*?)```", section(text, "## A first sketch"), re.S).group(1)
        first, rest = code.split("\n", 1)
        if first != "// main.cpp":
            sys.exit(f"{page}: the first sketch's block starts with {first!r}, not // main.cpp")
        with open(os.path.join(folder, "main.cpp"), "w") as f:
            f.write(rest)
        cmake = re.search(r"```cmake\n(.*?)```", section(text, "## Build it with CMake"), re.S).group(1)
        with open(os.path.join(folder, "CMakeLists.txt"), "w") as f:
            f.write(cmake)


if __name__ == "__main__":
    main()
