#!/usr/bin/env python3
"""The browser build in real headless Chromium, driven over the DevTools
protocol (tests/pylib/chromium.py), its pages served from 127.0.0.1:

  pixels  a sketch's page at ?t=T&pause=1 against NAME-render --at T, for
          each T: with Chromium's GL on ANGLE over Mesa the canvas must be
          the render's still byte for byte; with SwiftShader the differing
          pixels are counted and printed, and fail only when more than
          --swiftshader-bound are off by more than two levels; --step also
          holds a frame of ?t=START&fps=N against the still at its time
  input   the webInput page: clicks, keys and the wheel, dispatched through
          DevTools at canvas points, reach the sketch's callbacks with its
          coordinates and the desktop's key codes (read from its stdout, which
          the page sends to the console)
  build   builds the pages (the fixture the other cases need)

Every page must load with no console error, no uncaught exception and no
failed load. One Chromium per GL mode, reused for every page of a case.
Skipped (status 77) only when emcc or chromium is missing.

  web_tests.py --case pixels --web DIR --sketch NAME --render BIN --times T,T... [--step START@FPS]
  web_tests.py --case input --web DIR
  web_tests.py --case build --cmake CMAKE --build-dir DIR --targets T,T..."""

import argparse
import base64
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
import chromium  # noqa: E402
import png_pixels  # noqa: E402

SKIP = 77
# Room for the largest sketch (1024x768) with its canvas wholly in view.
VIEWPORT = (1280, 1024)
LOAD_TIMEOUT = 120
# SwiftShader is another rasteriser: edges fall on other pixels, and its
# shader arithmetic is a level or two off over whole surfaces. Only pixels
# further off than this count against the bound.
SWIFTSHADER_LEVELS = 2


def fail(what):
    raise SystemExit("FAILED: " + what)


def skip_unless_tools():
    missing = [name for name, found in (("emcc", shutil.which("emcc")), ("chromium", chromium.chromium_path()))
               if not found]
    if missing:
        print(f"SKIPPED: {' and '.join(missing)} not installed (scripts/test installs them)")
        sys.exit(SKIP)


def clean_load(browser, url, condition, what):
    """Opens url, waits for the JS condition, and fails on any page error."""
    browser.open(url, viewport=VIEWPORT)
    try:
        browser.wait_for(condition, LOAD_TIMEOUT, what)
    except chromium.CdpError as e:
        fail(f"{url}: {e}")
    browser.pump()
    errors = browser.page_errors()
    if errors:
        fail(f"{url}: " + "; ".join(errors))


def render_stills(render, times, work):
    """The render command's still at each time, each from a process of its
    own: stills of one run are drawn one after another, and a sketch whose
    frames build on the ones before (a trail) would carry one into the next."""
    stills = {}
    for t in times:
        r = subprocess.run([render, "--at", t, "--out", work], capture_output=True, text=True, timeout=300)
        paths = r.stdout.split()
        if r.returncode != 0 or len(paths) != 1:
            fail(f"{render} --at {t}: status {r.returncode}, printed {r.stdout!r}: {r.stderr.strip()[-300:]}")
        stills[t] = paths[0]
    return stills


def case_pixels(opts):
    page = os.path.join(opts.web, opts.sketch, "index.html")
    if not os.path.isfile(page):
        fail(f"no page at {page} (the web_pages fixture builds it)")
    times = opts.times.split(",")
    server = chromium.serve(opts.web)
    base = f"http://127.0.0.1:{server.server_port}/{opts.sketch}/index.html"
    with tempfile.TemporaryDirectory() as work:
        stills = {t: png_pixels.read(open(p, "rb").read()) for t, p in render_stills(opts.render, times, work).items()}
        for mode in ("angle-mesa", "swiftshader"):
            with chromium.Browser(chromium.chromium_path(), chromium.MODES[mode], window=VIEWPORT) as b:
                for t in times:
                    url = f"{base}?t={t}&pause=1"
                    clean_load(b, url, "globalThis.ringsPaused === true", "the paused frame")
                    frames = b.evaluate("globalThis.ringsFrames")
                    canvas = png_pixels.read(b.canvas_png())
                    still = stills[t]
                    if (canvas.width, canvas.height) != (still.width, still.height):
                        fail(f"{url} ({mode}): canvas {canvas.width}x{canvas.height}, "
                             f"render {still.width}x{still.height}")
                    differ = png_pixels.differing_pixels(canvas, still)
                    beyond = png_pixels.differing_pixels(canvas, still, SWIFTSHADER_LEVELS) if differ else 0
                    print(f"{opts.sketch} at {t} s, Chromium {mode}: {differ} of {still.width * still.height} "
                          f"pixels differ from {os.path.basename(opts.render)} --at {t}, {beyond} by more than "
                          f"{SWIFTSHADER_LEVELS} levels ({frames} frame drawn)")
                    if frames != 1:
                        fail(f"{url} ({mode}): {frames} frames drawn, not one, before the pause")
                    if mode == "angle-mesa" and differ:
                        fail(f"{url}: the canvas on ANGLE over Mesa is not the render's still ({differ} pixels)")
                    if mode == "swiftshader" and beyond > opts.swiftshader_bound:
                        fail(f"{url}: {beyond} pixels differ by more than {SWIFTSHADER_LEVELS} levels on "
                             f"SwiftShader, above {opts.swiftshader_bound}")
                if mode == "angle-mesa" and opts.step:
                    check_stepping(b, base, opts, work)
    server.shutdown()


def check_stepping(browser, base, opts, work):
    """?t=T&fps=N: frame k is drawn at T + k/N. The count and the canvas are
    read in one script, between two frames, so they belong together; N is a
    power of two, so every time is exact in decimal as well."""
    start, fps = opts.step.split("@")
    url = f"{base}?t={start}&fps={fps}"
    clean_load(browser, url, "globalThis.ringsFrames >= 3", "three frames")
    frames, data = browser.evaluate("[globalThis.ringsFrames, "
                                    "document.querySelector('#canvas').toDataURL('image/png')]")
    at = float(start) + (frames - 1) / float(fps)
    still = png_pixels.read(open(render_stills(opts.render, [f"{at:g}"], work)[f"{at:g}"], "rb").read())
    differ = png_pixels.differing_pixels(png_pixels.read(base64.b64decode(data.split(",", 1)[1])), still)
    print(f"{opts.sketch} stepped at {fps} fps from {start} s, frame {frames - 1} against --at {at:g}: "
          f"{differ} pixels differ")
    if differ:
        fail(f"{url}: frame {frames - 1} is not the render's still at {at:g} s ({differ} pixels)")


# The desktop's key codes: letters as typed, special keys GLUT's code + 256.
KEYS = [("a", 97), ("Z", 90), ("ArrowLeft", 356), ("ArrowUp", 357), ("Enter", 13),
        ("Backspace", 8), ("F1", 257)]
# Canvas points and buttons: corners, the middle, every button.
CLICKS = [(0, 0, 0), (37, 81, 0), (160, 120, 2), (319, 239, 1)]


def logged_after(browser, start):
    """(index, text) of the console's log lines from entry start on."""
    return [(i, text) for i, (level, text) in enumerate(browser.console()) if i >= start and level == "log"]


def expect_lines(browser, start, expected, what):
    """Waits for the console to hold, from entry start on, the expected log
    lines (or as many lines, to show what came instead); returns the entry
    after them."""
    try:
        browser.wait_console(lambda c: len(logged_after(browser, start)) >= len(expected), 10, what)
    except chromium.CdpError as e:
        fail(str(e))
    got = logged_after(browser, start)[:len(expected)]
    if [text for _, text in got] != expected:
        fail(f"{what}: expected {expected}, the sketch printed {[text for _, text in got]}")
    return got[-1][0] + 1


def case_input(opts):
    if not os.path.isfile(os.path.join(opts.web, "webInput", "index.html")):
        fail(f"no webInput page in {opts.web} (the web_pages fixture builds it)")
    server = chromium.serve(opts.web)
    url = f"http://127.0.0.1:{server.server_port}/webInput/index.html"
    with chromium.Browser(chromium.chromium_path(), chromium.MODES["angle-mesa"], window=VIEWPORT) as b:
        clean_load(b, url, "globalThis.ringsFrames > 1", "frames")
        size = b.evaluate("[document.querySelector('#canvas').width, document.querySelector('#canvas').height]")
        if size != [320, 240]:
            fail(f"{url}: the canvas is {size}, the sketch asked for 320x240")
        seen = [text for _, text in b.console()]
        if "setup" not in seen:
            fail(f"{url}: the sketch's setup line is not in the console: {seen}")
        ox, oy = b.element_origin()
        at = len(b.console())
        for x, y, button in CLICKS:
            b.click(ox + x, oy + y, button)
            at = expect_lines(b, at, [f"mousePressed {x} {y} {button}", f"mouseReleased {x} {y} {button}"],
                              f"a click of button {button} at canvas ({x}, {y})")
        for key, code in KEYS:
            b.press_key(key)
            at = expect_lines(b, at, [f"keyPressed {code}", f"keyReleased {code}"], f"the key {key}")
        # A notch up then down over a canvas point, as the desktop's window
        # reports one: its button's press (3 up, 4 down), the scroll
        # (positive upward), the release.
        for delta, button, scroll in ((-100, 3, 1), (100, 4, -1)):
            b.wheel(ox + 50, oy + 60, 0, delta)
            at = expect_lines(b, at, [f"mousePressed 50 60 {button}", f"mouseScrolled 50 60 0 {scroll}",
                                      f"mouseReleased 50 60 {button}"], f"a wheel delta of {delta} at (50, 60)")
        b.pump()
        errors = b.page_errors()
        if errors:
            fail(f"{url}: " + "; ".join(errors))
    server.shutdown()


def case_build(opts):
    targets = opts.targets.split(",")
    cmd = [opts.cmake, "--build", opts.build_dir, "-j4"] + [a for t in targets for a in ("--target", t)]
    r = subprocess.run(cmd, capture_output=True, text=True, timeout=1500)
    if r.returncode != 0:
        fail(f"{' '.join(cmd)}: status {r.returncode}\n{r.stdout[-3000:]}{r.stderr[-3000:]}")
    for t in targets:
        page = os.path.join(opts.build_dir, "web", t[:-len("-web")], "index.html")
        if not os.path.isfile(page):
            fail(f"{t} built no {page}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--case", required=True, choices=["pixels", "input", "build"])
    ap.add_argument("--web", help="the build's web/ folder")
    ap.add_argument("--sketch")
    ap.add_argument("--render")
    ap.add_argument("--times", default="7")
    ap.add_argument("--step", help="START@FPS: also a frame of ?t=START&fps=FPS on ANGLE over Mesa")
    ap.add_argument("--swiftshader-bound", type=int, default=2000,
                    help="most pixels allowed on SwiftShader off by more than two levels (edges)")
    ap.add_argument("--cmake")
    ap.add_argument("--build-dir")
    ap.add_argument("--targets")
    opts = ap.parse_args()
    skip_unless_tools()
    globals()["case_" + opts.case](opts)
    print("ok: " + opts.case)


if __name__ == "__main__":
    main()
