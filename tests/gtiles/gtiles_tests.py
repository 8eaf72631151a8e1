#!/usr/bin/env python3
"""Pictures at a scale, in tiles, on the GLSL renderer, through NAME-render
as a user runs them: the tiles join into the one-pass picture, and the GLSL
picture at a scale is the fixed-function renderer's at the same scale and
tiling, byte for byte.

  gtiles_tests.py --case NAME --render BIN [--scenes BIN] [--vocabulary BIN]
                  [--tiled BIN] [--points BIN] [--examples DIR]

Works in a fresh temporary folder. Needs ImageMagick's convert."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

WORK = None
ARGS = None


def check(cond, what):
    if not cond:
        raise SystemExit("FAILED: " + what)


def render(binary, args, renderer, out):
    """One render into its own folder (OUT in args); returns the folder."""
    folder = os.path.join(WORK, out)
    env = dict(os.environ)
    env.pop("RINGS_RENDERER", None)
    r = subprocess.run([binary] + [a.replace("OUT", folder) for a in args] + ["--renderer", renderer], cwd=WORK,
                       env=env, capture_output=True, text=True, timeout=300)
    check(r.returncode == 0, "%s %s: status %d: %s" % (out, renderer, r.returncode, r.stderr))
    check(len(os.listdir(folder)) > 0, "%s: nothing written" % out)
    return folder


def rgba(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout


def stills(folder):
    return {n: rgba(os.path.join(folder, n)) for n in sorted(os.listdir(folder))}


def same(a, b, what, near=0):
    """Every still of folder b is folder a's, byte for byte; with near, up
    to that many pixels may differ by one level in one channel (and no
    more)."""
    x, y = stills(a), stills(b)
    check(sorted(x) == sorted(y), "%s: different files %r %r" % (what, sorted(x), sorted(y)))
    for n in x:
        off = [i for i in range(0, len(x[n]), 4) if x[n][i:i + 4] != y[n][i:i + 4]]
        slight = all(sum(abs(x[n][i + c] - y[n][i + c]) for c in range(4)) == 1 for i in off)
        check(not off or (slight and len(off) <= near), "%s %s: %d pixels differ" % (what, n, len(off)))


def joined(one, tiles, what, most):
    """The tiles against the one pass: no channel more than one level
    apart, and at most `most` of the pixels (a fraction) differing at all.
    llvmpipe interpolates colours, texture coordinates and smoothed lines'
    coverage from the framebuffer's origin in float, so where those vary a
    tile may land a level apart; positions and depth are the same in every
    tile. Returns the pixels that differ."""
    x, y = stills(one), stills(tiles)
    check(sorted(x) == sorted(y), "%s: different files" % what)
    total = 0
    for n in x:
        a, b = x[n], y[n]
        off = [i for i in range(0, len(a), 4) if a[i:i + 4] != b[i:i + 4]]
        largest = max((abs(a[i + c] - b[i + c]) for i in off for c in range(4)), default=0)
        print("%s %s: %d pixels differ, by %d levels at most" % (what, n, len(off), largest))
        check(largest <= 1, "%s %s: a pixel differs by %d levels" % (what, n, largest))
        check(len(off) <= most * len(a) // 4, "%s %s: %d pixels differ" % (what, n, len(off)))
        total += len(off)
    return total


def lit(folder):
    """The most pixels of a still that are not its first pixel's colour."""
    most = 0
    for data in stills(folder).values():
        most = max(most, sum(1 for i in range(0, len(data), 4) if data[i:i + 4] != data[0:4]))
    return most


def both(binary, args, out):
    """The same render on each renderer: {renderer: folder}."""
    return {r: render(binary, args, r, "%s-%s" % (out, r)) for r in ("gl", "glsl")}


def case_rings():
    """rings at 1 and 7 s: at --scale 2 in one pass and in tiles of 512, at
    --scale 3 in one pass and in tiles of 700 (borders off the sketch's
    pixel grid), on both renderers: all one picture per scale, to the byte."""
    times = ["--at", "1", "7", "--out", "OUT"]
    for scale, tile in [("2", "512"), ("3", "700")]:
        one = both(ARGS.render, times + ["--scale", scale], "one" + scale)
        tiles = both(ARGS.render, times + ["--scale", scale, "--tile", tile], "tiles" + scale)
        same(one["gl"], one["glsl"], "rings --scale %s, glsl against gl" % scale)
        same(one["glsl"], tiles["glsl"], "rings --scale %s, glsl tiles of %s against one pass" % (scale, tile))
        same(tiles["gl"], tiles["glsl"], "rings --scale %s --tile %s, glsl against gl" % (scale, tile))
        check(lit(one["glsl"]) > 100000, "rings drew at --scale %s" % scale)


def case_beyond_viewport():
    """Tiles through the narrowed projection (the way past GL's viewport
    limit, forced here at --scale 2) on the GLSL renderer: rings is the
    one pass of NAME-render, to the byte."""
    one = render(ARGS.render, ["--at", "7", "--scale", "2", "--out", "OUT"], "glsl", "one")
    out = os.path.join(WORK, "projection.png")
    r = subprocess.run([ARGS.tiled, out, "2", "1000", "1", "7000"], cwd=WORK, capture_output=True, text=True,
                       env=dict(os.environ, RINGS_RENDERER="glsl"), timeout=300)
    check(r.returncode == 0, "tiled_sketch: status %d: %s" % (r.returncode, r.stderr))
    check("tile 1000x1000 projection" in r.stderr, "the tiles go through the projection: %r" % r.stderr)
    check(rgba(out) == rgba(os.path.join(one, "rings-7s.png")), "the projection's tiles are the one pass")


def case_scenes():
    """Meshes and 3D, unlit, with the depth test and two cameras: in tiles
    of 512 at --scale 2 and of 300 at --scale 3, on both renderers, joined
    (its per-vertex colours may come out a level apart, nothing else), and
    the GLSL renderer's pictures the fixed-function one's, byte for byte."""
    times = ["--at", "1.5", "4", "--out", "OUT"]
    for scale, tile in [("2", "512"), ("3", "300")]:
        one = both(ARGS.scenes, times + ["--scale", scale], "one" + scale)
        tiles = both(ARGS.scenes, times + ["--scale", scale, "--tile", tile], "tiles" + scale)
        for r in ("gl", "glsl"):
            joined(one[r], tiles[r], "scenes %s --scale %s --tile %s" % (r, scale, tile), 1.0 / 2000)
        same(one["gl"], one["glsl"], "scenes --scale %s, glsl against gl" % scale)
        same(tiles["gl"], tiles["glsl"], "scenes --scale %s --tile %s, glsl against gl" % (scale, tile))
        check(lit(one["glsl"]) > 60000 * int(scale) ** 2, "the scenes drew at --scale %s" % scale)


def case_vocabulary():
    """Images at their size and turned, bitmap and outline text, lines and
    points of several widths, polygons, blending, smoothing: in tiles of 512
    at --scale 2, on both renderers, joined, and the GLSL pictures the
    fixed-function ones, byte for byte."""
    args = ["--at", "0.5", "3", "--scale", "2", "--out", "OUT"]
    one = both(ARGS.vocabulary, args, "one")
    tiles = both(ARGS.vocabulary, args + ["--tile", "512"], "tiles")
    for r in ("gl", "glsl"):
        joined(one[r], tiles[r], "vocabulary %s --tile 512" % r, 1.0 / 20000)
    # The translucent image under a rotation is the one known difference, as
    # in the window: at a rare pixel llvmpipe's sampling rounds a level apart
    # between the two pipelines (one pixel of the window's frame; four times
    # the pixels here).
    same(one["gl"], one["glsl"], "vocabulary --scale 2, glsl against gl", near=16)
    same(tiles["gl"], tiles["glsl"], "vocabulary --scale 2 --tile 512, glsl against gl", near=16)
    check(lit(one["glsl"]) > 200000, "the vocabulary drew")


def case_points():
    """Points of widths in quarter pixels: the GLSL renderer's are the
    fixed-function ones, byte for byte, at the sketch's size and at --scale
    2 and 3 in tiles (7.5 pixels is a width of 2.5 at --scale 3; a width on
    a half rounds down)."""
    for extra in [[], ["--scale", "2", "--tile", "64"], ["--scale", "3", "--tile", "100"]]:
        out = "points%s" % "".join(extra).replace("-", "")
        pictures = both(ARGS.points, ["--at", "0", "--out", "OUT"] + extra, out)
        same(pictures["gl"], pictures["glsl"], "points %r, glsl against gl" % extra)
        check(lit(pictures["gl"]) > 400, "the points drew")


# Tiles against one pass: 0 where every tile is the one pass to the pixel,
# else the fraction of pixels that may be a level apart (images, smoothed
# lines, the lit torus's interpolated colours).
EXAMPLES = {"noiseField": 0, "recursiveTree": 0, "phyllotaxis": 0, "paddleBall": 0, "halftone": 0,
            "followMouse": 0, "soundBars": 0, "pointCloud": 0, "imageText": 1.0 / 5000, "curveGarden": 1.0 / 5000,
            "plotterPattern": 1.0 / 500, "liveWalkthrough": 1.0 / 5000, "movieMosaic": 1.0 / 5000}


def case_examples():
    """Every 2D example at --scale 2 in one pass and in tiles of 512: the
    GLSL pictures the fixed-function ones, byte for byte, and the tiles the
    one pass (noiseField draws over its last frame: each tile gets its own
    part of it back, tested at consecutive frames). The lit torus in tiles
    joins on each renderer."""
    times = ["--at", "1", "2.5", "--scale", "2", "--out", "OUT"]
    for name, most in EXAMPLES.items():
        binary = os.path.join(ARGS.examples, name + "-render")
        one = both(binary, times, name + "-one")
        tiles = both(binary, times + ["--tile", "512"], name + "-tiles")
        same(one["gl"], one["glsl"], "%s --scale 2, glsl against gl" % name)
        same(tiles["gl"], tiles["glsl"], "%s --scale 2 --tile 512, glsl against gl" % name)
        if most == 0:
            same(one["glsl"], tiles["glsl"], "%s glsl tiles against one pass" % name)
        else:
            joined(one["glsl"], tiles["glsl"], "%s glsl" % name, most)
    # Consecutive frames draw over the last one: without each tile's part
    # of it put back, 150,643 pixels of the fourth differ.
    binary = os.path.join(ARGS.examples, "noiseField-render")
    kept = ["--at", "1", "1.02", "1.04", "1.06", "--scale", "2", "--out", "OUT"]
    same(render(binary, kept, "gl", "kept-gl"), render(binary, kept + ["--tile", "512"], "glsl", "kept-glsl"),
         "noiseField's kept frames, glsl tiles against gl one pass")
    binary = os.path.join(ARGS.examples, "litTorus-render")
    for r in ("gl", "glsl"):
        one = render(binary, times, r, "torus-one-" + r)
        tiles = render(binary, times + ["--tile", "512"], r, "torus-tiles-" + r)
        joined(one, tiles, "litTorus %s" % r, 1.0 / 500)
        check(lit(one) > 50000, "the torus drew")


def main():
    global WORK, ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--case", required=True)
    parser.add_argument("--render", required=True)
    parser.add_argument("--scenes")
    parser.add_argument("--vocabulary")
    parser.add_argument("--tiled")
    parser.add_argument("--points")
    parser.add_argument("--examples")
    ARGS = parser.parse_args()
    WORK = tempfile.mkdtemp(prefix="gtiles-")
    try:
        globals()["case_" + ARGS.case]()
        print("ok: %s" % ARGS.case)
    finally:
        shutil.rmtree(WORK, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
