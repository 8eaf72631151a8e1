#!/usr/bin/env python3
"""NAME-live end to end: a copy of the probe sketch (tests/live/probe) built
against the runtime installed from the build tree, its -live run on the X
display, and its sources edited while it runs. Each step reads the window's
pixels: a colour changed in draw shows while the frame number grows; a
member's changed initial value leaves the running object's value as it was
(same layout, setup not run again); an added member makes a new object whose
setup runs; a broken build leaves the old pixels with the error drawn over
them, and the fix shows the new code; a crash and an exception in new code go
back to the last good code; F5 runs setup again; a loop that never ends in
new code is reported on standard error.

  live_reload.py --build BUILD_DIR --probe SOURCE_DIR"""

import argparse
import os
import sys
import tempfile

import live_project
import sketch_window

SQUARE = (250, 250)
BACKGROUND = (800, 700)
YELLOW = (255, 220, 0)


def bar(raw, y):
    """Width of the white bar on row y, from the left edge. Column 0 may lie
    off the screen (the window sticks out by a pixel), so counting starts at 1."""
    w = 1
    while w < sketch_window.WIDTH and sketch_window.pixel(raw, w, y) == (255, 255, 255):
        w += 1
    return w if w > 1 else 0


def overlay_pixels(raw):
    return sum(1 for y in range(0, 40) for x in range(0, 600) if sketch_window.pixel(raw, x, y) == YELLOW)


class Steps:
    def __init__(self, project, run, shots):
        self.project, self.run, self.shots = project, run, shots
        self.problems = []
        self.frames = []
        self.n = 0

    def shot(self):
        self.n += 1
        return self.run.screenshot(os.path.join(self.shots, f"step-{self.n}.png"))

    def first_frame(self):
        m = self.run.wait_for(r"build (\d+) drew its first frame \(frame (\d+)\)")
        self.frames.append(int(m.group(2)))

    def expect(self, what, got, want):
        if got != want:
            self.problems.append(f"step {self.n}: {what} is {got}, expected {want}")

    def look(self, square, kept, setups, background=(0, 0, 0), overlay=False):
        raw = self.shot()
        self.expect("the square", sketch_window.pixel(raw, *SQUARE), square)
        self.expect("the kept bar", bar(raw, 410), kept * 10)
        self.expect("the setups bar", bar(raw, 510), setups * 10)
        self.expect("the background", sketch_window.pixel(raw, *BACKGROUND), background)
        lit = overlay_pixels(raw)
        if overlay and lit == 0:
            self.problems.append(f"step {self.n}: no error text drawn over the frame")
        if not overlay and lit != 0:
            self.problems.append(f"step {self.n}: {lit} pixels of error text, none expected")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--probe", required=True)
    opts = ap.parse_args()

    project = live_project.LiveProject(opts.build, opts.probe)
    shots = tempfile.mkdtemp(prefix="rings-live-shots-")
    run = None
    try:
        binary = project.build_target("liveProbe-live")
        # Its loaded copies go under the project, removed with it (the last
        # step leaves the program no way to clean up after itself).
        run = live_project.LiveRun(binary, env=dict(os.environ, TMPDIR=project.work))
        s = Steps(project, run, shots)
        run.wait_for(r"running build 1; watching")
        run.window()
        import time
        time.sleep(0.5)
        red, green, blue = (200, 40, 40), (40, 200, 40), (40, 40, 200)
        s.look(red, 7, 1)

        # A colour in draw: the same object, new pixels.
        project.edit("liveProbeApp.cpp", "ofSetColor(200, 40, 40);", "ofSetColor(40, 200, 40);")
        run.wait_for(r"build 2 running; the sketch object is kept")
        s.first_frame()
        s.look(green, 7, 1)

        # A member's initial value and a setup line: the layout is the same, so
        # the object keeps kept == 7 and setup does not run.
        project.edit("liveProbeApp.h", "int kept = 7;", "int kept = 3;")
        run.wait_for(r"build 3 running; the sketch object is kept")
        project.edit("liveProbeApp.cpp", "ofBackground(0, 0, 0);", "ofBackground(0, 0, 90);")
        run.wait_for(r"build 4 running; the sketch object is kept")
        s.first_frame()
        s.look(green, 7, 1)

        # A member added: a new object (kept == 3 from the start) whose setup runs.
        project.edit("liveProbeApp.h", "int setups = 0;", "int setups = 0;\n    double added = 0.5;")
        m = run.wait_for(r"build 5 running; new sketch object, setup runs again: the layout of liveProbeApp changed "
                         r"\(added double added; (\d+) -> (\d+) bytes\)")
        s.expect("the layout's size", int(m.group(2)) - int(m.group(1)), 8)
        s.first_frame()
        s.look(green, 3, 1, background=(0, 0, 90))

        # Broken: the old code goes on, the first error drawn over it.
        project.edit("liveProbeApp.cpp", "ofSetColor(40, 200, 40);", "ofSetColor(40, 40, 200)")
        run.wait_for(r"build 6 failed; the last good code keeps running")
        run.wait_for(r"liveProbeApp\.cpp:\d+:\d+: error:")
        time.sleep(0.3)
        s.look(green, 3, 1, background=(0, 0, 90), overlay=True)

        # Fixed: the new code, no error text.
        project.edit("liveProbeApp.cpp", "ofSetColor(40, 40, 200)", "ofSetColor(40, 40, 200);")
        run.wait_for(r"build 7 running; the sketch object is kept")
        s.first_frame()
        s.look(blue, 3, 1, background=(0, 0, 90))

        # A crash in the new update: back to build 7, its pixels, the message drawn.
        project.edit("liveProbeApp.cpp", "// UPDATE",
                     "volatile int* volatile nowhere = nullptr;\n    *nowhere = kept;  // UPDATE")
        run.wait_for(r"build 8 failed in the sketch's update \(SIGSEGV\); back to build 7")
        time.sleep(0.3)
        s.look(blue, 3, 1, background=(0, 0, 90), overlay=True)

        # An exception in the new draw: the same.
        project.edit("liveProbeApp.cpp", "*nowhere = kept;  // UPDATE", "(void)nowhere;  // UPDATE")
        project.edit("liveProbeApp.cpp", "ofFill();", "ofFill();\n    if (kept > 0) throw std::runtime_error(\"probe\");")
        run.wait_for(r"failed in the sketch's draw \(exception: probe\); back to build 7")
        time.sleep(0.3)
        s.look(blue, 3, 1, background=(0, 0, 90), overlay=True)

        # Fixed again, then F5: a new object whose setup runs.
        project.edit("liveProbeApp.cpp", "if (kept > 0) throw", "if (kept < 0) throw")
        run.wait_for(r"build \d+ running; the sketch object is kept")
        s.first_frame()
        run.press_f5()
        run.wait_for(r"new sketch object, setup runs again: a rebuild with setup was asked for")
        s.first_frame()
        s.look(blue, 3, 1, background=(0, 0, 90))

        if s.frames != sorted(s.frames) or len(set(s.frames)) != len(s.frames):
            s.problems.append(f"the frame number did not keep growing across reloads: {s.frames}")

        # A loop that never ends in new code cannot be gone back from, but it
        # is not silent: the watchdog names the callback. (Last: the program
        # never returns from it.)
        project.edit("liveProbeApp.cpp", "(void)nowhere;  // UPDATE",
                     "(void)nowhere;\n    for (volatile int spin = 0; kept > 0; spin = spin + 1) {\n    }  // UPDATE")
        run.wait_for(r"the sketch's update has not returned for [\d.]+ s", timeout=40)
    finally:
        if run is not None:
            run.stop()
        project.remove()
    for p in s.problems:
        print("FAIL:", p)
    if s.problems:
        print(f"screenshots in {shots}")
        return 1
    print(f"ok: {s.n} looks at the window, frames at reloads {s.frames}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
