#!/usr/bin/env python3
"""A shader file edited while NAME-live runs: a copy of the shader probe
sketch (tests/shader/liveShaderProbe) built against the runtime installed
from the build tree, its -live run on the X display from its own folder, and
its fragment shader edited. Each step reads the window's pixels: the edit
shows at the next frames with no build; a broken edit keeps the last good
colour with the error drawn over the frame; the mended file clears it.

  live_shader.py --build BUILD_DIR --probe SOURCE_DIR"""

import argparse
import os
import sys
import tempfile
import time

import live_project
import sketch_window

SQUARE = (250, 250)
YELLOW = (255, 220, 0)


def overlay_pixels(raw):
    return sum(1 for y in range(0, 40) for x in range(0, 600) if sketch_window.pixel(raw, x, y) == YELLOW)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--probe", required=True)
    ap.add_argument("--renderer", choices=["gl", "glsl"], default="gl")
    opts = ap.parse_args()

    project = live_project.LiveProject(opts.build, opts.probe)
    shots = tempfile.mkdtemp(prefix="rings-live-shader-")
    problems = []
    run = None
    try:
        binary = project.build_target("shaderProbe-live")
        env = dict(os.environ, TMPDIR=project.work, RINGS_RENDERER=opts.renderer)
        run = live_project.LiveRun(binary, env=env, cwd=project.src)
        run.wait_for(r"running build 1; watching")
        run.window()
        shots_taken = [0]

        def look(what, colour, overlay):
            time.sleep(0.5)  # a few frames
            shots_taken[0] += 1
            raw = run.screenshot(os.path.join(shots, f"step-{shots_taken[0]}.png"))
            got = sketch_window.pixel(raw, *SQUARE)
            if got != colour:
                problems.append(f"{what}: the square is {got}, expected {colour}")
            lit = overlay_pixels(raw)
            if overlay and lit == 0:
                problems.append(f"{what}: no error text over the frame")
            if not overlay and lit != 0:
                problems.append(f"{what}: {lit} pixels of error text, none expected")

        look("first", (200, 40, 40), False)
        project.edit("square.frag", "vec4(200.0, 40.0, 40.0, 255.0)", "vec4(40.0, 200.0, 40.0, 255.0)")
        look("edited", (40, 200, 40), False)
        project.edit("square.frag", "void main() {", "void main() { broken")
        look("broken", (40, 200, 40), True)
        project.edit("square.frag", "void main() { broken", "void main() {")
        project.edit("square.frag", "vec4(40.0, 200.0, 40.0, 255.0)", "vec4(40.0, 40.0, 200.0, 255.0)")
        look("mended", (40, 40, 200), False)
        if any("running build 2" in line for line in run.seen):
            problems.append("a shader edit rebuilt the sketch")
        run.escape()
    finally:
        if run is not None:
            run.stop()
        project.remove()
    if problems:
        print("FAILED:\n  " + "\n  ".join(problems) + f"\n(screenshots in {shots})")
        return 1
    print(f"live shader ({opts.renderer}): ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
