#!/usr/bin/env python3
"""Movies in renders on the exact clock: a render shows, at each of its
frames, the movie frame of that exact time, to the last frames of a
ten-minute render, in one job and in several; a camera makes a render fail
with one line.

  video_render_tests.py --render BIN

The movie is made by ffmpeg in a fresh temporary folder: 128x16, each frame
carrying its index as 16 bars (bar b white when bit b is set)."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from fractions import Fraction

RENDER = None
WORK = None


def check(cond, what):
    if not cond:
        raise SystemExit("FAILED: " + what)


def make_movie(path, fps, seconds):
    geq = "geq=lum='if(eq(mod(floor(N/pow(2\\,floor(X/8)))\\,2)\\,1)\\,255\\,0)'"
    subprocess.run(["ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                    f"nullsrc=s=128x16:r={fps}:d={seconds},format=gray,{geq}",
                    "-c:v", "libx264", "-preset", "ultrafast", "-qp", "0", "-pix_fmt", "yuv420p", path],
                   check=True)


def index_of(png):
    """The index a rendered 128x16 frame shows; -1 if a bar is neither black nor white."""
    raw = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    check(len(raw) == 128 * 16 * 3, f"{png} is not 128x16")
    index = 0
    for b in range(16):
        r, g, bl = raw[(8 * 128 + b * 8 + 4) * 3:(8 * 128 + b * 8 + 4) * 3 + 3]
        if min(r, g, bl) > 200:
            index |= 1 << b
        elif max(r, g, bl) > 55:
            return -1
    return index


def render(args, env_extra):
    env = dict(os.environ)
    env.update(env_extra)
    return subprocess.run([RENDER] + args, cwd=WORK, env=env, capture_output=True, text=True, timeout=240)


def case_exact_frames():
    movie = os.path.join(WORK, "long.mp4")
    # At 30 fps a frame's start is no whole millisecond: a render that went
    # by milliseconds would show the frame before, two times in three.
    movie_fps = Fraction(30)
    movie_frames = 620 * 30
    make_movie(movie, 30, 620)
    # (render rate, first frame, count, jobs): the start, the end of ten
    # minutes at 30 and at 29.97 fps, and a range split over three jobs.
    runs = [("30", 0, 8, 1), ("30", 17990, 10, 1), ("29.97", 17972, 10, 1), ("60", 35980, 12, 3)]
    for fps, first, count, jobs in runs:
        out = os.path.join(WORK, f"frames-{fps}-{first}")
        r = render(["--fps", fps, "--seconds", "600", "--range", f"{first}:{count}", "--frames", out,
                    "--jobs", str(jobs)], {"MOVIE": movie})
        check(r.returncode == 0, f"render at {fps} fps from {first}: status {r.returncode}: {r.stderr}")
        pngs = sorted(f for f in os.listdir(out) if f.endswith(".png"))
        check(len(pngs) == count, f"{len(pngs)} frames written of {count}")
        rate = Fraction(fps)
        for n, name in enumerate(pngs):
            k = first + n
            expected = int(Fraction(k) / rate * movie_fps) % movie_frames
            got = index_of(os.path.join(out, name))
            check(got == expected, f"render frame {k} at {fps} fps shows movie frame {got}, not {expected}")
        shutil.rmtree(out)
    print("exact frames: every frame checked shows the movie frame of its exact time")


def case_camera_fails():
    out = os.path.join(WORK, "camera")
    r = render(["--fps", "30", "--seconds", "1", "--frames", out],
               {"CAMERA": "1", "RINGS_TEST_CAMERA": "1"})
    check(r.returncode == 1, f"a render with a camera ended with status {r.returncode}")
    lines = r.stderr.strip().splitlines()
    check(len(lines) == 1 and "camera" in lines[0], f"stderr is not one line about the camera: {r.stderr!r}")
    check(not os.path.exists(out) or not os.listdir(out), "a render with a camera left frames")
    print("camera: " + lines[0])


def main():
    global RENDER, WORK
    parser = argparse.ArgumentParser()
    parser.add_argument("--render", required=True)
    parser.add_argument("--case", required=True, choices=["exact_frames", "camera_fails"])
    args = parser.parse_args()
    RENDER = os.path.abspath(args.render)
    WORK = tempfile.mkdtemp(prefix="rings-video-render-")
    try:
        globals()["case_" + args.case]()
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    sys.exit(main())
