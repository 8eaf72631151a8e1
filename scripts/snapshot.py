#!/usr/bin/env python3
"""Renders frames of the real program at chosen moments of its animation,
writing only the PNGs under --out (and its own temporary files).
The program runs under libfaketime reading its time from a file that this
script rewrites: the clock stands still at the start, then jumps to each
moment in turn, and each frame is saved as a PNG.

  snapshot.py --binary B --out DIR --seconds 0 1 4 ..."""

import argparse
import datetime
import os
import subprocess
import sys
import tempfile
import time

from sketch_window import find_new_window, find_system_library, press_escape, screenshot, stop, top_windows

START = datetime.datetime(2026, 1, 1, 0, 0, 0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--seconds", type=float, nargs="+", required=True)
    opts = ap.parse_args()
    faketime = find_system_library("faketime", "libfaketime.so.1")
    if faketime is None:
        raise SystemExit("libfaketime is not installed (Debian package faketime)")
    os.makedirs(opts.out, exist_ok=True)

    with tempfile.NamedTemporaryFile("w", delete=False) as stamp:
        stamp.write(START.strftime("%Y-%m-%d %H:%M:%S") + "\n")
    env = dict(os.environ, LD_PRELOAD=faketime, FAKETIME_TIMESTAMP_FILE=stamp.name, FAKETIME_NO_CACHE="1",
               FAKETIME_DONT_FAKE_MONOTONIC="1")
    before = top_windows()
    proc = subprocess.Popen([opts.binary], env=env)
    try:
        win = find_new_window(before, proc, 20)
        if win is None:
            raise SystemExit("no window appeared")
        time.sleep(1.0)
        for s in sorted(opts.seconds):
            moment = START + datetime.timedelta(seconds=s)
            with open(stamp.name, "w") as f:
                f.write(moment.strftime("%Y-%m-%d %H:%M:%S.%f") + "\n")
            time.sleep(0.8)
            path = os.path.join(opts.out, f"rings-{s:06.2f}s.png")
            screenshot(win, path)
            print(path)
        press_escape(win)
        proc.wait(15)
    finally:
        stop(proc)
        os.remove(stamp.name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
