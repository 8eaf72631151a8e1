#!/usr/bin/env python3
"""Latency of the live loop: from saving a one-line change in draw of the
rings sketch (src/, copied into a project of its own and built against the
runtime installed from the build tree) to the first frame drawn by the new
code, as rings-live reports it ("drawn at", the wall clock right after that
frame is swapped). Prints each edit and the median; run by scripts/bench
--live, not by ctest. Touches a temporary folder and the X display.

  live_latency.py --build BUILD_DIR --source ROOT [--edits N] [--generator G]"""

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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--source", required=True)
    ap.add_argument("--edits", type=int, default=10)
    ap.add_argument("--generator", help="CMake generator of the sketch's build tree (default: CMake's)")
    opts = ap.parse_args()
    if opts.edits < 1:
        ap.error("--edits must be 1 or more")

    staging = tempfile.mkdtemp(prefix="rings-live-bench-")
    shutil.copytree(os.path.join(opts.source, "src"), os.path.join(staging, "src"))
    project = live_project.LiveProject(opts.build, staging, cmake_lists=CMAKE_LISTS, generator=opts.generator)
    shutil.rmtree(staging)
    run = None
    try:
        binary = project.build_target("rings-live")
        if opts.generator == "Ninja":
            commands = subprocess.run(["ninja", "-C", project.build, "-t", "commands", "rings-live-module"],
                                      capture_output=True, text=True).stdout
            cxx = next((c for c in commands.splitlines() if "-c " in c and "testApp.cpp" in c), "?")
        else:
            flags = open(os.path.join(project.build, "CMakeFiles", "rings-live-module.dir", "flags.make")).read()
            cxx = re.search(r"^CXX_FLAGS = (.*)$", flags, re.M).group(1)
        compiler = subprocess.run(["c++", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
        print(f"generator: {opts.generator or 'CMake default (Unix Makefiles)'}; compiler: {compiler}")
        print(f"module compile: {cxx} (rings.h precompiled)")
        print(f"load average before: {open('/proc/loadavg').read().split()[:3]}")
        run = live_project.LiveRun(binary)
        run.wait_for(r"running build 1; watching")
        run.window()
        time.sleep(1.0)
        latencies, builds = [], []
        line = "ofSetColor(red, 0, blue);"
        for k in range(opts.edits):
            changed = f"ofSetColor(red, {k % 2 + 1}, blue);"
            saved = project.edit("src/testApp.cpp", line, changed)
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
