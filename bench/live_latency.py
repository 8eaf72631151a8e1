#!/usr/bin/env python3
"""Latency of the live loop: from saving a one-line change in draw of a
sketch (copied into a project of its own and built against the runtime
installed from the build tree) to the first frame drawn by the new code, as
its NAME-live reports it ("drawn at", the wall clock right after that frame
is swapped). --sketch rings is the rings sketch (src/), --sketch readme the
README's own (tests/package/consumer, run from a folder holding its font).
Prints each edit and the median; run by scripts/bench --live, not by ctest.
Touches a temporary folder and the X display.

  live_latency.py --build BUILD_DIR --source ROOT [--sketch rings|readme] [--edits N] [--generator G]"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "pylib"))
import live_project  # noqa: E402

CMAKE_LISTS = """cmake_minimum_required(VERSION 3.16)
project(ringslive CXX)
find_package(rings REQUIRED)
include_directories(${CMAKE_SOURCE_DIR})
add_sketch(rings src/main.cpp src/testApp.cpp)
"""


class Sketch:
    """A sketch to edit: its project, its -live target, the file and the
    line changed (two variants, taken in turn, so each save changes it)."""

    def __init__(self, project_dir, cmake_lists, target, source, line, variants, fonts):
        self.project_dir, self.cmake_lists, self.target = project_dir, cmake_lists, target
        self.source, self.line, self.variants, self.fonts = source, line, variants, fonts


def sketches():
    return {
        "rings": Sketch("src", CMAKE_LISTS, "rings", "src/testApp.cpp", "ofSetColor(red, 0, blue);",
                        ["ofSetColor(red, 1, blue);", "ofSetColor(red, 2, blue);"], False),
        "readme": Sketch(os.path.join("tests", "package", "consumer"), None, "mysketch", "mySketch.cpp",
                         "ofSetColor(255, 200, 0, 128);",
                         ["ofSetColor(255, 201, 0, 128);", "ofSetColor(255, 202, 0, 128);"], True),
    }


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--source", required=True)
    ap.add_argument("--edits", type=int, default=10)
    ap.add_argument("--generator", help="CMake generator of the sketch's build tree (default: CMake's)")
    ap.add_argument("--sketch", choices=["rings", "readme"], default="rings",
                    help="the sketch edited: rings (src/) or the README's (default: rings)")
    opts = ap.parse_args()
    if opts.edits < 1:
        ap.error("--edits must be 1 or more")
    sk = sketches()[opts.sketch]

    if sk.cmake_lists is None:
        project = live_project.LiveProject(opts.build, os.path.join(opts.source, sk.project_dir),
                                           generator=opts.generator)
    else:
        staging = tempfile.mkdtemp(prefix="rings-live-bench-")
        shutil.copytree(os.path.join(opts.source, sk.project_dir), os.path.join(staging, sk.project_dir))
        project = live_project.LiveProject(opts.build, staging, cmake_lists=sk.cmake_lists, generator=opts.generator)
        shutil.rmtree(staging)
    run = None
    try:
        binary = project.build_target(f"{sk.target}-live")
        module = f"{sk.target}-live-module"
        if opts.generator == "Ninja":
            commands = subprocess.run(["ninja", "-C", project.build, "-t", "commands", module],
                                      capture_output=True, text=True).stdout
            edited = os.path.basename(sk.source)
            cxx = next((c for c in commands.splitlines() if "-c " in c and edited in c), "?")
        else:
            flags = open(os.path.join(project.build, "CMakeFiles", f"{module}.dir", "flags.make")).read()
            cxx = re.search(r"^CXX_FLAGS = (.*)$", flags, re.M).group(1)
        compiler = subprocess.run(["c++", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
        print(f"sketch: {opts.sketch} ({sk.source}); generator: {opts.generator or 'CMake default (Unix Makefiles)'}; "
              f"compiler: {compiler}")
        print(f"module compile: {cxx} (rings.h precompiled)")
        print(f"load average before: {open('/proc/loadavg').read().split()[:3]}")
        cwd = None
        if sk.fonts:
            cwd = os.path.join(project.work, "run")
            shutil.copytree(os.path.join(opts.source, "data", "fonts"), os.path.join(cwd, "data", "fonts"))
        run = live_project.LiveRun(binary, env=dict(os.environ, TMPDIR=project.work), cwd=cwd)
        run.wait_for(r"running build 1; watching")
        run.window()
        time.sleep(1.0)
        latencies, builds = [], []
        line = sk.line
        for k in range(opts.edits):
            changed = sk.variants[k % 2]
            saved = project.edit(sk.source, line, changed)
            line = changed
            m = run.wait_for(r"build (\d+) drew its first frame \(frame \d+\), ([\d.]+) s after the save "
                             r"\(the build ([\d.]+) s\); drawn at ([\d.]+)")
            latencies.append(float(m.group(4)) - saved)
            builds.append(float(m.group(3)))
            print(f"edit {k + 1}: {latencies[-1] * 1000:.0f} ms from the save to the first new frame "
                  f"(the build command {builds[-1] * 1000:.0f} ms)")
            time.sleep(0.5)
        run.escape()
    finally:
        if run is not None:
            run.stop()
        project.remove()
    print(f"median over {len(latencies)} edits: {statistics.median(latencies) * 1000:.0f} ms "
          f"(min {min(latencies) * 1000:.0f}, max {max(latencies) * 1000:.0f}), of which the build "
          f"{statistics.median(builds) * 1000:.0f} ms; "
          f"load average after: {open('/proc/loadavg').read().split()[:3]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
