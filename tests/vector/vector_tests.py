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
projection) are compared with the one-pass picture pixel by pixel: rings
must be the same to the bit, the curve garden (smoothed lines) to one level.

The render command's stills are checked the same way: --format svg and pdf
of rings at 0, 1 and 7 s and of each example, --scale and --tile, --dpi,
--paper, a 32768x24576 picture within 1 GiB, and its usage errors.

  vector_tests.py [--save-render BIN] [--tiled BIN] [--tiled-garden BIN]
                  [--render BIN] [--examples DIR] --case NAME

Works in a fresh temporary folder, the working folder of every run."""

import argparse
import os
import resource
import struct
import re
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ET

SAVE_RENDER = None
TILED = None
TILED_GARDEN = None
RENDER = None
EXAMPLES = None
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
    # Images drawn more than once are defined once, just after it.
    layers = [c for c in children[1:] if c.tag != SVG_NS + "defs"]
    check(all(c.tag != SVG_NS + "defs" for c in children[2:]), "the definitions follow the background")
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
            if tag in ("image", "use"):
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


def differing_count(a, b):
    """How many pixels differ between two pictures of one size."""
    r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    check(r.returncode in (0, 1), "compare: " + r.stderr)
    return int(float(r.stderr.split()[0]))


def differing_pixels(a, b):
    """(x, y) of every pixel where two pictures of one size differ."""
    # Counted first: listing every pixel of a large picture takes long.
    if differing_count(a, b) == 0:
        return []
    r = subprocess.run(["convert", a, b, "-compose", "difference", "-composite", "-threshold", "0", "txt:-"],
                       capture_output=True, text=True, check=True)
    found = []
    for line in r.stdout.splitlines():
        if line.startswith("#") or "#000000" in line:
            continue
        x, y = line.split(":")[0].split(",")
        found.append((int(x), int(y)))
    return found


def largest_difference(a, b):
    """The largest difference of any channel of any pixel, in levels."""
    r = subprocess.run(["convert", a, b, "-compose", "difference", "-composite", "-separate", "-evaluate-sequence",
                        "max", "-format", "%[fx:round(maxima*255)]", "info:"],
                       capture_output=True, text=True, check=True)
    return int(r.stdout)


def tiled_against_one_pass(binary, scale, millis, tiles):
    """Renders the sketch at a scale in one pass and in each (tile, by
    projection) of tiles; yields the tile, the way and the tiled picture's
    path, with the one pass's path first."""
    single = os.path.join(WORK, "single.png")
    r = run(binary, [single, str(scale), "0", "0", str(millis)])
    check(r.returncode == 0, r.stderr)
    w, h = 1024 * scale, 768 * scale
    check("picture %dx%d tile %dx%d viewport" % (w, h, w, h) in r.stderr, "one pass: " + r.stderr)
    for tile, projection in tiles:
        out = os.path.join(WORK, "tiles-%d-%d.png" % (tile, projection))
        r = run(binary, [out, str(scale), str(tile), str(projection), str(millis)])
        check(r.returncode == 0, r.stderr)
        way = "projection" if projection else "viewport"
        check("tile %dx%d %s" % (tile, tile, way) in r.stderr, "the tile plan: " + r.stderr)
        yield single, out, tile, way


def case_tiles():
    """rings at 7 s, 4 times the pixels (4096x3072): drawn in tiles of 1024
    and of 512 through viewport offsets, and in tiles of 1024 and of 1000
    through the projection, the same to the bit as one pass."""
    for single, out, tile, way in tiled_against_one_pass(TILED, 4, 7000, [(1024, 0), (512, 0), (1024, 1), (1000, 1)]):
        diff = differing_pixels(single, out)
        print("tiles of %d by %s: %d pixels differ from one pass: %r" % (tile, way, len(diff), diff[:20]))
        check(diff == [], "tiles of %d by %s are the one pass" % (tile, way))


def case_tiled_lines():
    """The curve garden at 1 s, 3 times the pixels (3072x2304), in tiles of
    500 through viewport offsets and through the projection, against one
    pass: wide lines, points and filled curves to the bit, so no pixel may
    differ by more than one level (llvmpipe interpolates a smoothed line's
    coverage from the framebuffer's origin in float), and most are equal."""
    for single, out, tile, way in tiled_against_one_pass(TILED_GARDEN, 3, 1000, [(500, 0), (500, 1)]):
        count = differing_count(single, out)
        largest = largest_difference(single, out)
        print("garden tiles of %d by %s: %d pixels differ, by %d levels at most" % (tile, way, count, largest))
        check(largest <= 1, "no pixel differs by more than a level: %d" % largest)
        check(count <= 3072 * 2304 // 5000, "at most one pixel in 5000 differs: %d" % count)


def case_tiled_kept_frames():
    """noiseField draws each frame over the last (no auto-clear): in tiles,
    each tile gets its own part of the last frame back, so its stills at
    1 to 1.06 s at twice the size are the one pass's in tiles of 512 too.
    A picture too large to keep whole is refused, with nothing written."""
    binary = os.path.join(EXAMPLES, "noiseField-render")
    times = ["1", "1.02", "1.04", "1.06"]
    for args, folder in [(["--scale", "2"], "one"), (["--scale", "2", "--tile", "512"], "tiles")]:
        r = run(binary, ["--at"] + times + ["--out", folder] + args)
        check(r.returncode == 0, r.stderr)
    for t in times:
        still = lambda folder: os.path.join(WORK, folder, "noiseField-%ss.png" % t)
        count = differing_count(still("one"), still("tiles"))
        print("noiseField at %s s in tiles of 512: %d pixels differ from one pass" % (t, count))
        check(count == 0, "the tiles are the one pass at %s s" % t)
    r = run(binary, ["--at", "1", "--scale", "32", "--out", "big"])
    check(r.returncode == 1, "status %d" % r.returncode)
    check(r.stderr.count("\n") == 1 and "no auto-clear" in r.stderr and "larger than 1 GiB" in r.stderr,
          "one line: %r" % r.stderr)
    check(os.listdir(os.path.join(WORK, "big")) == [], "nothing written")


def pdf_pages(path):
    r = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True)
    info = dict(line.split(":", 1) for line in r.stdout.splitlines() if ":" in line)
    return int(info["Pages"]), info["Page size"].strip()


def png_header(path):
    """(width, height) and the pHYs chunk's (x, y, unit), or None."""
    data = open(path, "rb").read(4096)
    w, h = struct.unpack(">II", data[16:24])
    at = data.find(b"pHYs")
    phys = struct.unpack(">IIB", data[at + 4:at + 13]) if at >= 0 else None
    return (w, h), phys


def agree(png, vector, width, height, what, page=None):
    """Rasterises the vector file (or one page of a PDF) and checks it
    against the PNG of the same frame."""
    if page is None:
        raster = rasterise(vector, width, height)
    else:
        base = vector + "-page%d" % page
        subprocess.run(["pdftoppm", "-r", "72", "-png", "-singlefile", "-f", str(page), "-l", str(page), vector, base],
                       check=True)
        raster = base + ".png"
    value = psnr(png, raster)
    print("%s: %.2f dB" % (what, value))
    check(value >= MIN_PSNR, "%s agrees with its PNG: %.2f dB" % (what, value))


def case_render_vectors():
    """rings-render --at 0 1 7 --format svg / pdf against --at 0 1 7."""
    for fmt in ["png", "svg", "pdf"]:
        r = run(RENDER, ["--at", "0", "1", "7", "--format", fmt, "--out", "out"])
        check(r.returncode == 0, r.stderr)
    out = lambda name: os.path.join(WORK, "out", name)
    check(sorted(os.listdir(os.path.join(WORK, "out"))) ==
          ["rings-%ss.%s" % (t, e) for t in ("0", "1", "7") for e in ("png", "svg")] + ["rings.pdf"],
          "one SVG per time, one PDF for all: %r" % os.listdir(os.path.join(WORK, "out")))
    check(pdf_pages(out("rings.pdf")) == (3, "1024 x 768 pts"), "a page per time, a pixel a point")
    for page, t in enumerate(["0", "1", "7"], 1):
        counts = plotter_clean(out("rings-%ss.svg" % t))
        check(counts == {"circle": 190}, "190 circles at %s s and nothing else: %r" % (t, counts))
        agree(out("rings-%ss.png" % t), out("rings-%ss.svg" % t), 1024, 768, "rings SVG at %s s" % t)
        agree(out("rings-%ss.png" % t), out("rings.pdf"), 1024, 768, "rings PDF page at %s s" % t, page)
    # Print sizes: millimetres in the SVG, points in the PDF.
    r = run(RENDER, ["--at", "7", "--format", "svg", "--dpi", "96", "--out", "mm"])
    check(r.returncode == 0, r.stderr)
    head = open(os.path.join(WORK, "mm/rings-7s.svg")).read(400)
    check('width="270.933mm" height="203.2mm" viewBox="0 0 1024 768"' in head, "mm at 96 dpi: " + head)
    r = run(RENDER, ["--at", "7", "--format", "pdf", "--dpi", "96", "--out", "mm"])
    check(r.returncode == 0, r.stderr)
    check(r.stdout == "mm/rings-7s.pdf\n", "one path: %r" % r.stdout)
    check(pdf_pages(os.path.join(WORK, "mm/rings-7s.pdf")) == (1, "768 x 576 pts"), "10.67 x 8 inches")


def case_render_examples():
    """Each example's SVG and PDF against its PNG. noiseField keeps its
    trails and shows nothing in its first frames: its fourth still is drawn,
    and its PNG still holds the fading trail of the third."""
    for name, times in [("followMouse", ["1"]), ("imageText", ["1"]), ("curveGarden", ["1"]),
                        ("noiseField", ["1", "1.02", "1.04", "1.06"])]:
        binary = os.path.join(EXAMPLES, name + "-render")
        for fmt in ["png", "svg", "pdf"]:
            r = run(binary, ["--at"] + times + ["--format", fmt, "--out", name])
            check(r.returncode == 0, r.stderr)
        t = times[-1]
        folder = os.path.join(WORK, name)
        png = os.path.join(folder, "%s-%ss.png" % (name, t))
        plotter_clean(os.path.join(folder, "%s-%ss.svg" % (name, t)))
        agree(png, os.path.join(folder, "%s-%ss.svg" % (name, t)), 1024, 768, "%s SVG" % name)
        pdf = os.path.join(folder, "%s-%ss.pdf" % (name, t) if len(times) == 1 else "%s.pdf" % name)
        agree(png, pdf, 1024, 768, "%s PDF" % name, len(times))


def case_render_pictures():
    """--scale in one pass and in tiles, --dpi, --paper."""
    for args, folder in [(["--scale", "4"], "one"), (["--scale", "4", "--tile", "1024"], "tiles"), ([], "plain"),
                         (["--dpi", "300"], "dpi"), (["--paper", "A2", "--dpi", "100"], "paper")]:
        r = run(RENDER, ["--at", "7", "--out", folder] + args)
        check(r.returncode == 0, r.stderr)
        check(r.stdout == folder + "/rings-7s.png\n", "the path: %r" % r.stdout)
    pic = lambda folder: os.path.join(WORK, folder, "rings-7s.png")
    check(png_header(pic("one"))[0] == (4096, 3072), "four times the pixels each way")
    diff = differing_pixels(pic("one"), pic("tiles"))
    print("--scale 4 --tile 1024 against one pass: %d pixels differ: %r" % (len(diff), diff[:20]))
    check(diff == [], "the tiles are the one pass")
    # Every shape scaled: the picture shrunk back is the frame.
    small = os.path.join(WORK, "small.png")
    subprocess.run(["convert", pic("one"), "-filter", "box", "-resize", "1024x768", small], check=True)
    value = psnr(pic("plain"), small)
    print("--scale 4 shrunk to 1024x768 against the frame: %.2f dB" % value)
    check(value >= MIN_PSNR, "the scaled picture is the frame: %.2f dB" % value)
    size, phys = png_header(pic("dpi"))
    check(phys == (11811, 11811, 1), "300 dpi is 11811 pixels a metre: %r" % (phys,))
    check(differing_pixels(pic("plain"), pic("dpi")) == [], "the same pixels with a resolution")
    # A2 landscape at 100 dpi is 2339 x 1654 pixels: twice 1024 x 768 fits.
    size, phys = png_header(pic("paper"))
    check(size == (2048, 1536) and phys == (3937, 3937, 1), "A2 at 100 dpi: %r %r" % (size, phys))


def case_big_picture():
    """--scale 32: a 32768x24576 PNG, past the viewport limit, written band
    by band within 1 GiB of resident memory."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    r = run(RENDER, ["--at", "7", "--scale", "32", "--out", "big"], timeout=600)
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    check(r.returncode == 0, r.stderr)
    check(peak > before, "the render is the largest child so far")
    print("--scale 32: peak resident memory %.0f MiB" % (peak / 1024.0))
    check(peak < 1024 * 1024, "within 1 GiB: %d KiB" % peak)
    check(png_header(os.path.join(WORK, "big/rings-7s.png"))[0] == (32768, 24576), "the size")


def case_tiles_beyond_viewport():
    """Past GL's viewport limit no single pass exists to compare with:
    rings at 7 s, --scale 17 (17408x13056), drawn in the largest tiles and in
    tiles of 1000, whose borders all fall elsewhere, must give the same file
    byte for byte (the PNG writer is deterministic), so neither has a seam."""
    for args, folder in [([], "largest"), (["--tile", "1000"], "small")]:
        r = run(RENDER, ["--at", "7", "--scale", "17", "--out", folder] + args, timeout=300)
        check(r.returncode == 0, r.stderr)
    a, b = (os.path.join(WORK, folder, "rings-7s.png") for folder in ("largest", "small"))
    check(png_header(a)[0] == (17408, 13056), "the size")
    check(open(a, "rb").read() == open(b, "rb").read(), "the two tilings give the same picture")


def case_render_errors():
    """Bad options: one line on stderr, status 2, nothing written."""
    cases = [
        (["--at", "1", "--format", "jpg"], "--format 'jpg' is not png, svg or pdf"),
        (["--at", "1", "--scale", "0"], "--scale '0' is not a whole factor from 1 to 256"),
        (["--at", "1", "--scale", "2.5"], "--scale '2.5' is not a whole factor"),
        (["--at", "1", "--tile", "8"], "--tile '8' is not a side of 16 pixels or more"),
        (["--at", "1", "--dpi", "0"], "--dpi '0'"),
        (["--at", "1", "--dpi", "-3"], "--dpi '-3'"),
        (["--at", "1", "--paper", "B5", "--dpi", "300"], "--paper 'B5' is not A0 to A6 or letter"),
        (["--at", "1", "--paper", "A4"], "--paper needs --dpi"),
        (["--at", "1", "--paper", "A4", "--dpi", "300", "--scale", "2"], "give --paper or --scale, not both"),
        (["--at", "1", "--paper", "A6", "--dpi", "10"], "does not fit A6"),
        (["--at", "1", "--format", "svg", "--scale", "2"], "--scale and --tile are for --format png"),
        (["--at", "1", "2", "--format", "pdf", "--jobs", "2"], "--format pdf writes one file"),
        (["--frames", "f", "--fps", "1", "--seconds", "1", "--format", "svg"], "are for --at"),
        (["--at", "1", "--scale", "256", "--size", "8000x10"], "more than 1000000 a side"),
    ]
    for args, line in cases:
        r = run(RENDER, args + ["--out", "never"])
        check(r.returncode == 2, "%r: status %d" % (args, r.returncode))
        check(line in r.stderr and r.stderr.count("\n") == 1, "%r: one line %r, got %r" % (args, line, r.stderr))
        check(r.stdout == "", "%r: no path" % args)
        check(os.listdir(WORK) == [], "%r: nothing written: %r" % (args, os.listdir(WORK)))


def main():
    global SAVE_RENDER, TILED, TILED_GARDEN, RENDER, EXAMPLES, WORK
    parser = argparse.ArgumentParser()
    parser.add_argument("--save-render")
    parser.add_argument("--tiled")
    parser.add_argument("--tiled-garden")
    parser.add_argument("--render")
    parser.add_argument("--examples")
    parser.add_argument("--case", required=True)
    args = parser.parse_args()
    SAVE_RENDER = args.save_render and os.path.abspath(args.save_render)
    TILED = args.tiled and os.path.abspath(args.tiled)
    TILED_GARDEN = args.tiled_garden and os.path.abspath(args.tiled_garden)
    RENDER = args.render and os.path.abspath(args.render)
    EXAMPLES = args.examples and os.path.abspath(args.examples)
    WORK = tempfile.mkdtemp(prefix="vector-test-")
    try:
        globals()["case_" + args.case]()
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
    print("ok: " + args.case)


if __name__ == "__main__":
    main()
