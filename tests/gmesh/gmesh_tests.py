#!/usr/bin/env python3
"""Unlit meshes and 3D on the GLSL renderer against the fixed-function one,
through NAME-render: the mesh scenes sketch at several times, byte for byte;
with --heap, the same sketch on the GLSL renderer makes no heap call per
frame.

  gmesh_tests.py --scenes BIN [--heap BIN]

Works in a fresh temporary folder. Needs ImageMagick's convert."""

import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "glsl"))
import glsl_tests  # noqa: E402  (render_both and compare_folders)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scenes", required=True)
    parser.add_argument("--heap")
    args = parser.parse_args()
    glsl_tests.WORK = tempfile.mkdtemp(prefix="gmesh-")
    try:
        folders = glsl_tests.render_both(args.scenes, ["--at", "0", "1.5", "4", "--out", "OUT"], "scenes")
        n = glsl_tests.compare_folders(folders, "mesh scenes", min_lit=60000)
        glsl_tests.check(n == 3, "mesh scenes: three times, got %d" % n)
        if args.heap:
            report = os.path.join(glsl_tests.WORK, "heap.txt")
            heap_args = ["--null", "--fps", "30", "--seconds", "2", "--size", "160x120", "--jobs", "1", "--renderer",
                         "glsl"]
            r = glsl_tests.run(args.heap, heap_args, env=dict(os.environ, HEAP_COUNT_OUT=report))
            glsl_tests.check(r.returncode == 0, "heap: status %d: %s" % (r.returncode, r.stderr))
            with open(report) as f:
                fields = dict(kv.split("=") for kv in f.read().split())
            glsl_tests.check(int(fields["before"]) > 0, "the counting works (setup allocates): %r" % fields)
            glsl_tests.check(int(fields["between"]) == 0, "no heap call per frame, got %r" % fields)
    finally:
        shutil.rmtree(glsl_tests.WORK, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
