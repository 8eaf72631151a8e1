#!/usr/bin/env python3
"""Compiles every C++ block of the given documentation pages as the body of
a sketch's draw() (a class derived from ofBaseApp with an ofTrueTypeFont
member named font), against the runtime's headers. Fails naming the page,
the block's first line and the compiler's first error.

  doc_snippets.py --compiler CXX --include RUNTIME_SOURCE_DIR PAGE..."""

import argparse
import os
import re
import subprocess
import sys
import tempfile

WRAPPER = """#include "rings.h"
#include <string>
class snippetSketch : public ofBaseApp {
public:
    ofTrueTypeFont font;
    void draw() override {
%s
    }
};
"""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--compiler", required=True)
    ap.add_argument("--include", required=True)
    ap.add_argument("pages", nargs="+")
    opts = ap.parse_args()

    problems, count = [], 0
    with tempfile.TemporaryDirectory(prefix="rings-snippets-") as work:
        for page in opts.pages:
            text = open(page, encoding="utf-8").read()
            blocks = re.findall(r"```cpp\n(.*?)```", text, re.S)
            if not blocks:
                problems.append(f"{page}: no C++ block")
            for k, block in enumerate(blocks):
                path = os.path.join(work, f"snippet{count}.cpp")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(WRAPPER % block)
                r = subprocess.run([opts.compiler, "-std=c++17", "-fsyntax-only", "-Wall", "-Wextra", "-Werror",
                                    "-I", opts.include, path], capture_output=True, text=True)
                count += 1
                if r.returncode != 0:
                    first = block.splitlines()[0] if block.strip() else "(empty)"
                    error = next((l for l in r.stderr.splitlines() if "error" in l), r.stderr.strip())
                    problems.append(f"{page}: block {k + 1} ({first!r}) does not compile: {error}")
    if problems:
        sys.exit("\n".join(problems))
    print(f"{count} C++ blocks compile in {', '.join(os.path.basename(p) for p in opts.pages)}")


if __name__ == "__main__":
    main()
