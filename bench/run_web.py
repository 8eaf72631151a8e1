#!/usr/bin/env python3
"""The browser build's frame rate: the rings page with ?uncapped=1 in
headless Chromium, in each of its GL modes, against rings-render --null on
the same machine in the same run, as a Markdown table (the median of
--runs runs of each, their order alternating).

  run_web.py --web DIR --render BIN [--sketch rings] [--modes angle-mesa,swiftshader]
             [--runs 3] [--warmup 60] [--frames 600] [--chromium PATH] [--shot PNG [--at T]]

DIR holds the pages (DIR/SKETCH/index.html). The page counts --frames
frames after --warmup, timed in the page (performance.now()); Chromium runs
without its frame-rate limit or GPU vsync. The render command draws the
same number of frames offscreen at 60 fps of the sketch's clock and reports
its own rate. --shot only saves a screenshot of the page's canvas at ?t=T&pause=1
(ANGLE over Mesa), taken by Chromium, for the documentation."""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "pylib"))
import chromium  # noqa: E402  (the shared DevTools client, found beside the tests)

VIEWPORT = (1280, 1024)
# Frames counted in the page: polled from a timer, so the count ends within
# a millisecond of the frame that reaches it.
TIMED = """new Promise(done => {
  const f0 = globalThis.ringsFrames, t0 = performance.now();
  const poll = () => {
    const n = globalThis.ringsFrames - f0;
    if (n >= %d) done([n, (performance.now() - t0) / 1000]); else setTimeout(poll, 1);
  };
  poll();
})"""


def usage_error(message):
    """A bad argument: one line on standard error, status 2."""
    print(f"run_web.py: {message}", file=sys.stderr)
    sys.exit(2)


def run_page(opts, url, mode):
    """One timed page: (fps, WebGL renderer string)."""
    with chromium.Browser(opts.chromium, chromium.MODES[mode], uncapped=True, window=VIEWPORT) as b:
        try:
            # Unwatched: console events would cost the page time (the browser
            # tests check its console).
            b.open(url, viewport=VIEWPORT, watch=False)
            b.wait_for(f"globalThis.ringsFrames >= {opts.warmup}", opts.timeout, "the warm-up frames")
            frames, seconds = b.evaluate(TIMED % opts.frames, timeout=opts.timeout)
            renderer = b.evaluate("""(() => {
              const gl = document.createElement('canvas').getContext('webgl2');
              const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
              return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'no WebGL2';
            })()""")
            return frames / seconds, renderer
        except chromium.CdpError as e:
            raise SystemExit(f"{url} in Chromium ({mode}): {e}")


def shoot_page(opts, base, path):
    """Chromium's own screenshot of the canvas, the pause frame at --at."""
    url = f"{base}?t={opts.at}&pause=1"
    with chromium.Browser(opts.chromium, chromium.MODES["angle-mesa"], window=VIEWPORT) as b:
        try:
            b.open(url, viewport=VIEWPORT)
            b.wait_for("globalThis.ringsPaused === true", opts.timeout, "the pause frame")
            x, y = b.element_origin()
            w, h = b.evaluate("[document.querySelector('#canvas').width, document.querySelector('#canvas').height]")
            shot = b.screenshot(x, y, w, h)
        except chromium.CdpError as e:
            raise SystemExit(f"{url} in Chromium: {e}")
    # Written whole under a temporary name, then renamed.
    with open(path + ".part", "wb") as f:
        f.write(shot)
    os.replace(path + ".part", path)
    print(path)


def run_render(opts):
    """One timed render: fps, as the command reports it."""
    seconds = (opts.warmup + opts.frames) / 60
    cmd = [opts.render, "--null", "--fps", "60", "--seconds", f"{seconds:g}", "--jobs", "1"]
    r = subprocess.run(cmd, capture_output=True, text=True, timeout=opts.timeout)
    m = re.search(r"([\d.]+) fps", r.stderr)
    if r.returncode != 0 or m is None:
        raise SystemExit(f"{' '.join(cmd)}: status {r.returncode}, {r.stderr.strip()[-300:]!r}")
    return float(m.group(1))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.error = usage_error
    ap.add_argument("--web", required=True, help="the folder of the pages")
    ap.add_argument("--render", required=True, help="the sketch's render command")
    ap.add_argument("--sketch", default="rings")
    ap.add_argument("--modes", default="angle-mesa,swiftshader")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--warmup", type=int, default=60)
    ap.add_argument("--frames", type=int, default=600)
    ap.add_argument("--chromium", default=chromium.chromium_path() or "chromium")
    ap.add_argument("--timeout", type=float, default=300)
    ap.add_argument("--shot", help="only save a screenshot of the page here")
    ap.add_argument("--at", default="7", help="the time of the screenshot's frame")
    opts = ap.parse_args()
    modes = opts.modes.split(",")
    for m in modes:
        if m not in chromium.MODES:
            ap.error(f"unknown GL mode {m!r} (known: {', '.join(chromium.MODES)})")
    for name in ("runs", "frames"):
        if getattr(opts, name) < 1:
            ap.error(f"--{name} must be at least 1")
    if opts.warmup < 0:
        ap.error("--warmup must not be negative")
    page = os.path.join(opts.web, opts.sketch, "index.html")
    if not os.path.isfile(page):
        ap.error(f"no such file: {page}")
    if not os.access(opts.render, os.X_OK):
        ap.error(f"not an executable: {opts.render}")
    if not os.access(opts.chromium, os.X_OK) and shutil.which(opts.chromium) is None:
        ap.error(f"not an executable: {opts.chromium}")

    server = chromium.serve(opts.web)
    base = f"http://127.0.0.1:{server.server_port}/{opts.sketch}/index.html"
    if opts.shot:
        shoot_page(opts, base, opts.shot)
        server.shutdown()
        return 0
    url = f"{base}?uncapped=1"
    results = {"render": [], **{m: [] for m in modes}}
    renderers = {}
    order = ["render"] + modes
    for run in range(opts.runs):
        for kind in (order if run % 2 == 0 else order[::-1]):
            if kind == "render":
                results[kind].append(run_render(opts))
            else:
                fps, renderers[kind] = run_page(opts, url, kind)
                results[kind].append(fps)
    server.shutdown()
    base = statistics.median(results["render"])
    render_name = os.path.basename(opts.render)
    print(f"| program | GL | fps (median of {opts.runs}) | runs | against {render_name} --null |")
    print("|---|---|---|---|---|")
    print(f"| `{render_name} --null` | Mesa llvmpipe, surfaceless EGL | {base:.1f} | "
          f"{' '.join(f'{v:.1f}' for v in results['render'])} | 1.00 |")
    for m in modes:
        fps = statistics.median(results[m])
        print(f"| `{opts.sketch}` page, `?uncapped=1` | Chromium {m}: {renderers.get(m)} | {fps:.1f} | "
              f"{' '.join(f'{v:.1f}' for v in results[m])} | {fps / base:.2f} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
