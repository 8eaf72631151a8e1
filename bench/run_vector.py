#!/usr/bin/env python3
"""The vector writers under load, as a Markdown table: one frame of N
circles, each its own colour (a layer each), and one 128x128 image drawn N
times, rendered by vector_load_render --at 0 as PNG, SVG and PDF. Each cell
is the median wall time of --runs runs and the largest peak resident size
(GNU time's maximum RSS), with the ratio to the PNG's time.

  run_vector.py --binary B [--circles 160000] [--images 8000] [--runs 3]"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time


def usage_error(message):
    """A bad argument: one line on standard error, status 2."""
    print(f"run_vector.py: {message}", file=sys.stderr)
    sys.exit(2)


def one_run(binary, load, fmt, work):
    env = dict(os.environ, RINGS_VECTOR_LOAD=load)
    start = time.monotonic()
    r = subprocess.run(["/usr/bin/time", "-f", "peak-kb %M", binary, "--at", "0", "--out", work, "--format", fmt],
                       capture_output=True, text=True, env=env, timeout=900)
    seconds = time.monotonic() - start
    if r.returncode != 0:
        raise SystemExit(f"run_vector.py: {load} as {fmt} failed with {r.returncode}: {r.stderr.strip()}")
    peak = int(re.search(r"peak-kb (\d+)", r.stderr).group(1))
    size = sum(os.path.getsize(os.path.join(work, f)) for f in os.listdir(work))
    for f in os.listdir(work):
        os.remove(os.path.join(work, f))
    return seconds, peak, size


class Parser(argparse.ArgumentParser):
    """Argument errors as one line and status 2."""

    def error(self, message):
        usage_error(message)


def main():
    parser = Parser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--circles", type=int, default=160000)
    parser.add_argument("--images", type=int, default=8000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    if args.runs < 1 or args.circles < 0 or args.images < 0:
        usage_error("--runs must be 1 or more, --circles and --images 0 or more")
    if not os.access(args.binary, os.X_OK):
        usage_error(f"no program at {args.binary}")
    print("| load | format | seconds (median) | × PNG | peak MiB | file KiB |")
    print("|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as work:
        for load in [f"circles:{args.circles}", f"image:{args.images}"]:
            png_time = None
            for fmt in ["png", "svg", "pdf"]:
                runs = [one_run(args.binary, load, fmt, work) for _ in range(args.runs)]
                seconds = statistics.median(r[0] for r in runs)
                peak = max(r[1] for r in runs) / 1024.0
                size = runs[-1][2] / 1024.0
                if fmt == "png":
                    png_time = seconds
                print(f"| {load} | {fmt} | {seconds:.2f} | {seconds / png_time:.2f} | {peak:.0f} | {size:.0f} |")
                sys.stdout.flush()


if __name__ == "__main__":
    main()
