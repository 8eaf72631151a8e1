#!/usr/bin/env python3
"""The mesh benchmark: mesh_sketch (one ofVboMesh or ofMesh of 10^5
vertices, one draw a frame) against mesh_bare (the same buffer in bare GL),
kept on the GPU and sent each frame, as a Markdown table. Frames per second
are the median of paired runs, the two programs alternating and which one
starts first alternating too.

  run_mesh.py --sketch S --bare B [--pairs 7] [--frames 300] [--vertices 99999]"""

import argparse
import re
import statistics
import subprocess
import sys


def fps(binary, mode, opts):
    cmd = [binary, mode, "--frames", str(opts.frames), "--vertices", str(opts.vertices)]
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
    m = re.search(r"fps=([\d.]+)", out.stdout)
    if out.returncode != 0 or m is None:
        raise SystemExit(f"{' '.join(cmd)}: status {out.returncode}, {out.stderr.strip()[-300:]!r}")
    return float(m.group(1))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--sketch", required=True)
    ap.add_argument("--bare", required=True)
    ap.add_argument("--pairs", type=int, default=7)
    ap.add_argument("--frames", type=int, default=300)
    ap.add_argument("--vertices", type=int, default=99999)
    opts = ap.parse_args()
    if opts.pairs < 1 or opts.frames < 1 or opts.vertices < 3:
        print("run_mesh.py: --pairs, --frames and --vertices must be positive", file=sys.stderr)
        sys.exit(2)
    print(f"| {opts.vertices} vertices a frame (median of {opts.pairs} pairs) | ofVboMesh / ofMesh fps "
          "| bare GL fps | ratio | goal (>= 0.95) |")
    print("|---|---|---|---|---|")
    for mode, name in (("--kept", "kept on the GPU (ofVboMesh, a VBO)"), ("--sent", "sent each frame (ofMesh)")):
        ours, bare, ratios = [], [], []
        for i in range(opts.pairs):
            if i % 2 == 0:
                a = fps(opts.sketch, mode, opts)
                b = fps(opts.bare, mode, opts)
            else:
                b = fps(opts.bare, mode, opts)
                a = fps(opts.sketch, mode, opts)
            ours.append(a)
            bare.append(b)
            ratios.append(a / b)
        ratio = statistics.median(ratios)
        print(f"| {name} | {statistics.median(ours):.1f} | {statistics.median(bare):.1f} | {ratio:.3f} "
              f"| {'met' if ratio >= 0.95 else 'not met'} |")


if __name__ == "__main__":
    main()
