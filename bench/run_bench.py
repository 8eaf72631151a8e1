#!/usr/bin/env python3
"""Whole-program benchmark of rings against the bare GLUT baseline, on the
current X display. Both run with the heap probe preloaded, alternately
(A B A B ...), and the probe stamps frames, time and heap calls:

  run_bench.py --rings R --baseline B --probe libheap_probe.so [--pairs 5]
               [--warmup 200] [--frames 2000] [--events 1500]

Per run: wall and CPU milliseconds per frame over the measured frames, heap
calls per frame on the drawing thread, heap calls per input event during a
burst of mouse motion and key presses, time from exec to the first swapped
frame, and peak resident memory. Prints medians and rings/baseline ratios as
a Markdown table."""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

from sketch_window import find_new_window, press_escape, stop, top_windows


# The probe's stamps at the two frame marks; -1 until the mark is reached.
MARKED = ("calls_from", "calls_to", "ns_from", "ns_to", "cpu_from", "cpu_to")


def read_probe(path):
    try:
        with open(path) as f:
            return {k: int(v) for k, v in (kv.split("=") for kv in f.read().split())}
    except (FileNotFoundError, ValueError):
        return None


def snapshot(proc, path):
    os.remove(path)
    os.kill(proc.pid, 10)  # SIGUSR1
    for _ in range(500):
        data = read_probe(path)
        if data:
            return data
        time.sleep(0.02)
    raise SystemExit("the probe did not answer")


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def burst(win, events, rng):
    """Mouse motion and key presses, about `events` input events in all."""
    lines = []
    n = 0
    while n < events:
        if rng.random() < 0.8:
            lines.append(f"mousemove --window {win} {rng.randrange(1024)} {rng.randrange(768)}")
            n += 1
        else:
            lines.append(f"key {rng.choice('abcdefghij')}")
            n += 2  # press and release
    with tempfile.NamedTemporaryFile("w", suffix=".xdo", delete=False) as f:
        f.write("\n".join(lines) + "\n")
    r = subprocess.run(["xdotool", f.name], capture_output=True, text=True)
    os.remove(f.name)
    if r.returncode != 0:
        raise SystemExit(f"xdotool failed with status {r.returncode}: {r.stderr.strip()[:300]}")
    return n


def run_once(binary, opts, rng):
    out = tempfile.mktemp(prefix="probe-")
    env = dict(os.environ, LD_PRELOAD=opts.probe, HEAP_PROBE_OUT=out,
               HEAP_PROBE_MARKS=f"{opts.warmup},{opts.warmup + opts.frames}")
    if not opts.raster_threads:
        # llvmpipe's rasteriser threads make wall time swing by a third from
        # run to run; rasterising on the drawing thread measures the frame.
        env["LP_NUM_THREADS"] = "0"
    before = top_windows()
    launched = time.monotonic_ns()
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        win = find_new_window(before, proc, 20)
        if win is None:
            raise SystemExit(f"{binary}: no window")
        deadline = time.time() + opts.timeout
        data = None
        while time.time() < deadline and proc.poll() is None:
            data = read_probe(out)
            if data and data["calls_to"] >= 0:
                break
            time.sleep(0.1)
        # Until the last mark the probe's stamps hold sentinels (-1), not times.
        if not data or any(data.get(k, -1) < 0 for k in MARKED) or data["first_swap_ns"] <= 0:
            if proc.poll() is None:
                os.kill(proc.pid, 10)  # SIGUSR1: the probe writes what it has
                time.sleep(0.5)
            drawn = read_probe(out) or {}
            why = f"ended with status {proc.returncode}" if proc.poll() is not None else \
                f"did not reach it within {opts.timeout} s"
            raise SystemExit(f"{binary}: frame {opts.warmup + opts.frames} never arrived: the program {why} "
                             f"(frames drawn: {drawn.get('frames', 'unknown')})")
        peak = peak_rss_kib(proc.pid)
        if peak <= 0:
            raise SystemExit(f"{binary}: no peak resident memory in /proc/{proc.pid}/status")
        frames = opts.frames
        result = {
            "wall": (data["ns_to"] - data["ns_from"]) / frames / 1e6,
            "cpu": (data["cpu_to"] - data["cpu_from"]) / frames / 1e6,
            "heap_frame": (data["calls_to"] - data["calls_from"]) / frames,
            "startup": (data["first_swap_ns"] - launched) / 1e6,
            "peak": peak / 1024.0,
        }
        a = snapshot(proc, out)
        sent = burst(win, opts.events, rng)
        b = snapshot(proc, out)
        during = b["calls"] - a["calls"] - (b["frames"] - a["frames"]) * result["heap_frame"]
        result["heap_event"] = during / sent
        if sent <= 0 or b["frames"] <= a["frames"]:
            raise SystemExit(f"{binary}: no input burst measured ({sent} events, frames {a['frames']} -> {b['frames']})")
        press_escape(win)
        try:
            status = proc.wait(20)
        except subprocess.TimeoutExpired:
            raise SystemExit(f"{binary}: did not end on Escape")
        if status != 0:
            raise SystemExit(f"{binary}: exit status {status} after Escape")
        return result
    finally:
        stop(proc)
        if os.path.exists(out):
            os.remove(out)


def usage_error(message):
    """A bad argument: one line on standard error, status 2."""
    print(f"run_bench.py: {message}", file=sys.stderr)
    sys.exit(2)


def main():
    ap = argparse.ArgumentParser()
    ap.error = usage_error
    ap.add_argument("--rings", required=True)
    ap.add_argument("--baseline", required=True)
    ap.add_argument("--probe", required=True)
    ap.add_argument("--pairs", type=int, default=5)
    ap.add_argument("--warmup", type=int, default=200)
    ap.add_argument("--frames", type=int, default=2000)
    ap.add_argument("--events", type=int, default=1500)
    ap.add_argument("--timeout", type=float, default=600, help="seconds to wait for the last measured frame")
    ap.add_argument("--raster-threads", action="store_true",
                    help="let Mesa's software rasteriser use its own threads (noisier wall times)")
    opts = ap.parse_args()
    for name in ("pairs", "frames", "warmup", "events"):
        if getattr(opts, name) < 1:
            ap.error(f"--{name} must be at least 1")
    rng = random.Random(1)

    runs = {"rings": [], "baseline": []}
    for pair in range(opts.pairs):
        for name, binary in (("rings", opts.rings), ("baseline", opts.baseline)):
            r = run_once(binary, opts, rng)
            runs[name].append(r)
            print(f"pair {pair + 1} {name}: " + ", ".join(f"{k} {v:.3f}" for k, v in r.items()), file=sys.stderr)

    def med(name, key):
        return statistics.median(r[key] for r in runs[name])

    ratios = [a["wall"] / b["wall"] for a, b in zip(runs["rings"], runs["baseline"])]
    cpu_ratios = [a["cpu"] / b["cpu"] for a, b in zip(runs["rings"], runs["baseline"])]
    rows = [
        ("wall ms per frame", "wall", "%.3f"),
        ("CPU ms per frame (all threads)", "cpu", "%.3f"),
        ("heap calls per frame, drawing thread", "heap_frame", "%.2f"),
        ("heap calls per input event", "heap_event", "%.2f"),
        ("exec to first swapped frame, ms", "startup", "%.1f"),
        ("peak resident memory, MiB", "peak", "%.1f"),
    ]
    print(f"| measure (median of {opts.pairs} runs each, {opts.frames} frames after {opts.warmup}) "
          "| rings | baseline | rings − baseline |")
    print("|---|---|---|---|")
    for label, key, fmt in rows:
        a, b = med("rings", key), med("baseline", key)
        print(f"| {label} | {fmt % a} | {fmt % b} | {fmt % (a - b)} |")
    print(f"| wall-time ratio rings/baseline, pair by pair | {' '.join('%.3f' % x for x in ratios)} "
          f"| median {statistics.median(ratios):.3f} | |")
    print(f"| CPU-time ratio rings/baseline, pair by pair | {' '.join('%.3f' % x for x in cpu_ratios)} "
          f"| median {statistics.median(cpu_ratios):.3f} | |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
