#!/usr/bin/env python3
"""Vector files against the pixels of the same frame: each SVG is rasterised
by rsvg-convert and each PDF by pdftoppm at the sketch's size and compared
with the PNG of that frame by ImageMagick's PSNR. Agreement means at least
30 dB (the differences are the anti-aliased edges the GL frame does not
have) and every shape there: 190 <circle> elements for a rings frame. The
SVG is also checked to be plotter-clean: each shape one element, filled with
no stroke or stroked with no fill, the background a first element of its own,
one <g> per colour.

Pictures drawn in tiles (at a scale, through viewport offsets or a narrowed
projection) are compared with the one-pass picture pixel by pixel.

  vector_tests.py [--save-render BIN] [--tiled BIN] --case NAME

Works in a fresh temporary folder, the working folder of every run."""

import argparse
import os
import re
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ET

SAVE_RENDER = None
TILED = None
WORK = None
MIN_PSNR = 30.0
SVG_NS = "{http://www.w3.org/2000/svg}"


def check(cond, what):
    if not cond:
        raise SystemExit("FAILED: " + what)


def run(binary, args, timeout=240):
    return subprocess.run([binary] + args, cwd=WORK, capture_output=True, text=True, timeout=timeout)


def psnr(a, b):
    """PSNR in dB of two pictures of one size (inf when equal)."""
    r = subprocess.run(["compare", "-metric", "PSNR", a, b, "null:"], capture_output=True, text=True)
    value = r.stderr.split()[0]
    return float("inf") if value == "inf" else float(value)


def rasterise(path, width, height):
    """The vector file as a PNG of width x height beside it."""
    out = path + ".png"
    if path.endswith(".svg"):
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), path, "-o", out], check=True)
    else:
        base = out[:-4]
        subprocess.run(["pdftoppm", "-r", "72", "-png", "-singlefile", path, base], check=True)
    # Both as 8-bit RGB, with no alpha channel to weigh in the measure.
    subprocess.run(["convert", out, "-alpha", "off", "-depth", "8", "-type", "TrueColor", out], check=True)
    return out


def plotter_clean(path):
    """Checks the SVG's structure; returns its shape elements by tag."""
    root = ET.parse(path).getroot()
    children = list(root)
    check(children and children[0].get("id") == "background", "the background is the first element")
    layers = children[1:]
    check(all(g.tag == SVG_NS + "g" for g in layers), "after the background only layers")
    ids = [g.get("id") for g in layers]
    check(len(ids) == len(set(ids)), "one layer per colour: %r" % ids)
    counts = {}
    for g in layers:
        check(re.fullmatch(r"colour-[0-9a-f]{6}(-a[0-9a-f]{2})?", g.get("id") or ""), "layer id %r" % g.get("id"))
        colour = "#" + g.get("id")[7:13]
        for shape in g:
            tag = shape.tag[len(SVG_NS):]
            counts[tag] = counts.get(tag, 0) + 1
            if tag == "image":
                continue
            fill, stroke = shape.get("fill"), shape.get("stroke")
            check((fill == "none") != (stroke == "none"), "%s is filled or stroked, not both: %r" % (tag, shape.attrib))
            check(colour in (fill, stroke), "%s is drawn in its layer's colour" % tag)
            if tag == "polyline":
                check(fill == "none", "an open polyline is never filled")
    return counts


def case_save_frame():
    """ofSaveFrame(".svg") and (".pdf") asked in draw on frame 2 save frame 3
    whole: the rasterised files agree with frame 3's PNG and not frame 2's."""
    r = run(SAVE_RENDER, ["--frames", "seq", "--fps", "2", "--seconds", "2.5", "--jobs", "1"])
    check(r.returncode == 0, r.stderr)
    check(sorted(os.listdir(WORK)) == ["saved-frame.pdf", "saved-frame.svg", "seq"],
          "both files are there and nothing else: %r" % os.listdir(WORK))
    counts = plotter_clean(os.path.join(WORK, "saved-frame.svg"))
    check(counts == {"circle": 190}, "190 circles and nothing else: %r" % counts)
    frame = lambda k: os.path.join(WORK, "seq/vector-save-%05d.png" % k)
    for name in ["saved-frame.svg", "saved-frame.pdf"]:
        raster = rasterise(os.path.join(WORK, name), 1024, 768)
        same, other = psnr(frame(3), raster), psnr(frame(2), raster)
        print("%s: %.2f dB against frame 3, %.2f dB against frame 2" % (name, same, other))
        check(same >= MIN_PSNR, "%s agrees with frame 3: %.2f dB" % (name, same))
        check(other < same - 10, "and is not frame 2: %.2f dB" % other)


def differing_pixels(a, b):
    """(x, y) of every pixel where two pictures of one size differ."""
    r = subprocess.run(["convert", a, b, "-compose", "difference", "-composite", "-threshold", "0", "txt:-"],
                       capture_output=True, text=True, check=True)
    found = []
    for line in r.stdout.splitlines():
        if line.startswith("#") or "#000000" in line:
            continue
        x, y = line.split(":")[0].split(",")
        found.append((int(x), int(y)))
    return found


def case_tiles():
    """rings at 7 s, 4 times the pixels (4096x3072): drawn in tiles of 1024
    through viewport offsets, and in tiles of 1024 and of 1000 through the
    projection, against one pass. No pixel on or beside a tile border may
    differ (no seams) and the picture must be the same but for a handful of
    circle-edge pixels: GL applies the tile's whole-pixel shift inside the
    one rounding of its viewport transform, so a vertex in a finer binade of
    window x can land on the other side of the rasteriser's 1/256-pixel snap."""
    single = os.path.join(WORK, "single.png")
    r = run(TILED, [single, "4", "0", "0", "7000"])
    check(r.returncode == 0, r.stderr)
    check("picture 4096x3072 tile 4096x3072 viewport" in r.stderr, "one pass: " + r.stderr)
    area = 4096 * 3072
    for tile, projection in [(1024, 0), (1024, 1), (1000, 1)]:
        out = os.path.join(WORK, "tiles-%d-%d.png" % (tile, projection))
        r = run(TILED, [out, "4", str(tile), str(projection), "7000"])
        check(r.returncode == 0, r.stderr)
        way = "projection" if projection else "viewport"
        check("tile %dx%d %s" % (tile, tile, way) in r.stderr, "the tile plan: " + r.stderr)
        diff = differing_pixels(single, out)
        print("tiles of %d by %s: %d of %d pixels differ from one pass: %r" % (tile, way, len(diff), area, diff))
        seams = [(x, y) for (x, y) in diff if min(x % tile, y % tile) <= 1 or min(x % tile, y % tile) >= tile - 2]
        check(not seams, "no pixel along a tile border differs: %r" % seams)
        check(len(diff) <= area // 1000000, "at most one pixel in a million differs: %d" % len(diff))


def main():
    global SAVE_RENDER, TILED, WORK
    parser = argparse.ArgumentParser()
    parser.add_argument("--save-render")
    parser.add_argument("--tiled")
    parser.add_argument("--case", required=True)
    args = parser.parse_args()
    SAVE_RENDER = args.save_render and os.path.abspath(args.save_render)
    TILED = args.tiled and os.path.abspath(args.tiled)
    WORK = tempfile.mkdtemp(prefix="vector-test-")
    try:
        globals()["case_" + args.case]()
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
    print("ok: " + args.case)


if __name__ == "__main__":
    main()
