#!/usr/bin/env python3
"""The code of the documentation, kept honest: every ```cpp block of the
README and of the pages under docs/ is compiled, and every block marked
`draw:NAME` is drawn, its picture being docs/pictures/NAME.png.

A block's first line says what it is:
  ```cpp                  statements, compiled inside a function of their own
  ```cpp draw:NAME        statements drawn as a sketch's draw() in a 200x120
                          frame; the picture beside the block is its render
  ```cpp file             code at namespace scope (classes, functions)
  ```cpp sketch           a whole sketch (the README's): compiled elsewhere,
                          by the package test, and left out here
A block holding an #include or a main() is a whole file of a sketch
project, built by the package test as a user builds it, and left out too.
The statements run inside a sketch's draw(): mouseX and mouseY are there.

The statements may use two objects made ready before the first frame:
`font`, an ofTrueTypeFont of data/fonts/DejaVuSans.ttf at 20 pixels, and
`photo`, an ofImage of 64x48 pixels of noise.

  docs_snippets.py generate --root DIR --out FILE.cpp
      writes one translation unit holding every snippet; the sketch it
      makes draws the snippet named by $RINGS_SNIPPET
  docs_snippets.py list --root DIR
      prints the names of the drawn snippets, one a line
  docs_snippets.py check --root DIR --render BIN [--write]
      renders each drawn snippet with BIN (the sketch's -render) and
      compares it with its picture; --write writes the pictures instead.
      Fails on a stale, missing or unused picture.
  docs_snippets.py gallery --root DIR --bin DIR [--write]
      the same for the pictures of programs: a line
        <!-- picture: PROGRAM ARGS... => FILE -->
      in a page says that PROGRAM (in --bin) run with ARGS in an empty
      folder writes FILE there, and that the next picture of the page is
      that file."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

SIZE = "200x120"
AT = "1"
FENCE = re.compile(r"^```cpp(?:[ \t]+(\S+))?[ \t]*$")


class Snippet:
    def __init__(self, page, line, kind, name, code):
        self.page, self.line, self.kind, self.name, self.code = page, line, kind, name, code


def pages(root):
    found = [os.path.join(root, "README.md")]
    docs = os.path.join(root, "docs")
    for dirpath, _, files in os.walk(docs):
        found += [os.path.join(dirpath, f) for f in sorted(files) if f.endswith(".md")]
    return [p for p in found if os.path.exists(p)]


def snippets(root):
    """Every cpp block of the pages, in page order; exits on a malformed one."""
    found = []
    names = {}
    for page in pages(root):
        rel = os.path.relpath(page, root)
        lines = open(page, encoding="utf-8").read().split("\n")
        i = 0
        while i < len(lines):
            m = FENCE.match(lines[i])
            if not m:
                i += 1
                continue
            tag = m.group(1) or ""
            start = i + 1
            j = start
            while j < len(lines) and lines[j] != "```":
                j += 1
            if j == len(lines):
                sys.exit(f"{rel}:{start}: a ```cpp block that never ends")
            code = "\n".join(lines[start:j])
            if tag.startswith("draw:"):
                kind, name = "draw", tag[5:]
                if not re.fullmatch(r"[a-z0-9][a-z0-9-]*", name):
                    sys.exit(f"{rel}:{start}: picture name '{name}': use lower case, digits and '-'")
                if name in names:
                    sys.exit(f"{rel}:{start}: picture '{name}' is drawn by {names[name]} already")
                names[name] = f"{rel}:{start}"
            elif tag in ("", "file", "sketch"):
                kind, name = tag or "statements", None
                if re.search(r"^\s*#include|\bint main\(", code, re.M):
                    kind = "sketch"
            else:
                sys.exit(f"{rel}:{start}: unknown cpp block kind '{tag}' (draw:NAME, file or sketch)")
            found.append(Snippet(rel, start + 1, kind, name, code))
            i = j + 1
    return found


def ident(index):
    return f"snippet{index}"


def generate(root, out):
    parts = [
        "// Generated from the documentation's ```cpp blocks; do not edit.",
        '#include "rings.h"',
        "",
        "#include <cstdlib>",
        "#include <cstring>",
        "",
        "namespace docs {",
        "extern ofTrueTypeFont font;",
        "extern ofImage photo;",
        "}  // namespace docs",
        "",
    ]
    drawn = []
    for index, s in enumerate(snippets(root)):
        if s.kind == "sketch":
            continue
        where = f'#line {s.line} "{os.path.join(root, s.page)}"'
        if s.kind == "file":
            parts += [f"namespace {ident(index)} {{", where, s.code, f"}}  // namespace {ident(index)}", ""]
            continue
        # A member of a sketch class, so that mouseX, mouseY and the other
        # members a draw() sees are there too.
        parts += [
            f"namespace {{ struct {ident(index)}App : ofBaseApp {{ void run(); }}; }}",
            f"void {ident(index)}App::run() {{",
            "    using docs::font;",
            "    using docs::photo;",
            "    {  // a scope of its own: a snippet may declare a font or an image of its own",
            where,
            s.code,
            "    }",
            "}",
            f"[[maybe_unused]] static void {ident(index)}() {{",
            f"    static {ident(index)}App app;",
            "    app.run();",
            "}",
            "",
        ]
        if s.kind == "draw":
            drawn.append((s.name, ident(index)))
    parts += ["namespace docs {", "struct DrawnSnippet {", "    const char* name;", "    void (*draw)();", "};",
              "extern const DrawnSnippet kDrawn[] = {"]
    parts += [f'    {{"{name}", {fn}}},' for name, fn in drawn]
    parts += ["    {nullptr, nullptr},", "};", "}  // namespace docs", ""]
    text = "\n".join(parts)
    old = open(out, encoding="utf-8").read() if os.path.exists(out) else None
    if old != text:  # an unchanged file keeps its time: nothing rebuilds
        with open(out + ".tmp", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(out + ".tmp", out)


def same_pixels(a, b):
    """PNGs by their pixels; other files (an SVG) byte for byte."""
    if not a.endswith(".png"):
        return open(a, "rb").read() == open(b, "rb").read()
    r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    value = (r.stderr.split() or ["?"])[0]
    return r.returncode in (0, 1) and value == "0"


def check(root, render, write):
    pictures = os.path.join(root, "docs", "pictures")
    drawn = [s for s in snippets(root) if s.kind == "draw"]
    problems = []
    with tempfile.TemporaryDirectory() as work:
        for s in drawn:
            out = os.path.join(work, s.name)
            env = dict(os.environ, RINGS_SNIPPET=s.name)
            r = subprocess.run([render, "--at", AT, "--size", SIZE, "--out", out], env=env, cwd=root,
                               capture_output=True, text=True, timeout=120)
            made = [f for f in os.listdir(out)] if os.path.isdir(out) else []
            if r.returncode != 0 or len(made) != 1 or r.stderr:
                problems.append(f"{s.page}:{s.line}: '{s.name}' did not render (status {r.returncode}): "
                                + r.stderr.strip())
                continue
            made = os.path.join(out, made[0])
            picture = os.path.join(pictures, s.name + ".png")
            if write:
                os.makedirs(pictures, exist_ok=True)
                shutil.copyfile(made, picture)
            elif not os.path.exists(picture):
                problems.append(f"{s.page}:{s.line}: docs/pictures/{s.name}.png is missing")
            elif not same_pixels(made, picture):
                problems.append(f"{s.page}:{s.line}: docs/pictures/{s.name}.png is stale")
    names = {s.name + ".png" for s in drawn}
    if os.path.isdir(pictures):
        for f in sorted(os.listdir(pictures)):
            if f not in names:
                if write:
                    os.remove(os.path.join(pictures, f))
                else:
                    problems.append(f"docs/pictures/{f} is drawn by no snippet")
    # A picture that no page shows is as stale as a missing one.
    if not write:
        for s in drawn:
            text = open(os.path.join(root, s.page), encoding="utf-8").read()
            if f"pictures/{s.name}.png" not in text:
                problems.append(f"{s.page}:{s.line}: the page does not show pictures/{s.name}.png")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        if not write:
            print("docs: run scripts/docs to draw the pictures again", file=sys.stderr)
        sys.exit(1)
    print(f"docs: {len(drawn)} pictures {'written' if write else 'up to date'}")


GALLERY = re.compile(r"^<!-- picture: (\S+)((?: \S+)*) => (\S+) -->$")
IMAGE = re.compile(r"!\[[^\]]*\]\(([^)]+)\)")


def gallery(root, bin_dir, write):
    """Each program picture of the pages, rendered again by its program."""
    jobs = []
    for page in pages(root):
        lines = open(page, encoding="utf-8").read().split("\n")
        for i, line in enumerate(lines):
            m = GALLERY.match(line)
            if not m:
                continue
            shown = next((IMAGE.search(l) for l in lines[i + 1:] if IMAGE.search(l)), None)
            if shown is None:
                sys.exit(f"{os.path.relpath(page, root)}:{i + 1}: no picture after it")
            picture = os.path.normpath(os.path.join(os.path.dirname(page), shown.group(1)))
            jobs.append((os.path.relpath(page, root), i + 1, m.group(1), m.group(2).split(), m.group(3), picture))
    problems = []

    def render(job):
        page, line, program, args, output, picture = job
        with tempfile.TemporaryDirectory() as work:
            r = subprocess.run([os.path.join(os.path.abspath(bin_dir), program)] + args, cwd=work, capture_output=True, text=True,
                               timeout=240)
            made = os.path.join(work, output)
            if r.returncode != 0 or not os.path.exists(made):
                return f"{page}:{line}: {program} {' '.join(args)} failed (status {r.returncode}): {r.stderr.strip()}"
            if write:
                shutil.copyfile(made, picture)
            elif not os.path.exists(picture):
                return f"{page}:{line}: {os.path.relpath(picture, root)} is missing"
            elif not same_pixels(made, picture):
                return f"{page}:{line}: {os.path.relpath(picture, root)} is stale"
        return None

    from concurrent.futures import ThreadPoolExecutor
    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        problems = [p for p in pool.map(render, jobs) if p]
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        if not write:
            print("docs: run scripts/docs to draw the pictures again", file=sys.stderr)
        sys.exit(1)
    print(f"docs: {len(jobs)} program pictures {'written' if write else 'up to date'}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("command", choices=["generate", "list", "check", "gallery"])
    ap.add_argument("--root", required=True)
    ap.add_argument("--out")
    ap.add_argument("--render")
    ap.add_argument("--bin")
    ap.add_argument("--write", action="store_true")
    a = ap.parse_args()
    if a.command == "generate":
        if not a.out:
            ap.error("generate needs --out")
        generate(a.root, a.out)
    elif a.command == "list":
        for s in snippets(a.root):
            if s.kind == "draw":
                print(s.name)
    elif a.command == "gallery":
        if not a.bin:
            ap.error("gallery needs --bin")
        gallery(a.root, a.bin, a.write)
    else:
        if not a.render:
            ap.error("check needs --render")
        check(a.root, a.render, a.write)


if __name__ == "__main__":
    main()
