#!/usr/bin/env python3
"""Real sketches against p5.js in Chromium: each sketch of bench/p5/ as a
rings program (in the virtual display's GLUT window) and as a p5.js page (in
headless Chromium, in each of its GL modes), frames per second over a fixed
frame count, the median of paired runs, as a Markdown table.

  run_p5.py --bin DIR --p5 P5_MIN_JS [--sketches brownian,tree,brightness,waves]
            [--modes swiftshader,angle-mesa] [--pairs 5] [--warmup 60] [--frames 600]
            [--image PNG] [--chromium PATH]

DIR holds the p5_<sketch> programs. Neither side has a frame-rate cap: the
rings sketches turn vertical sync and the frame rate limit off, the pages ask
p5.js for 10000 frames a second and Chromium runs without its frame-rate
limit or GPU vsync. Both start counting once the mouse has reached the canvas
(xdotool moves it into the window, CDP into the page), then time --frames
frames after --warmup. Runs in a pair alternate their order. Chromium is
driven over the DevTools protocol on a pipe; the pages are served from
127.0.0.1 only."""

import argparse
import functools
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "pylib"))
import chromium  # noqa: E402  (the shared DevTools client, found beside the tests)

SKETCHES = ["brownian", "tree", "brightness", "waves"]
HERE = os.path.dirname(os.path.abspath(__file__))
PAGES = os.path.join(HERE, "p5")
# Off the centre: there the wave maker's phases would all be zero.
MOUSE = (400, 300)
# Chromium's GL modes (tests/pylib/chromium.py), SwiftShader first as before.
MODES = {m: chromium.MODES[m] for m in ("swiftshader", "angle-mesa")}


def usage_error(message):
    """A bad argument: one line on standard error, status 2."""
    print(f"run_p5.py: {message}", file=sys.stderr)
    sys.exit(2)


class Pages(chromium.Files):
    """bench/p5/'s files, p5.min.js from the npm install, the picture."""

    def __init__(self, *args, p5=None, image=None, **kwargs):
        self.p5 = p5
        self.image = image
        super().__init__(*args, **kwargs)

    def translate_path(self, path):
        name = path.split("?", 1)[0]
        if name == "/p5.min.js":
            return self.p5
        if name == "/image.png":
            return self.image
        return super().translate_path(path)


def serve(p5, image):
    return chromium.serve(PAGES, handler=functools.partial(Pages, p5=p5, image=image))


GL_RENDERER = """(() => {
  const gl = document.createElement('canvas').getContext('webgl');
  if (!gl) return 'no WebGL';
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
})()"""


def run_page(opts, base, sketch, mode):
    """One timed page: (fps, WebGL renderer string)."""
    with chromium.Browser(opts.chromium, MODES[mode], uncapped=True) as b:
        try:
            b.open(f"{base}/{sketch}.html?warmup={opts.warmup}&frames={opts.frames}", watch=False)
            deadline = time.monotonic() + opts.timeout
            while not b.evaluate("document.querySelector('canvas') !== null && typeof benchMeter === 'object'"):
                if time.monotonic() > deadline:
                    raise chromium.CdpError("the page made no canvas")
                time.sleep(0.05)
            view = b.evaluate("[innerWidth, innerHeight]")
            if view[0] < 640 or view[1] < 480:
                raise chromium.CdpError(f"a viewport of {view[0]} x {view[1]}, smaller than the canvas")
            renderer = b.evaluate(GL_RENDERER)
            # Moved until the page has seen it: setup may still be loading.
            while not b.evaluate("typeof mouseX === 'number' && mouseX !== 0"):
                if time.monotonic() > deadline:
                    raise chromium.CdpError("the page never saw the mouse")
                b.move_mouse(*MOUSE)
                time.sleep(0.05)
            while True:
                result = b.evaluate("window.benchResult || null")
                if result:
                    return result["fps"], renderer
                if time.monotonic() > deadline:
                    raise chromium.CdpError(f"no result in {opts.timeout} s")
                time.sleep(0.1)
        except chromium.CdpError as e:
            raise SystemExit(f"{sketch}.html in Chromium ({mode}): {e}")


def shoot_page(opts, base, sketch, mode, path):
    """A picture of the page after a few frames."""
    with chromium.Browser(opts.chromium, MODES[mode], uncapped=True) as b:
        try:
            b.open(f"{base}/{sketch}.html?warmup=0&frames=30", watch=False)
            deadline = time.monotonic() + opts.timeout
            while not b.evaluate("window.benchResult || null"):
                if time.monotonic() > deadline:
                    raise chromium.CdpError("no frames")
                b.move_mouse(*MOUSE)
                time.sleep(0.05)
            shot = b.screenshot(0, 0, 640, 480)
            with open(path, "wb") as f:
                f.write(shot)
        except chromium.CdpError as e:
            raise SystemExit(f"{sketch}.html in Chromium ({mode}): {e}")


def shoot_rings(opts, sketch, path):
    """A picture of the rings window a second after the mouse reached it."""
    cmd = [os.path.join(opts.bin, f"p5_{sketch}"), "--frames", "1000000", "--image", opts.image]
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--name", f"^p5bench-{sketch}$", "mousemove",
                                "--window", "%1", str(MOUSE[0]), str(MOUSE[1])], capture_output=True, text=True,
                               timeout=opts.timeout)
        window = subprocess.run(["xdotool", "search", "--name", f"^p5bench-{sketch}$"], capture_output=True,
                                text=True).stdout.split()
        if found.returncode != 0 or not window:
            raise SystemExit(f"{' '.join(cmd)}: no window")
        time.sleep(1)
        subprocess.run(["import", "-window", window[0], path], check=True)
    finally:
        proc.kill()
        proc.wait()


def run_rings(opts, sketch):
    """One timed rings program: fps."""
    cmd = [os.path.join(opts.bin, f"p5_{sketch}"), "--warmup", str(opts.warmup), "--frames", str(opts.frames)]
    if sketch == "brightness":
        cmd += ["--image", opts.image]
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    # Waits for the window by its title, then puts the pointer inside it.
    subprocess.run(["xdotool", "search", "--sync", "--name", f"^p5bench-{sketch}$", "mousemove", "--window", "%1",
                    str(MOUSE[0]), str(MOUSE[1])], capture_output=True, timeout=opts.timeout)
    try:
        out, err = proc.communicate(timeout=opts.timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.communicate()
        raise SystemExit(f"{' '.join(cmd)}: no result in {opts.timeout} s")
    m = re.search(r"fps=([\d.]+)", out)
    if proc.returncode != 0 or m is None:
        raise SystemExit(f"{' '.join(cmd)}: status {proc.returncode}, {err.strip()[-300:]!r}")
    return float(m.group(1))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.error = usage_error
    ap.add_argument("--bin", required=True, help="the folder of the p5_<sketch> programs")
    ap.add_argument("--p5", required=True, help="p5.min.js from the npm package")
    ap.add_argument("--sketches", default=",".join(SKETCHES))
    ap.add_argument("--modes", default=",".join(MODES))
    ap.add_argument("--pairs", type=int, default=5)
    ap.add_argument("--warmup", type=int, default=60)
    ap.add_argument("--frames", type=int, default=600)
    ap.add_argument("--image", help="a 640 x 480 PNG (default: ImageMagick's plasma, seeded)")
    ap.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    ap.add_argument("--timeout", type=float, default=300)
    ap.add_argument("--shots", help="only save a picture of each side of each sketch in this folder")
    opts = ap.parse_args()
    sketches = opts.sketches.split(",")
    for s in sketches:
        if s not in SKETCHES:
            ap.error(f"unknown sketch '{s}' (one of {', '.join(SKETCHES)})")
    modes = opts.modes.split(",")
    for m in modes:
        if m not in MODES:
            ap.error(f"unknown mode '{m}' (one of {', '.join(MODES)})")
    if opts.pairs < 1 or opts.frames < 1 or opts.warmup < 0:
        ap.error("--pairs and --frames must be at least 1, --warmup at least 0")
    for s in sketches:
        if not os.access(os.path.join(opts.bin, f"p5_{s}"), os.X_OK):
            ap.error(f"not an executable: {os.path.join(opts.bin, f'p5_{s}')}")
    if not os.path.isfile(opts.p5):
        ap.error(f"no such file: {opts.p5}")
    if not os.access(opts.chromium, os.X_OK) and shutil.which(opts.chromium) is None:
        ap.error(f"not an executable: {opts.chromium}")
    if not os.environ.get("DISPLAY"):
        ap.error("the rings sketches need DISPLAY")

    with tempfile.TemporaryDirectory() as work:
        if opts.image is None:
            opts.image = os.path.join(work, "image.png")
            subprocess.run(["convert", "-seed", "7", "-size", "640x480", "plasma:fractal", opts.image], check=True)
        elif not os.path.isfile(opts.image):
            ap.error(f"no such file: {opts.image}")
        server = serve(os.path.abspath(opts.p5), os.path.abspath(opts.image))
        base = f"http://127.0.0.1:{server.server_address[1]}"
        if opts.shots:
            os.makedirs(opts.shots, exist_ok=True)
            for s in sketches:
                shoot_rings(opts, s, os.path.join(opts.shots, f"{s}-rings.png"))
                for m in modes:
                    shoot_page(opts, base, s, m, os.path.join(opts.shots, f"{s}-p5-{m}.png"))
            server.shutdown()
            print(f"pictures in {opts.shots}")
            return 0
        renderers = {}
        header = "| sketch | rings fps | " + " | ".join(f"p5.js {m} fps" for m in modes) + \
            " | rings / best p5.js | pairs |"
        print(header)
        print("|" + "---|" * (header.count("|") - 1))
        for s in sketches:
            rings, pages = [], {m: [] for m in modes}
            for p in range(opts.pairs):
                runs = [("rings", None)] + [("p5", m) for m in modes]
                for kind, m in (runs if p % 2 == 0 else runs[::-1]):
                    if kind == "rings":
                        rings.append(run_rings(opts, s))
                    else:
                        fps, renderers[m] = run_page(opts, base, s, m)
                        pages[m].append(fps)
            r = statistics.median(rings)
            best = max(statistics.median(v) for v in pages.values())
            cells = " | ".join(f"{statistics.median(pages[m]):.1f}" for m in modes)
            print(f"| {s} | {r:.1f} | {cells} | {r / best:.2f} | {opts.pairs} |", flush=True)
            print(f"<!-- {s}: rings {' '.join(f'{v:.1f}' for v in rings)}; " +
                  "; ".join(f"{m} {' '.join(f'{v:.1f}' for v in pages[m])}" for m in modes) + " -->", flush=True)
        server.shutdown()
    print()
    for m in modes:
        print(f"Chromium {m}: WebGL renderer {renderers.get(m)!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
