#!/usr/bin/env python3
"""The GLSL renderer against the fixed-function one, through NAME-render as a
user runs it: the same frames byte for byte (rings at its known times, every
example's frames, a sketch of the whole drawing vocabulary), the bad
--renderer values, no heap call per frame, and the window and NAME-live on
RINGS_RENDERER=glsl.

  glsl_tests.py --render BIN --case NAME [--examples DIR] [--vocabulary BIN]
                [--heap-render BIN] [--window BIN] [--live BIN]

Works in a fresh temporary folder. Needs ImageMagick's convert."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

WORK = None
ARGS = None


def check(cond, what):
    if not cond:
        raise SystemExit("FAILED: " + what)


def run(binary, args, env=None):
    return subprocess.run([binary] + args, cwd=WORK, env=env, capture_output=True, text=True, timeout=300)


def rgba(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout


def render_both(binary, args, name):
    """The same render with the default renderer, --renderer gl and
    --renderer glsl, each in a folder of its own; returns the three folders."""
    folders = []
    for renderer in [None, "gl", "glsl"]:
        out = os.path.join(WORK, "%s-%s" % (name, renderer or "default"))
        extra = [] if renderer is None else ["--renderer", renderer]
        # A renderer chosen in the environment must not leak into the default run.
        env = dict(os.environ)
        env.pop("RINGS_RENDERER", None)
        r = run(binary, [a.replace("OUT", out) for a in args] + extra, env=env)
        check(r.returncode == 0, "%s %s: status %d: %s" % (name, renderer, r.returncode, r.stderr))
        folders.append(out)
    return folders


def compare_folders(folders, what, min_lit, near=0):
    """Every frame of the three renders equal, byte for byte; with near, up
    to that many pixels of a glsl frame may differ by one level in one
    channel (and no more)."""
    default, gl, glsl = folders
    names = sorted(os.listdir(default))
    check(len(names) > 0, "%s: no frames written" % what)
    check(sorted(os.listdir(gl)) == names and sorted(os.listdir(glsl)) == names,
          "%s: the renders wrote different files: %r %r" % (what, os.listdir(gl), os.listdir(glsl)))
    most_lit = 0
    for n in names:
        a = rgba(os.path.join(default, n))
        check(rgba(os.path.join(gl, n)) == a, "%s %s: --renderer gl differs from the default" % (what, n))
        b = rgba(os.path.join(glsl, n))
        off = [i for i in range(0, len(a), 4) if a[i:i + 4] != b[i:i + 4]]
        slight = all(sum(abs(a[i + c] - b[i + c]) for c in range(4)) == 1 for i in off)
        if off and not (slight and len(off) <= near):
            raise SystemExit("FAILED: %s %s: %d pixels differ under --renderer glsl, the first at index %d"
                             % (what, n, len(off), off[0] // 4))
        most_lit = max(most_lit, sum(1 for i in range(0, len(a), 4) if a[i:i + 4] != a[0:4]))
    # A match of empty frames proves nothing.
    check(most_lit >= min_lit, "%s: at most %d pixels drawn in a frame" % (what, most_lit))
    return len(names)


def case_rings_frames():
    folders = render_both(ARGS.render, ["--at", "0", "1", "7", "4000", "2592000", "--out", "OUT"], "rings")
    n = compare_folders(folders, "rings", min_lit=10000)
    check(n == 5, "rings: five times, got %d" % n)


def case_examples():
    # followMouse draws only what the mouse does: offscreen its frames are its
    # background alone, equal all the same.
    names = {"followMouse": 0, "noiseField": 2000, "imageText": 2000, "curveGarden": 2000, "recursiveTree": 2000,
             "plotterPattern": 2000, "paddleBall": 500, "halftone": 2000, "phyllotaxis": 2000,
             "liveWalkthrough": 2000, "movieMosaic": 2000, "soundBars": 2000}
    # litTorus is lit (per pixel on glsl, per vertex on gl: lit frames may
    # differ) and pointCloud is in known limits (one point of 100,000 a row
    # apart); the GLSL mesh tests compare unlit 3D scenes byte for byte.
    for name, lit in names.items():
        binary = os.path.join(ARGS.examples, name + "-render")
        check(os.path.exists(binary), "no %s" % binary)
        # A clip from the start (sketches without auto-clear draw over
        # their last frame) and a few times far into it (without auto-clear
        # the first three show the background alone).
        compare_folders(render_both(binary, ["--frames", "OUT", "--fps", "12", "--seconds", "2"], name + "-clip"),
                        name + " clip", min_lit=lit)
        compare_folders(render_both(binary, ["--at", "0", "1", "2.5", "7", "30", "--out", "OUT"], name + "-at"), name,
                        min_lit=lit)


def case_vocabulary():
    folders = render_both(ARGS.vocabulary, ["--at", "0", "0.5", "3", "--out", "OUT"], "vocabulary")
    # A translucent image under a rotation is the one known difference: at
    # a rare pixel llvmpipe's sampling rounds one level apart between the
    # two pipelines (one pixel of the frame at 3 s).
    compare_folders(folders, "vocabulary", min_lit=50000, near=4)


def case_errors():
    table = [
        (["--at", "1", "--renderer", "metal"], "--renderer 'metal' is not gl or glsl"),
        (["--at", "1", "--renderer", "GLSL"], "--renderer 'GLSL' is not gl or glsl"),
        (["--at", "1", "--renderer"], "--renderer"),
    ]
    for args, said in table:
        before = sorted(os.listdir(WORK))
        r = run(ARGS.render, args)
        check(r.returncode == 2, "%r: status 2, got %d" % (args, r.returncode))
        lines = r.stderr.splitlines()
        check(len(lines) == 1 and said in lines[0], "%r: one line naming the fault, got %r" % (args, r.stderr))
        check(r.stdout == "", "%r: nothing on stdout, got %r" % (args, r.stdout))
        check(sorted(os.listdir(WORK)) == before, "%r: a file was left: %r" % (args, os.listdir(WORK)))
    # A bad RINGS_RENDERER is said once and the default renderer draws.
    r = run(ARGS.render, ["--at", "1", "--out", "env"], env=dict(os.environ, RINGS_RENDERER="vulkan"))
    check(r.returncode == 0, "RINGS_RENDERER=vulkan: status %d: %s" % (r.returncode, r.stderr))
    check(r.stderr.count("RINGS_RENDERER 'vulkan' is not gl or glsl") == 1, "one line on stderr: %r" % r.stderr)
    r = run(ARGS.render, ["--at", "1", "--out", "envgl"])
    check(rgba(os.path.join(WORK, "env", "rings-1s.png")) == rgba(os.path.join(WORK, "envgl", "rings-1s.png")),
          "RINGS_RENDERER=vulkan draws as the default")


def case_environment():
    """RINGS_RENDERER=glsl reaches the offscreen window as --renderer does."""
    env = dict(os.environ, RINGS_RENDERER="glsl")
    r = run(ARGS.render, ["--at", "7", "--out", "env"], env=env)
    check(r.returncode == 0, "status %d: %s" % (r.returncode, r.stderr))
    r = run(ARGS.render, ["--at", "7", "--out", "flag", "--renderer", "glsl"])
    check(r.returncode == 0, "status %d: %s" % (r.returncode, r.stderr))
    check(rgba(os.path.join(WORK, "env", "rings-7s.png")) == rgba(os.path.join(WORK, "flag", "rings-7s.png")),
          "RINGS_RENDERER=glsl and --renderer glsl draw the same frame")


def window_picture(binary, renderer, name):
    """A screenshot of the binary's window with the clock stopped (every frame
    the frame at 0 s), as sketch_window takes it; the program must end with
    status 0 on Escape and print nothing."""
    env = dict(os.environ)
    env.pop("RINGS_RENDERER", None)
    if renderer:
        env["RINGS_RENDERER"] = renderer
    path = os.path.join(WORK, name + ".png")
    r = subprocess.run([sys.executable, "-m", "sketch_window", "--binary", binary, "--frozen", "--seconds", "3",
                        "--check", "column", "--screenshot", path], cwd=WORK, env=env, capture_output=True,
                       text=True, timeout=300)
    check(r.returncode == 0, "%s %s: %s%s" % (name, renderer, r.stdout, r.stderr))
    return rgba(path)


def case_window():
    """The window and NAME-live on the GLSL renderer show what the default
    renderer shows."""
    default = window_picture(ARGS.window, None, "window-gl")
    check(window_picture(ARGS.window, "glsl", "window-glsl") == default, "rings' window differs under glsl")
    if ARGS.live:
        check(live_picture("glsl") == default, "rings-live's window differs under glsl")


def live_picture(renderer):
    """rings-live's window, as window_picture takes it; the host says what it
    builds on stdout, so only its status is checked."""
    import sketch_window
    env = dict(os.environ, RINGS_RENDERER=renderer, FAKETIME="2026-01-01 00:00:00", FAKETIME_DONT_FAKE_MONOTONIC="1")
    faketime = sketch_window.find_system_library("faketime", "libfaketime.so.1")
    check(faketime is not None, "libfaketime is not installed (Debian package faketime)")
    env["LD_PRELOAD"] = faketime
    before = sketch_window.top_windows()
    proc = subprocess.Popen([ARGS.live], cwd=WORK, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        win = sketch_window.find_new_window(before, proc, 60)
        check(win is not None, "rings-live: no window")
        time.sleep(3)
        path = os.path.join(WORK, "live.png")
        sketch_window.screenshot(win, path)
        sketch_window.press_escape(win)
        status = sketch_window.wait_for_exit(proc)
    finally:
        sketch_window.stop(proc)
    check(status == 0, "rings-live: status %r" % status)
    return rgba(path)


def case_heap():
    """The GLSL renderer makes no heap call per frame on the drawing thread."""
    report = os.path.join(WORK, "heap.txt")
    args = ["--null", "--fps", "30", "--seconds", "2", "--size", "160x120", "--jobs", "1", "--renderer", "glsl"]
    r = run(ARGS.heap_render, args, env=dict(os.environ, HEAP_COUNT_OUT=report))
    check(r.returncode == 0, "status %d: %s" % (r.returncode, r.stderr))
    with open(report) as f:
        fields = dict(kv.split("=") for kv in f.read().split())
    check(int(fields["before"]) > 0, "the counting works (setup allocates): %r" % fields)
    check(int(fields["between"]) == 0, "no heap call per frame, got %r" % fields)


def main():
    global WORK, ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--render", required=True)
    parser.add_argument("--examples")
    parser.add_argument("--vocabulary")
    parser.add_argument("--heap-render")
    parser.add_argument("--window")
    parser.add_argument("--live")
    parser.add_argument("--case", required=True)
    ARGS = parser.parse_args()
    for attr in ["render", "examples", "vocabulary", "heap_render", "window", "live"]:
        if getattr(ARGS, attr):
            setattr(ARGS, attr, os.path.abspath(getattr(ARGS, attr)))
    case = globals().get("case_" + ARGS.case)
    if case is None:
        print("glsl_tests.py: no case %r" % ARGS.case, file=sys.stderr)
        sys.exit(2)
    WORK = tempfile.mkdtemp(prefix="rings-glsl-")
    try:
        case()
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
    print("ok: " + ARGS.case)


if __name__ == "__main__":
    main()
