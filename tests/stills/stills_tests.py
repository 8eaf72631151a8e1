#!/usr/bin/env python3
"""End-to-end checks that a still shows what the window shows, with a small
sketch (stateSketch.cpp) that sets its background in draw, draws circles at
random places and a bar as wide as its updates so far: tiles and bands drawn
from the same state, the background of the window's later frames, a vector
file saved in the last frame, and --replay against --frames.

  stills_tests.py --render STATE_SKETCH_RENDER --window STATE_SKETCH --case NAME

Works in a fresh temporary folder, the working folder of every run. Needs
ImageMagick and pdftoppm; the window_exit case an X display."""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

RENDER = None
WINDOW = None
WORK = None
NAME = "state-sketch"
BLUE = (0, 64, 128)
GREY = (200, 200, 200)
YELLOW = (255, 200, 0)


def run(args, env=None, binary=None):
    full = dict(os.environ)
    full.pop("STILLS_SAVE", None)
    full.pop("STILLS_EXIT", None)
    full.update(env or {})
    return subprocess.run([binary or RENDER] + args, cwd=WORK, env=full, capture_output=True, text=True,
                          timeout=240)


def check(cond, what):
    if not cond:
        raise SystemExit("FAILED: " + what)


def ok(args, env=None):
    r = run(args, env)
    check(r.returncode == 0, "%r: status %d: %s" % (args, r.returncode, r.stderr))
    return r


def path(*parts):
    return os.path.join(WORK, *parts)


def pixels(file):
    """(width, height, rgb bytes) of a picture."""
    size = subprocess.run(["identify", "-format", "%w %h", file], capture_output=True, text=True, check=True)
    w, h = map(int, size.stdout.split()[:2])
    raw = subprocess.run(["convert", file, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return w, h, raw


def at(img, x, y):
    w, _, raw = img
    i = (y * w + x) * 3
    return tuple(raw[i:i + 3])


def count(img, colour):
    _, _, raw = img
    want = bytes(colour)
    return sum(1 for i in range(0, len(raw), 3) if raw[i:i + 3] == want)


def differing(a, b):
    r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    check(r.returncode in (0, 1), "compare: " + r.stderr)
    return int(float(r.stderr.split()[0]))


def listing(folder):
    found = []
    for base, _, files in os.walk(path(folder)):
        found += [os.path.relpath(os.path.join(base, f), path(folder)) for f in files]
    return sorted(found)


def read(file):
    with open(file, "rb") as f:
        return f.read()


# --- tiles and bands ----------------------------------------------------------

def case_tiles():
    """Stills at 0, 1 and 2 s at twice the size, in one pass and in tiles of
    64 and of 48: each tile draws the same circles (the random numbers put
    back), on the same background (at 0 s the first tile's draw sets the blue
    that the window shows only from its second frame), so that every tiling
    is the one pass to the pixel. Circles cross the band border at row 64 and
    the tile border at column 64, where a tile drawing other numbers shows."""
    times = ["0", "1", "2"]
    ok(["--at"] + times + ["--scale", "2", "--out", "one"])
    for tile in ["64", "48"]:
        ok(["--at"] + times + ["--scale", "2", "--tile", tile, "--out", "t" + tile])
        for t in times:
            n = differing(path("one", "%s-%ss.png" % (NAME, t)), path("t" + tile, "%s-%ss.png" % (NAME, t)))
            print("tiles of %s at %s s: %d pixels differ from one pass" % (tile, t, n))
            check(n == 0, "tiles of %s at %s s are the one pass" % (tile, t))
    one = pixels(path("one", NAME + "-1s.png"))
    check(one[:2] == (320, 240), "twice 160x120: %r" % (one[:2],))
    across_band = [x for x in range(320) if at(one, x, 63) == YELLOW and at(one, x, 64) == YELLOW]
    across_tile = [y for y in range(240) if at(one, 63, y) == YELLOW and at(one, 64, y) == YELLOW]
    check(across_band and across_tile, "circles cross row 64 (%d) and column 64 (%d)" %
          (len(across_band), len(across_tile)))
    zero = pixels(path("one", NAME + "-0s.png"))
    check(count(zero, BLUE) == 0 and count(zero, GREY) > 0, "the first frame is on the grey of before draw")
    # Alone, 1 s is the run's first frame, and at a scale in tiles too it
    # shows the blue of the window's later frames.
    for args in [["--scale", "2"], ["--scale", "2", "--tile", "64"]]:
        ok(["--at", "1", "--out", "late"] + args)
        late = pixels(path("late", NAME + "-1s.png"))
        check(count(late, GREY) == 0 and count(late, BLUE) > 0, "1 s alone %r is on the blue set in draw" % args)

    # Without --tile: 8192x8192 comes in two bands of 4096 rows (a band
    # stays within 128 MiB), one draw each; against tiles of 3000, whose
    # borders fall elsewhere, the same file byte for byte (the band writer's
    # output does not depend on the bands).
    ok(["--at", "1", "--size", "1024x1024", "--scale", "8", "--out", "bands"])
    ok(["--at", "1", "--size", "1024x1024", "--scale", "8", "--tile", "3000", "--out", "t3000"])
    check(read(path("bands", NAME + "-1s.png")) == read(path("t3000", NAME + "-1s.png")),
          "two bands are tiles of 3000")
    rows = subprocess.run(["convert", path("bands", NAME + "-1s.png"), "-crop", "8192x2+0+4095", "-depth", "8",
                           "rgb:-"], capture_output=True, check=True).stdout
    crossing = [x for x in range(8192) if rows[x * 3:x * 3 + 3] == bytes(YELLOW) and
                rows[(8192 + x) * 3:(8192 + x) * 3 + 3] == bytes(YELLOW)]
    print("columns yellow on both sides of the band border: %d" % len(crossing))
    check(crossing, "circles cross the band border at row 4096")


# --- a background set in draw --------------------------------------------------

def case_background():
    """The window clears its first frame to the grey of before draw and shows
    the blue set in draw from its second frame on: a still at 0 s is the
    first frame, a still at a later time, its SVG and PDF, and the first
    frame of every later --jobs piece are on the blue."""
    ok(["--at", "0", "--out", "zero"])
    ok(["--at", "1", "--out", "one"])
    zero = pixels(path("zero", NAME + "-0s.png"))
    one = pixels(path("one", NAME + "-1s.png"))
    print("0 s: %d grey, %d blue; 1 s: %d grey, %d blue" % (count(zero, GREY), count(zero, BLUE), count(one, GREY),
                                                            count(one, BLUE)))
    check(count(zero, GREY) > 10000 and count(zero, BLUE) == 0, "0 s is on grey")
    check(count(one, GREY) == 0 and count(one, BLUE) > 10000, "1 s is on blue")

    ok(["--at", "1", "--format", "svg", "--out", "svg"])
    svg = read(path("svg", NAME + "-1s.svg")).decode()
    check('id="background"' in svg and 'fill="#004080"' in svg.split('id="background"')[1].split("/>")[0],
          "the SVG's background is the blue")
    ok(["--at", "1", "--format", "pdf", "--out", "pdf"])
    subprocess.run(["pdftoppm", "-r", "72", "-png", "-singlefile", path("pdf", NAME + "-1s.pdf"), path("page")],
                   check=True)
    page = pixels(path("page.png"))
    check(count(page, GREY) == 0 and count(page, BLUE) > page[0] * page[1] // 2, "the PDF's page is on blue")

    ok(["--frames", "jobs", "--fps", "10", "--seconds", "1", "--jobs", "3"])
    for n in range(10):
        frame = pixels(path("jobs", "%s-%05d.png" % (NAME, n)))
        grey = count(frame, GREY)
        check((grey > 0) == (n == 0), "frame %d: %d grey pixels" % (n, grey))


# --- a vector file saved in the last frame ------------------------------------

def case_last_vector():
    """ofSaveFrame of an SVG records the frame from its start, so a request
    in the last frame drawn would wait for a frame that never comes. The
    last frame is drawn again for it, from the state it started from: the
    file is the frame that the stills' own recorder wrote, byte for byte.
    In tiles no vector file can be recorded: one line says so."""
    ok(["--at", "0.3", "--fps", "10", "--replay", "--format", "svg", "--out", "own"], {"STILLS_SAVE": "saved.svg"})
    own = read(path("own", NAME + "-0.3s.svg"))
    check(os.path.exists(path("saved.svg")), "the SVG saved in the last frame is written")
    check(read(path("saved.svg")) == own, "it is the last frame, the same bytes as the still's")
    check(own.count(b"<circle") == 60 and b'width="4" height="2"' in own, "60 circles and the bar of 4 updates")

    r = ok(["--at", "0", "--out", "zero"], {"STILLS_SAVE": "zero.svg"})
    check(os.path.exists(path("zero.svg")), "the one frame of --at 0 saved: %s" % r.stderr)
    check(b'fill="#c8c8c8"' in read(path("zero.svg")), "on the first frame's grey")

    r = ok(["--at", "1", "2", "--scale", "2", "--out", "big"], {"STILLS_SAVE": "tiled.svg"})
    lines = r.stderr.splitlines()
    check(lines == ["OF_ERROR: ofSaveFrame: tiled.svg not written: a picture drawn in tiles saves no vector file"],
          "one line for the tiles: %r" % lines)
    check(not os.path.exists(path("tiled.svg")) and os.path.exists(path("big", NAME + "-2s.png")),
          "no SVG, the PNGs written")


def case_window_exit():
    """The sketch in its GLUT window asks for an SVG in its first draw and
    ends the program there: no frame is drawn whole for it, and one line
    in the log says it was not written."""
    check(os.environ.get("DISPLAY"), "needs an X display")
    r = run([], {"STILLS_SAVE": "gone.svg", "STILLS_EXIT": "1"}, WINDOW)
    check(r.returncode == 0, "status %d: %s" % (r.returncode, r.stderr))
    # The window's log is its stdout.
    check(r.stdout.splitlines() ==
          ["OF_ERROR: ofSaveFrame: gone.svg not written: the run ended before a whole frame was drawn for it"],
          "one line: %r" % r.stdout)
    check(os.listdir(WORK) == [], "nothing written: %r" % os.listdir(WORK))


# --- replay -------------------------------------------------------------------

def case_replay():
    """--at with --replay --fps 10 is frame T*10 of --frames at 10 fps, byte
    for byte, in one job or several and in any order of the times; plain
    --at draws its still as a first frame, which this sketch's bar shows."""
    ok(["--frames", "frames", "--fps", "10", "--seconds", "2"])
    frame = lambda n: read(path("frames", "%s-%05d.png" % (NAME, n)))
    for jobs in ["1", "2"]:
        out = "replay" + jobs
        r = ok(["--at", "1.5", "0.5", "0", "1.9", "--fps", "10", "--replay", "--jobs", jobs, "--out", out])
        check(r.stdout.splitlines() == [out + "/%s-%ss.png" % (NAME, t) for t in ["1.5", "0.5", "0", "1.9"]],
              "the paths in the order asked: %r" % r.stdout)
        for t, n in [("1.5", 15), ("0.5", 5), ("0", 0), ("1.9", 19)]:
            check(read(path(out, "%s-%ss.png" % (NAME, t))) == frame(n), "%s jobs: %s s is frame %d" % (jobs, t, n))
    ok(["--at", "1.5", "--out", "plain"])
    check(read(path("plain", NAME + "-1.5s.png")) != frame(15), "without --replay the bar is one update long")

    # At a scale, in tiles and in one pass: the frames between are drawn once.
    ok(["--at", "1.5", "0.5", "--fps", "10", "--replay", "--scale", "2", "--out", "big1"])
    ok(["--at", "1.5", "0.5", "--fps", "10", "--replay", "--scale", "2", "--tile", "64", "--out", "big2"])
    for t in ["1.5", "0.5"]:
        check(differing(path("big1", "%s-%ss.png" % (NAME, t)), path("big2", "%s-%ss.png" % (NAME, t))) == 0,
              "replayed tiles at %s s are the one pass" % t)
    bar = pixels(path("big1", NAME + "-1.5s.png"))
    check(at(bar, 2 * 16 - 1, 0) == (255, 255, 255) and at(bar, 2 * 16, 0) != (255, 255, 255),
          "the bar at 1.5 s is 16 updates long at twice the size")

    # A PDF keeps its pages in the order of the times asked.
    ok(["--at", "1.5", "0.5", "--fps", "10", "--replay", "--format", "pdf", "--out", "pdf"])
    ok(["--at", "1.5", "--fps", "10", "--replay", "--format", "pdf", "--out", "pdf1"])
    subprocess.run(["pdftoppm", "-r", "72", "-png", "-f", "1", "-singlefile", path("pdf", NAME + ".pdf"),
                    path("first")], check=True)
    subprocess.run(["pdftoppm", "-r", "72", "-png", "-singlefile", path("pdf1", NAME + "-1.5s.pdf"), path("alone")],
                   check=True)
    check(differing(path("first.png"), path("alone.png")) == 0, "page 1 is 1.5 s")


def case_replay_interrupt():
    """Ctrl-C while a replay draws the frames before its still (which are not
    handed on) stops it there: status 130, no still."""
    proc = subprocess.Popen([RENDER, "--at", "10000", "--fps", "100", "--replay", "--out", "long"], cwd=WORK,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    time.sleep(1.5)
    check(proc.poll() is None, "still replaying after 1.5 s")
    proc.send_signal(signal.SIGINT)
    try:
        out, err = proc.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        raise SystemExit("FAILED: still running 10 s after Ctrl-C")
    check(proc.returncode == 130, "status 130, got %d: %s" % (proc.returncode, err))
    check(out == "" and "interrupted after 0 of 1 frames" in err, "says so: %r %r" % (out, err))
    check(listing("long") == [], "no still: %r" % listing("long"))


def case_replay_errors():
    """Each bad combination: one line on stderr, status 2, nothing written."""
    cases = [
        (["--at", "1", "--replay"], "--replay needs --fps: the rate its frames are drawn at"),
        (["--at", "0.05", "--fps", "10", "--replay"],
         "--at time '0.05' is not on a frame at --fps 10 (--replay writes whole frames)"),
        (["--at", "1", "1.0", "--fps", "10", "--replay"], "--at times '1' and '1.0' are the same frame at --fps 10"),
        (["--frames", "d", "--fps", "10", "--seconds", "1", "--replay"],
         "--replay is for --at; --video and --frames draw every frame already"),
        (["--at", "1", "--fps", "10"], "--at takes no --fps, --seconds, --from or --range (--fps only with --replay)"),
    ]
    for args, line in cases:
        r = run(args + ["--out", "never"])
        check(r.returncode == 2, "%r: status %d" % (args, r.returncode))
        check(r.stderr.splitlines() == [NAME + "-render: " + line + " (see --help)"] or
              r.stderr.splitlines() == [line + " (see --help)"], "%r: one line, got %r" % (args, r.stderr))
        check(os.listdir(WORK) == [], "%r: nothing written: %r" % (args, os.listdir(WORK)))
    text = ok(["--help"]).stdout
    check("--replay" in text and "needs --replay" in text, "the help says when a sketch needs --replay")


def main():
    global RENDER, WINDOW, WORK
    parser = argparse.ArgumentParser()
    parser.add_argument("--render", required=True)
    parser.add_argument("--window", required=True)
    parser.add_argument("--case", required=True)
    args = parser.parse_args()
    RENDER = os.path.abspath(args.render)
    WINDOW = os.path.abspath(args.window)
    case = globals().get("case_" + args.case)
    if case is None:
        sys.exit("no case " + args.case)
    WORK = tempfile.mkdtemp(prefix="stills-")
    try:
        case()
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
