#!/usr/bin/env python3
"""Unlit meshes and 3D on the GLSL renderer against the fixed-function one,
through NAME-render: the mesh scenes sketch at several times, byte for byte.

  gmesh_tests.py --scenes BIN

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
    args = parser.parse_args()
    glsl_tests.WORK = tempfile.mkdtemp(prefix="gmesh-")
    try:
        folders = glsl_tests.render_both(args.scenes, ["--at", "0", "1.5", "4", "--out", "OUT"], "scenes")
        n = glsl_tests.compare_folders(folders, "mesh scenes", min_lit=60000)
        glsl_tests.check(n == 3, "mesh scenes: three times, got %d" % n)
    finally:
        shutil.rmtree(glsl_tests.WORK, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
