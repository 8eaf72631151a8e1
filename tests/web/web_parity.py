#!/usr/bin/env python3
"""Runs one parity program twice, as the desktop build and as the browser
build (emcc, against scripts/web-deps' libraries, run under node), and checks
that the two print the same bytes. Builds in the given work folder; reads
the program's arguments after --.

  web_parity.py --native EXE --target NAME --libs tess[,freetype] --root SRC
                --deps DIR --work DIR [-- ARGS...]

Exit status 0 when the outputs are the same, 1 when not, 77 (skipped) when
emcc or the library cache is missing.
"""
import argparse
import os
import shutil
import subprocess
import sys

SKIP = 77


def run(cmd, env, what):
    p = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode != 0:
        sys.stderr.write(p.stderr.decode(errors="replace")[-4000:])
        sys.exit(f"web_parity: {what} failed with status {p.returncode}")
    return p.stdout


def first_difference(a, b):
    la, lb = a.split(b"\n"), b.split(b"\n")
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            return i + 1, x, y
    n = min(len(la), len(lb))
    return n + 1, b"<end>" if n >= len(la) else la[n], b"<end>" if n >= len(lb) else lb[n]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--native", required=True)
    ap.add_argument("--target", required=True)
    ap.add_argument("--libs", required=True)
    ap.add_argument("--root", required=True)
    ap.add_argument("--deps", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("args", nargs="*")
    a = ap.parse_args()

    if shutil.which("emcc") is None or shutil.which("node") is None:
        print("SKIP: emcc or node not found (Debian's emscripten and nodejs; scripts/web-deps installs them)")
        return SKIP
    for lib in a.libs.split(","):
        if not os.path.exists(os.path.join(a.deps, "stamps", lib)):
            print(f"SKIP: the browser libraries are not built in {a.deps}: run scripts/web-deps {a.deps}")
            return SKIP

    env = dict(os.environ)
    # Debian's emcc finds its JavaScript modules only there.
    env["NODE_PATH"] = "/usr/share/nodejs"
    build = os.path.join(a.work, a.target)
    run(["emcmake", "cmake", "-S", os.path.join(a.root, "tests", "web", "wasm"), "-B", build,
         "-DCMAKE_BUILD_TYPE=", f"-DRINGS_ROOT={a.root}", f"-DRINGS_WEB_DEPS_DIR={a.deps}"], env, "emcmake cmake")
    run(["cmake", "--build", build, "--target", a.target], env, "the emcc build")

    desktop = run([a.native] + a.args, env, "the desktop program")
    browser = run(["node", os.path.join(build, a.target + ".js")] + a.args, env, "the wasm program under node")
    if desktop == browser:
        lines = desktop.count(b"\n")
        print(f"{a.target}: desktop and browser builds print the same {len(desktop)} bytes ({lines} lines)")
        return 0
    line, x, y = first_difference(desktop, browser)
    print(f"{a.target}: the outputs differ ({len(desktop)} bytes on the desktop, {len(browser)} in the browser); "
          f"first at line {line}:\n  desktop: {x.decode(errors='replace')}\n  browser: {y.decode(errors='replace')}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
