#!/usr/bin/env python3
"""The README's sketch (tests/package/consumer) under its mysketch-live: a
copy of the project built against the runtime installed from the build tree,
run on the X display from an empty working folder (its font is the one the
installed runtime ships, found through the data folder), and the
colour of its translucent bar and mouse circle changed in draw twice while it
runs. Each time the window's pixels show the new colour, the sketch object is
kept, and the frame number has gone on growing; the outline-font text is
drawn throughout; Escape ends it with status 0.

  readme_live.py --build BUILD_DIR --consumer SOURCE_DIR"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

import live_project
import sketch_window

CENTRE = (sketch_window.WIDTH // 2, sketch_window.HEIGHT // 2)  # always under the turning bar
MOUSE = (850, 600)  # the circle's centre, far from everything else drawn
CORNER = (1000, 10)  # nothing but the background
BACKGROUND = (16, 24, 32)
TEXT = (20, 48, 260, 78)  # round "Grüße, rings", the outline font at 24 px

# Each colour of the edit, blended at alpha 128 over the background 0x101820.
COLOURS = [
    ("ofSetColor(255, 200, 0, 128);", (136, 112, 16)),
    ("ofSetColor(0, 200, 255, 128);", (8, 112, 144)),
    ("ofSetColor(255, 0, 255, 128);", (136, 12, 144)),
]


def near(got, want, slack=2):
    return all(abs(g - w) <= slack for g, w in zip(got, want))


def white_in_text(raw):
    x0, y0, x1, y1 = TEXT
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if min(sketch_window.pixel(raw, x, y)) >= 200)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--consumer", required=True)
    opts = ap.parse_args()

    project = live_project.LiveProject(opts.build, opts.consumer)
    shots = tempfile.mkdtemp(prefix="rings-readme-live-")
    problems, frames, run = [], [], None
    try:
        binary = project.build_target("mysketch-live")
        cwd = os.path.join(project.work, "run")
        os.makedirs(cwd)
        run = live_project.LiveRun(binary, env=dict(os.environ, TMPDIR=project.work), cwd=cwd)
        run.wait_for(r"running build 1; watching")
        win = run.window()
        subprocess.run(["xdotool", "mousemove", "--window", win, str(MOUSE[0]), str(MOUSE[1])], capture_output=True)
        # The window is mapped before setup has loaded the font and drawn a
        # frame; on a loaded machine that takes seconds, and the window is
        # black until then. Its background colour is the first frame.
        deadline = time.time() + 30
        while not near(sketch_window.pixel(run.screenshot(os.path.join(shots, "first.png")), *CORNER), BACKGROUND):
            if time.time() > deadline:
                raise SystemExit("FAILED: the window showed no frame within 30 s")
            time.sleep(0.2)
        time.sleep(0.3)

        for k, (call, want) in enumerate(COLOURS):
            if k > 0:
                project.edit("mySketch.cpp", COLOURS[k - 1][0], call)
                run.wait_for(rf"build {k + 1} running; the sketch object is kept")
                m = run.wait_for(rf"build {k + 1} drew its first frame \(frame (\d+)\)")
                frames.append(int(m.group(1)))
                time.sleep(0.3)
            raw = run.screenshot(os.path.join(shots, f"colour-{k}.png"))
            for what, at in (("the bar at the centre", CENTRE), ("the circle at the mouse", MOUSE)):
                got = sketch_window.pixel(raw, *at)
                if not near(got, want):
                    problems.append(f"with {call} {what} {at} is {got}, expected about {want}")
            if white_in_text(raw) < 50:
                problems.append(f"with {call} the outline-font text is not drawn ({white_in_text(raw)} white pixels)")

        # The clock and frame count belong to the host: a reload does not start them again.
        if len(frames) != 2 or frames[0] < 10 or frames[1] <= frames[0]:
            problems.append(f"the frame numbers at the reloads did not keep growing: {frames}")
        status = run.escape()
        if status != 0:
            problems.append(f"Escape ended it with status {status}")
    finally:
        if run is not None:
            run.stop()
        project.remove()
    for p in problems:
        print("FAIL:", p)
    if problems:
        print(f"screenshots in {shots}")
        return 1
    shutil.rmtree(shots, ignore_errors=True)
    print(f"ok: {len(COLOURS)} colours seen, frames at the reloads {frames}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
