#!/usr/bin/env python3
"""Instructions per frame of rings and of the bare baseline, counted by
valgrind's callgrind inside each program's display callback only (repeatable,
unlike times). The rasteriser runs on the drawing thread (LP_NUM_THREADS=0)
so that its work is counted too.

  callgrind_frames.py --rings R --baseline B --frame-counter libframe_counter.so [--seconds 45]"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

from sketch_window import find_new_window, press_escape, stop, top_windows


def read(path):
    """A file's text, or "" if it was never written."""
    try:
        with open(path) as f:
            return f.read()
    except FileNotFoundError:
        return ""


def usage_error(message):
    """A bad argument: one line on standard error, status 2."""
    print(f"callgrind_frames.py: {message}", file=sys.stderr)
    sys.exit(2)


def instructions_per_frame(binary, toggle, counter, seconds):
    with tempfile.TemporaryDirectory() as d:
        frames_file, log, out = (os.path.join(d, n) for n in ("frames", "log", "callgrind.out"))
        env = dict(os.environ, LP_NUM_THREADS="0", FRAME_COUNTER_OUT=frames_file, LD_PRELOAD=counter)
        before = top_windows()
        proc = subprocess.Popen(["valgrind", "--tool=callgrind", "--collect-atstart=no", f"--toggle-collect={toggle}",
                                 f"--callgrind-out-file={out}", f"--log-file={log}", binary],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            win = find_new_window(before, proc, 120)
            if win is None:
                raise SystemExit(f"{binary}: no window under valgrind")
            time.sleep(seconds)
            if proc.poll() is not None:
                raise SystemExit(f"{binary}: ended under valgrind before Escape, status {proc.returncode}")
            press_escape(win)
            try:
                status = proc.wait(120)
            except subprocess.TimeoutExpired:
                raise SystemExit(f"{binary}: did not end under valgrind within 120 s of Escape")
        finally:
            stop(proc)
        if status != 0:
            raise SystemExit(f"{binary}: exit status {status} under valgrind (log: {read(log)[-300:]!r})")
        m = re.fullmatch(r"frames=(\d+)\s*", read(frames_file))
        frames = int(m.group(1)) if m else 0
        if frames <= 0:
            raise SystemExit(f"{binary}: the frame counter counted no frame under valgrind")
        m = re.search(r"Collected : (\d+)", read(log))
        collected = int(m.group(1)) if m else 0
        if collected <= 0:
            raise SystemExit(f"{binary}: callgrind collected no instructions inside {toggle}")
        return collected / frames, frames


def main():
    ap = argparse.ArgumentParser()
    ap.error = usage_error
    ap.add_argument("--rings", required=True)
    ap.add_argument("--baseline", required=True)
    ap.add_argument("--frame-counter", required=True)
    ap.add_argument("--seconds", type=float, default=45)
    opts = ap.parse_args()
    if opts.seconds <= 0:
        ap.error("--seconds must be above 0")
    r, rf = instructions_per_frame(opts.rings, "ofAppGlutWindow::display()", opts.frame_counter, opts.seconds)
    b, bf = instructions_per_frame(opts.baseline, "(anonymous namespace)::frame()", opts.frame_counter, opts.seconds)
    print("| callgrind, inside the display callback | rings | baseline | ratio |")
    print("|---|---|---|---|")
    print(f"| instructions per frame (over {rf} and {bf} frames) | {r / 1e6:.2f} M | {b / 1e6:.2f} M | {r / b:.4f} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
