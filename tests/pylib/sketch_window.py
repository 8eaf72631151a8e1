#!/usr/bin/env python3
"""Drives a sketch's window on the current X display as a user would: finds
its window, takes screenshots, presses Escape and checks how it ended. Shared
by the end-to-end tests, the scripts and the benchmarks (it touches only the
X display and the processes it starts). As a command:

  python3 -m sketch_window --binary B [--seconds S] [--screenshot P] [--frozen] [--check NAME] [-- ARGS]

--frozen runs it under libfaketime with the wall clock stopped, so every
frame is the frame at elapsed time 0. --check names a picture check (below).
Exits 0 only if the program exited 0 on Escape, printed nothing, and the
check passed."""

import argparse
import glob
import math
import os
import re
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 1024, 768


def find_system_library(subdir, name):
    """The path of a system library that is preloaded by path (Mesa's
    dri/swrast_dri.so, faketime/libfaketime.so.1), or None."""
    found = sorted(glob.glob(f"/usr/lib/*/{subdir}/{name}")) + sorted(glob.glob(f"/usr/lib/{subdir}/{name}"))
    return found[0] if found else None


def top_windows():
    out = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
    found = {}
    for line in out.splitlines():
        m = re.match(r"\s*(0x[0-9a-f]+) .*\s(\d+)x(\d+)\+", line)
        if m:
            found[m.group(1)] = (int(m.group(2)), int(m.group(3)))
    return found


def find_new_window(before, proc, timeout):
    """The first window of the program's size that was not there before it."""
    deadline = time.time() + timeout
    while time.time() < deadline and proc.poll() is None:
        for win, size in top_windows().items():
            if win not in before and size == (WIDTH, HEIGHT):
                return win
        time.sleep(0.1)
    return None


def press_escape(win):
    """Only the press: the program is gone before a release could land."""
    subprocess.run(["xdotool", "keydown", "--window", win, "Escape"], capture_output=True)


def wait_for_exit(proc, what="the program did not end on Escape"):
    try:
        return proc.wait(15)
    except subprocess.TimeoutExpired:
        raise SystemExit(what)


def stop(proc):
    """Kills the program if it is still running (after a failure)."""
    if proc.poll() is None:
        proc.kill()
        proc.wait()


def window_origin(win):
    out = subprocess.run(["xwininfo", "-id", win], capture_output=True, text=True).stdout
    x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", out).group(1))
    y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", out).group(1))
    return x, y


def screenshot(win, path):
    """The window's pixels as RGB bytes, row by row. Without a window manager
    the window may stick out of the screen by a pixel; what lies off screen
    reads as black."""
    x0, y0 = window_origin(win)
    subprocess.run(["import", "-window", "root", path + ".root.png"], check=True)
    size = subprocess.run(["identify", "-format", "%w %h", path + ".root.png"],
                          capture_output=True, text=True, check=True).stdout.split()
    rw, rh = int(size[0]), int(size[1])
    root = subprocess.run(["convert", path + ".root.png", "-depth", "8", "rgb:-"],
                          capture_output=True, check=True).stdout
    os.remove(path + ".root.png")
    img = bytearray(WIDTH * HEIGHT * 3)
    for y in range(HEIGHT):
        ry = y0 + y
        if not 0 <= ry < rh:
            continue
        xs, xe = max(0, -x0), min(WIDTH, rw - x0)
        src = (ry * rw + x0 + xs) * 3
        img[(y * WIDTH + xs) * 3:(y * WIDTH + xe) * 3] = root[src:src + (xe - xs) * 3]
    subprocess.run(["convert", "-size", f"{WIDTH}x{HEIGHT}", "-depth", "8", "rgb:-", path],
                   input=bytes(img), check=True)
    return bytes(img)


def pixel(raw, x, y):
    i = (y * WIDTH + x) * 3
    return tuple(raw[i:i + 3])


def check_black_outside(raw, radius):
    """Everything farther than radius px from the centre is black."""
    cx, cy = WIDTH // 2, HEIGHT // 2
    bad = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if (x - cx) ** 2 + (y - cy) ** 2 > radius * radius and pixel(raw, x, y) != (0, 0, 0):
                bad.append((x, y, pixel(raw, x, y)))
    return [f"{len(bad)} non-black pixels beyond {radius} px of the centre, e.g. {bad[:3]}"] if bad else []


def ring_radius(i):
    return 5.0 * math.sin(0.37 * i) + 15 * i


def check_column(raw):
    """At elapsed 0 every circle sits on the vertical line through the centre,
    coloured (127, 0, 46), and nothing else is drawn."""
    problems = []
    cx, cy = WIDTH // 2, HEIGHT // 2
    for i in range(1, 20):
        for k in range(1, i + 1):
            y = cy - ring_radius(i) * math.sin(math.pi / i + k)
            p = pixel(raw, cx, int(round(y)))
            if p != (127, 0, 46):
                problems.append(f"ring {i} circle {k} at (512, {y:.1f}) is {p}")
    for y in range(HEIGHT):
        for x in list(range(0, cx - 11)) + list(range(cx + 12, WIDTH)):
            if pixel(raw, x, y) != (0, 0, 0):
                problems.append(f"pixel ({x}, {y}) off the column is {pixel(raw, x, y)}")
                return problems
    lit = sum(1 for y in range(HEIGHT) if pixel(raw, cx, y) == (127, 0, 46))
    if lit < 300:
        problems.append(f"only {lit} pixels of the centre line are lit")
    return problems


CHECKS = {
    "none": lambda raw: [],
    "outside-black": lambda raw: check_black_outside(raw, 300),
    "column": check_column,
}


def usage_error(message):
    """A bad argument: one line on standard error, status 2."""
    print(f"sketch_window: {message}", file=sys.stderr)
    sys.exit(2)


def main():
    ap = argparse.ArgumentParser(prog="sketch_window")
    ap.error = usage_error
    ap.add_argument("--binary", required=True)
    ap.add_argument("--seconds", type=float, default=2.0)
    ap.add_argument("--screenshot")
    ap.add_argument("--frozen", action="store_true")
    ap.add_argument("--check", choices=sorted(CHECKS), default="none")
    argv = sys.argv[1:]
    # Anything after "--" is handed to the program (rings ignores it).
    prog_args = argv[argv.index("--") + 1:] if "--" in argv else []
    opts = ap.parse_args(argv[:argv.index("--")] if "--" in argv else argv)
    if not opts.seconds >= 0:
        ap.error(f"--seconds must be 0 or more, not {opts.seconds}")

    env = dict(os.environ)
    if opts.frozen:
        faketime = find_system_library("faketime", "libfaketime.so.1")
        if faketime is None:
            raise SystemExit("libfaketime is not installed (Debian package faketime)")
        env["LD_PRELOAD"] = " ".join(filter(None, [faketime, env.get("LD_PRELOAD")]))
        env["FAKETIME"] = "2026-01-01 00:00:00"  # no '@': the clock stands still
        env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"

    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        before = top_windows()
        proc = subprocess.Popen([opts.binary] + prog_args, stdout=out, stderr=err, env=env)
        try:
            problems = []
            win = find_new_window(before, proc, 15)
            if win is None:
                raise SystemExit("no 1024x768 window appeared")
            time.sleep(opts.seconds)
            path = opts.screenshot or os.path.join(tempfile.gettempdir(), f"rings-{os.getpid()}.png")
            raw = screenshot(win, path)
            problems += CHECKS[opts.check](raw)
            press_escape(win)
            status = wait_for_exit(proc)
        finally:
            stop(proc)
        out.seek(0)
        err.seek(0)
        printed = out.read() + err.read()
    if status != 0:
        problems.append(f"exit status {status}")
    if printed:
        problems.append(f"printed {printed[:300]!r}")
    for p in problems[:20]:
        print("FAIL:", p)
    if problems:
        return 1
    print(f"ok: window {WIDTH}x{HEIGHT}, check '{opts.check}' passed, silent, exit status 0 on Escape")
    return 0


if __name__ == "__main__":
    sys.exit(main())
