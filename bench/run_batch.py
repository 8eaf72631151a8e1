#!/usr/bin/env python3
"""The batch benchmark: the runtime sketch (batch_sketch, one of... call per
shape) against the bare batched GL program (batch_bare, one draw a frame) for
each row (circles, rects, lines, sprites, text; and, when named, tree: a
recursive tree with a push, rotate, line, translate and pop per branch,
against its lines placed once in one buffer), as Markdown tables.

  run_batch.py --sketch S --bare B [--counts 1000,10000,100000] [--shapes ...]
               [--pairs 5] [--threads 0,default] [--seconds 1.5]
               [--callgrind-count 10000 | --no-callgrind]
  run_batch.py --sketch S --bare B --check --shapes rects --counts 1000

Frames per second are the median of paired runs, the two programs
alternating, which one starts first alternating too; page faults per frame
come from each program's getrusage over its timed frames; instructions per
frame from callgrind over the timed frames only (the rasteriser on the
drawing thread). --check only compares one frame's pixels of both programs,
byte for byte, and fails naming the first difference."""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

SHAPES = ["circles", "rects", "lines", "sprites", "text"]
# Rows run only when named: --shapes tree --counts 4096 (branches).
EXTRA_SHAPES = ["tree"]


def usage_error(message):
    """A bad argument: one line on standard error, status 2."""
    print(f"run_batch.py: {message}", file=sys.stderr)
    sys.exit(2)


def env_for(threads):
    env = dict(os.environ)
    env.pop("LP_NUM_THREADS", None)
    if threads != "default":
        env["LP_NUM_THREADS"] = threads
    return env


def run(binary, shape, count, threads, opts):
    """One timed run: (fps, faults per frame)."""
    cmd = [binary, "--shape", shape, "--count", str(count), "--warmup", str(opts.warmup),
           "--frames", str(opts.frames), "--seconds", str(opts.seconds)]
    out = subprocess.run(cmd, env=env_for(threads), capture_output=True, text=True, timeout=600)
    m = re.search(r"fps=([\d.]+) faults_per_frame=([\d.]+)", out.stdout)
    if out.returncode != 0 or m is None:
        raise SystemExit(f"{' '.join(cmd)}: status {out.returncode}, {out.stderr.strip()[-300:]!r}")
    return float(m.group(1)), float(m.group(2))


def check(opts, shape, count):
    """True when both programs draw the same frame, byte for byte."""
    with tempfile.TemporaryDirectory() as d:
        frames = []
        for binary in (opts.sketch, opts.bare):
            path = os.path.join(d, os.path.basename(binary) + ".rgba")
            cmd = [binary, "--shape", shape, "--count", str(count), "--dump", path]
            out = subprocess.run(cmd, env=env_for("default"), capture_output=True, text=True, timeout=600)
            if out.returncode != 0 or not os.path.exists(path):
                raise SystemExit(f"{' '.join(cmd)}: status {out.returncode}, {out.stderr.strip()[-300:]!r}")
            with open(path, "rb") as f:
                frames.append(f.read())
    a, b = frames
    if a == b:
        drawn = sum(1 for i in range(0, len(a), 4) if a[i:i + 3] != b"\0\0\0")
        if drawn < count:
            print(f"{shape} x {count}: only {drawn} pixels drawn", file=sys.stderr)
            return False
        print(f"{shape} x {count}: same pixels ({drawn} drawn)")
        return True
    if len(a) != len(b):
        print(f"{shape} x {count}: frames of {len(a)} and {len(b)} bytes", file=sys.stderr)
        return False
    first = next(i for i in range(len(a)) if a[i] != b[i])
    differing = sum(1 for i in range(0, len(a), 4) if a[i:i + 4] != b[i:i + 4])
    px = first // 4
    print(f"{shape} x {count}: {differing} pixels differ, the first at x={px % 1024} y={px // 1024} "
          f"(sketch {tuple(a[px * 4:px * 4 + 4])}, bare {tuple(b[px * 4:px * 4 + 4])})", file=sys.stderr)
    return False


def instructions_per_frame(binary, shape, count, frames):
    # Two frames of warm-up, not one: the runtime draws its batch at the end
    # of draw, after the sketch's meter has counted the frame, so the first
    # frame's draw (and Mesa compiling its shaders for it) would land in the
    # runtime's timed frames and not in the bare program's.
    with tempfile.TemporaryDirectory() as d:
        log = os.path.join(d, "log")
        cmd = ["valgrind", "--tool=callgrind", "--collect-atstart=no", f"--callgrind-out-file={d}/out",
               f"--log-file={log}", binary, "--shape", shape, "--count", str(count), "--warmup", "2",
               "--frames", str(frames)]
        out = subprocess.run(cmd, env=env_for("0"), capture_output=True, text=True, timeout=3600)
        with open(log) as f:
            text = f.read()
        m = re.search(r"Collected : (\d+)", text)
        n = re.search(r"frames=(\d+)", out.stdout)
        if out.returncode != 0 or m is None or n is None or int(m.group(1)) == 0:
            raise SystemExit(f"{binary} under callgrind: status {out.returncode}, {text[-300:]!r}")
        return int(m.group(1)) / int(n.group(1))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.error = usage_error
    ap.add_argument("--sketch", required=True)
    ap.add_argument("--bare", required=True)
    ap.add_argument("--shapes", default=",".join(SHAPES))
    ap.add_argument("--counts", default="1000,10000,100000")
    ap.add_argument("--pairs", type=int, default=5)
    ap.add_argument("--threads", default="0,default", help="LP_NUM_THREADS settings; 'default' leaves it unset")
    ap.add_argument("--warmup", type=int, default=2)
    ap.add_argument("--frames", type=int, default=3, help="timed frames at least")
    ap.add_argument("--seconds", type=float, default=1.5, help="timed seconds at least")
    ap.add_argument("--callgrind-count", type=int, default=10000)
    ap.add_argument("--callgrind-frames", type=int, default=2)
    ap.add_argument("--no-callgrind", action="store_true")
    ap.add_argument("--check", action="store_true", help="only compare the two programs' pixels")
    opts = ap.parse_args()
    shapes = opts.shapes.split(",")
    for s in shapes:
        if s not in SHAPES + EXTRA_SHAPES:
            ap.error(f"unknown shape '{s}' (one of {', '.join(SHAPES + EXTRA_SHAPES)})")
    try:
        counts = [int(c) for c in opts.counts.split(",")]
    except ValueError:
        ap.error(f"--counts must be whole numbers separated by commas, not '{opts.counts}'")
    if any(c < 1 for c in counts):
        ap.error("--counts must be at least 1")
    threads = opts.threads.split(",")
    for t in threads:
        if t != "default" and not t.isdigit():
            ap.error(f"--threads takes numbers or 'default', not '{t}'")
    if opts.pairs < 1 or opts.frames < 1 or opts.warmup < 0 or opts.seconds < 0:
        ap.error("--pairs and --frames must be at least 1, --warmup and --seconds at least 0")
    for b in (opts.sketch, opts.bare):
        if not os.access(b, os.X_OK):
            ap.error(f"not an executable: {b}")

    if opts.check:
        ok = all([check(opts, s, c) for s in shapes for c in counts])
        return 0 if ok else 1

    print("Pixels: " + ", ".join(f"{s} {'same' if check(opts, s, 1000) else 'DIFFERENT'}" for s in shapes))
    print()
    print(f"| row | N | LP_NUM_THREADS | runtime fps | bare fps | ratio | runtime faults/frame | bare faults/frame |")
    print("|---|---|---|---|---|---|---|---|")
    for s in shapes:
        for c in counts:
            for t in threads:
                rs, bs, rf, bf = [], [], [], []
                for p in range(opts.pairs):
                    order = [(opts.sketch, rs, rf), (opts.bare, bs, bf)]
                    for binary, fps, faults in (order if p % 2 == 0 else order[::-1]):
                        f, pf = run(binary, s, c, t, opts)
                        fps.append(f)
                        faults.append(pf)
                r = statistics.median(rs)
                b = statistics.median(bs)
                print(f"| {s} | {c} | {t} | {r:.2f} | {b:.2f} | {r / b:.3f} | "
                      f"{statistics.median(rf):.0f} | {statistics.median(bf):.0f} |", flush=True)
    if not opts.no_callgrind:
        print()
        print(f"| row | N | runtime instructions/frame | bare instructions/frame | ratio |")
        print("|---|---|---|---|---|")
        for s in shapes:
            r = instructions_per_frame(opts.sketch, s, opts.callgrind_count, opts.callgrind_frames)
            b = instructions_per_frame(opts.bare, s, opts.callgrind_count, opts.callgrind_frames)
            print(f"| {s} | {opts.callgrind_count} | {r / 1e6:.2f} M | {b / 1e6:.2f} M | {r / b:.3f} |", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
