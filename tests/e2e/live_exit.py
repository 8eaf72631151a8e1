#!/usr/bin/env python3
"""NAME-live quits at once on Escape while a rebuild runs, even one that never
ends: the build (its whole process group, down to the compiler) is ended,
the status is 0 and the folder of loaded copies is removed. The live probe
project is built with a compiler launcher that, once a flag file exists,
writes its pid and sleeps instead of compiling.

  live_exit.py --build BUILD_DIR --probe PROBE_SOURCES"""

import argparse
import os
import stat
import time

import live_project

LAUNCHER = """#!/bin/sh
if [ -e "$HANG_FLAG" ]; then
    echo $$ > "$HANG_FLAG.pid"
    exec sleep 600
fi
exec "$@"
"""


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--probe", required=True)
    opts = ap.parse_args()

    with open(os.path.join(opts.probe, "CMakeLists.txt")) as f:
        lists = f.read().replace("add_sketch(", "set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_SOURCE_DIR}/hang.sh)\n"
                                 "add_sketch(", 1)
    project = live_project.LiveProject(opts.build, opts.probe, cmake_lists=lists)
    run = None
    sleeper = None
    try:
        launcher = project.path("hang.sh")
        with open(launcher, "w") as f:
            f.write(LAUNCHER)
        os.chmod(launcher, os.stat(launcher).st_mode | stat.S_IXUSR)
        binary = project.build_target("liveProbe-live")
        flag = os.path.join(project.work, "hang")
        copies = os.path.join(project.work, "copies")
        os.mkdir(copies)
        run = live_project.LiveRun(binary, env=dict(os.environ, HANG_FLAG=flag, TMPDIR=copies))
        run.wait_for(r"running build 1; watching")
        run.window()
        time.sleep(0.5)
        check = [c for c in os.listdir(copies) if c.startswith("liveProbe-live-")]
        if len(check) != 1:
            raise SystemExit("FAILED: one folder of loaded copies while it runs, found %r" % check)

        open(flag, "w").close()
        project.edit("liveProbeApp.cpp", "ofSetColor(200, 40, 40);", "ofSetColor(40, 200, 40);")
        deadline = time.time() + 60
        while not os.path.exists(flag + ".pid") and time.time() < deadline:
            time.sleep(0.05)
        time.sleep(0.2)
        with open(flag + ".pid") as f:
            sleeper = int(f.read())
        if not alive(sleeper):
            raise SystemExit("FAILED: the hanging compile is not running")

        sent = time.time()
        status = run.escape()
        took = time.time() - sent
        print("ended %.2f s after Escape, during a build that never ends" % took)
        problems = []
        # Loose for a loaded machine: the fault is an exit that waits for
        # the build, here for ever.
        if took > 3:
            problems.append("Escape took %.2f s" % took)
        if status != 0:
            problems.append("status %d on Escape; stderr: %r" % (status, run.seen[-5:]))
        deadline = time.time() + 3
        while alive(sleeper) and time.time() < deadline:
            time.sleep(0.05)
        if alive(sleeper):
            problems.append("the build's compiler still runs after the exit")
        left = os.listdir(copies)
        if left:
            problems.append("the loaded copies are left: %r" % left)
        if problems:
            raise SystemExit("FAILED: " + "; ".join(problems))
    finally:
        if run is not None:
            run.stop()
        if sleeper is not None and alive(sleeper):
            os.kill(sleeper, 9)
        project.remove()
    print("ok: live_exit")


if __name__ == "__main__":
    main()
