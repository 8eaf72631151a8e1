#!/usr/bin/env python3
"""End-to-end checks of a NAME-render program as a user runs it: stills at the
animation's known figures, split renders identical to whole ones, videos that
ffprobe and ffmpeg read back, the error table, interrupts, and (with the heap
counting build) no allocation per frame on the drawing thread.

  render_tests.py --render BIN [--heap-render BIN] --case NAME

Works in a fresh temporary folder, which is also the working folder of every
run, so that anything left behind is seen. Needs ffmpeg, ffprobe and
ImageMagick's convert."""

import argparse
import math
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

RENDER = None
HEAP_RENDER = None
FOLLOW_MOUSE = None
SAVE_FRAME_RENDER = None
COUNT_RENDER = None
COUNT_WINDOW = None
WORK = None


def run(args, env=None, binary=None, timeout=120):
    return subprocess.run([binary or RENDER] + args, cwd=WORK, env=env, capture_output=True, text=True,
                          timeout=timeout)


def check(cond, what):
    if not cond:
        raise SystemExit("FAILED: " + what)


def listing(folder=None):
    """Every file under a folder (the work folder by default), relative."""
    root = folder or WORK
    found = []
    for base, _, files in os.walk(root):
        for f in files:
            found.append(os.path.relpath(os.path.join(base, f), root))
    return sorted(found)


def pixels(path):
    """(width, height, bytes) of a picture as 8-bit RGB."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
    w, h = map(int, size.stdout.split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return w, h, raw


def at(img, x, y):
    w, _, raw = img
    i = (y * w + x) * 3
    return tuple(raw[i:i + 3])


def gif_delays(path):
    """Each frame's delay in hundredths, as ffprobe reads them."""
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "packet=duration", "-of", "csv=p=0", path],
                         capture_output=True, text=True)
    check(out.returncode == 0, "ffprobe reads %s: %s" % (path, out.stderr.strip()))
    return [int(d) for d in out.stdout.split()]


def probe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                          "stream=nb_read_frames,r_frame_rate,width,height,pix_fmt,codec_name:format=duration",
                          "-of", "default=nw=1", path], capture_output=True, text=True)
    check(out.returncode == 0, "ffprobe reads %s: %s" % (path, out.stderr.strip()))
    fields = {}
    for line in out.stdout.splitlines():
        k, _, v = line.partition("=")
        fields[k] = v
    return fields


def luma_psnr(a, b):
    out = subprocess.run(["ffmpeg", "-v", "info", "-nostats", "-i", a, "-i", b, "-lavfi",
                          "[0:v]format=gray[x];[1:v]format=gray[y];[x][y]psnr", "-f", "null", "-"],
                         capture_output=True, text=True)
    for line in out.stderr.splitlines():
        if "PSNR" in line and "average:" in line:
            value = line.split("average:")[1].split()[0]
            return math.inf if value == "inf" else float(value)
    raise SystemExit("FAILED: no PSNR from ffmpeg: " + out.stderr[-400:])


# --- stills -----------------------------------------------------------------

def case_stills():
    r = run(["--at", "0", "1.0", "--out", "stills"])
    check(r.returncode == 0, "status 0, got %d: %s" % (r.returncode, r.stderr))
    check(r.stdout.splitlines() == ["stills/rings-0s.png", "stills/rings-1.0s.png"],
          "stdout holds exactly the paths written, got %r" % r.stdout)
    check(listing() == ["stills/rings-0s.png", "stills/rings-1.0s.png"], "only the two stills: %r" % listing())

    # One time asked for many times over: the writers write the same file at
    # once, each through a temporary of its own.
    r = run(["--at"] + ["0.5"] * 12 + ["--out", "again", "--size", "160x120"])
    check(r.returncode == 0, "a repeated time: status 0, got %d: %s" % (r.returncode, r.stderr))
    check(r.stdout.splitlines() == ["again/rings-0.5s.png"] * 12, "its path once per time asked: %r" % r.stdout)
    check(listing(os.path.join(WORK, "again")) == ["rings-0.5s.png"], "one file, no temporary left")
    shutil.rmtree(os.path.join(WORK, "again"))

    zero = pixels(os.path.join(WORK, "stills/rings-0s.png"))
    check(zero[:2] == (1024, 768), "1024x768 by default")
    # Elapsed 0: every circle on the vertical line x = 512, all (127, 0, 46).
    # The pixels that hold the listed centres (512, 398.144), (512, 277.180),
    # (512, 118.985) and (512, 294.433).
    for x, y in [(512, 398), (512, 277), (512, 118), (512, 294)]:
        check(at(zero, x, y) == (127, 0, 46), "t=0 circle at (%d,%d) is (127,0,46), got %r" % (x, y, at(zero, x, y)))
    w, h, raw = zero
    lit_columns = {i // 3 % w for i in range(0, len(raw), 3) if raw[i:i + 3] != b"\0\0\0"}
    check(lit_columns and min(lit_columns) >= 502 and max(lit_columns) <= 522,
          "t=0 draws one column 512 +- 10, got x %d..%d" % (min(lit_columns), max(lit_columns)))

    one = pixels(os.path.join(WORK, "stills/rings-1.0s.png"))
    # Elapsed 1.0 s: circles that nothing drawn later covers, ring 19 k=1 at
    # (392.484, 578.784), ring 7 k=2 at (421.503, 368.334) and k=7 at
    # (483.099, 325.859).
    for (x, y), colour in [((392, 578), (206, 0, 110)), ((421, 368), (166, 0, 56)), ((483, 325), (166, 0, 56))]:
        check(at(one, x, y) == colour, "t=1.0 circle at (%d,%d) is %r, got %r" % (x, y, colour, at(one, x, y)))


# --- jobs and ranges ----------------------------------------------------------

def read_tree(folder):
    return {f: open(os.path.join(folder, f), "rb").read() for f in listing(folder)}


def case_jobs():
    clip = ["--fps", "12", "--seconds", "1.5", "--from", "0.5", "--size", "160x120"]
    one = run(["--frames", "j1", "--jobs", "1"] + clip)
    four = run(["--frames", "j4", "--jobs", "4"] + clip)
    check(one.returncode == 0 and four.returncode == 0, "both renders succeed: %s %s" % (one.stderr, four.stderr))
    a = read_tree(os.path.join(WORK, "j1"))
    b = read_tree(os.path.join(WORK, "j4"))
    check(len(a) == 18 and sorted(a) == ["rings-%05d.png" % k for k in range(18)], "18 numbered frames: %r" % sorted(a))
    check(a == b, "--jobs 4 wrote the same files, byte for byte, as --jobs 1")
    check(len(set(a.values())) == 18, "every frame differs from the others (the clock steps)")
    check(one.stdout.splitlines() == ["j1/" + f for f in sorted(a)], "one job prints every path in frame order")
    check(four.stdout.splitlines() == ["j4/" + f for f in sorted(b)], "four jobs print every path in frame order")
    check(one.stderr == "" and four.stderr == "", "and nothing else: %r %r" % (one.stderr, four.stderr))
    # More jobs than frames: one job per frame.
    many = run(["--at", "0", "0.5", "--jobs", "8", "--size", "64x48", "--out", "many"])
    check(many.returncode == 0 and many.stdout.splitlines() == ["many/rings-0s.png", "many/rings-0.5s.png"],
          "--jobs 8 for two stills: status 0 and both paths in order, got %d %r" % (many.returncode, many.stdout))

    # --null tells the rate of all the jobs together, and prints no path.
    for jobs in ["1", "4"]:
        r = run(["--null", "--jobs", jobs] + clip)
        check(r.returncode == 0, r.stderr)
        check(r.stdout == "", "--null --jobs %s prints no path: %r" % (jobs, r.stdout))
        check(re.match(r"^rings-render: drew 18 frames in \d+\.\d{3} s: \d+\.\d fps\n$", r.stderr),
              "--null --jobs %s: the one rate line, got %r" % (jobs, r.stderr))

    v1 = run(["--video", "v1.mp4", "--jobs", "1"] + clip)
    v3 = run(["--video", "v3.mp4", "--jobs", "3"] + clip)
    check(v1.returncode == 0 and v3.returncode == 0, "both videos succeed: %s %s" % (v1.stderr, v3.stderr))
    check(v1.stdout == "v1.mp4\n" and v3.stdout == "v3.mp4\n", "each prints its path once: %r %r" % (v1.stdout, v3.stdout))
    check(sorted(f for f in listing() if f.endswith(".mp4")) == ["v1.mp4", "v3.mp4"] and
          not any(".tmp" in f for f in listing()), "the two videos and no temporary: %r" % listing())
    check(open(os.path.join(WORK, "v1.mp4"), "rb").read() == open(os.path.join(WORK, "v3.mp4"), "rb").read(),
          "a video from 3 jobs is the same file as from 1 job")


def case_ranges():
    """Splits as a job scheduler would: parts of one clip by --range, then
    joined (PNG sequence: one folder; video: ffmpeg's concat demuxer)."""
    clip = ["--fps", "10", "--seconds", "2", "--size", "160x120", "--jobs", "1"]
    whole = run(["--frames", "whole"] + clip)
    check(whole.returncode == 0, whole.stderr)
    for part, first, count in [("0:7", 0, 7), ("7:13", 7, 13)]:
        r = run(["--frames", "split", "--range", part] + clip)
        check(r.returncode == 0, r.stderr)
        check(r.stdout.splitlines() == ["split/rings-%05d.png" % k for k in range(first, first + count)],
              "--range %s prints the paths of its frames, got %r" % (part, r.stdout))
    check(read_tree(os.path.join(WORK, "whole")) == read_tree(os.path.join(WORK, "split")),
          "two ranges give the same 20 files as one run")

    for i, part in enumerate(["0:7", "7:13"]):
        r = run(["--video", "seg%d.mp4" % i, "--range", part] + clip)
        check(r.returncode == 0, r.stderr)
    check(probe(os.path.join(WORK, "seg1.mp4"))["nb_read_frames"] == "13", "segment 2 holds 13 frames")
    with open(os.path.join(WORK, "list.txt"), "w") as f:
        f.write("file 'seg0.mp4'\nfile 'seg1.mp4'\n")
    joined = subprocess.run(["ffmpeg", "-v", "error", "-f", "concat", "-safe", "0", "-i", "list.txt", "-c", "copy",
                             "-y", "joined.mp4"], cwd=WORK, capture_output=True, text=True)
    check(joined.returncode == 0, joined.stderr)
    info = probe(os.path.join(WORK, "joined.mp4"))
    check(info["nb_read_frames"] == "20" and abs(float(info["duration"]) - 2.0) < 0.01,
          "the joined segments hold 20 frames over 2 s: %r" % info)
    # Frame 7 (t = 0.7 s) of the joined video is the still at 0.7 s.
    subprocess.run(["ffmpeg", "-v", "error", "-i", "joined.mp4", "-vf", "select=eq(n\\,7)", "-frames:v", "1", "-y",
                    "f7.png"], cwd=WORK, check=True)
    check(luma_psnr(os.path.join(WORK, "f7.png"), os.path.join(WORK, "whole/rings-00007.png")) > 30,
          "frame 7 of the joined video matches the sequence's frame 7")


# --- video --------------------------------------------------------------------

def case_video():
    r = run(["--video", "clip.mp4", "--fps", "25", "--seconds", "2", "--size", "320x240"])
    check(r.returncode == 0, r.stderr)
    check(r.stdout == "clip.mp4\n", "stdout holds the path only: %r" % r.stdout)
    check(listing() == ["clip.mp4"], "nothing but the video is left: %r" % listing())
    info = probe(os.path.join(WORK, "clip.mp4"))
    check(info["codec_name"] == "h264" and info["pix_fmt"] == "yuv420p", "H.264 in yuv420p: %r" % info)
    check(info["width"] == "320" and info["height"] == "240", "320x240: %r" % info)
    check(info["r_frame_rate"] == "25/1" and info["nb_read_frames"] == "50", "50 frames at 25/1: %r" % info)
    check(abs(float(info["duration"]) - 2.0) < 0.001, "2 s long: %r" % info)

    s = run(["--at", "1", "1.04", "--size", "320x240", "--out", "."])
    check(s.returncode == 0, s.stderr)
    subprocess.run(["ffmpeg", "-v", "error", "-i", "clip.mp4", "-vf", "select=eq(n\\,25)", "-frames:v", "1", "-y",
                    "frame25.png"], cwd=WORK, check=True)
    right = luma_psnr(os.path.join(WORK, "frame25.png"), os.path.join(WORK, "rings-1s.png"))
    next_one = luma_psnr(os.path.join(WORK, "frame25.png"), os.path.join(WORK, "rings-1.04s.png"))
    check(right > 32, "frame 25 is the still at 1 s (luma PSNR %.1f dB)" % right)
    check(right > next_one + 10, "and not the still at 1.04 s (%.1f dB against %.1f)" % (right, next_one))

    g = run(["--video", "clip.gif", "--fps", "10", "--seconds", "1.5", "--size", "161x121", "--jobs", "2"])
    check(g.returncode == 0, g.stderr)
    info = probe(os.path.join(WORK, "clip.gif"))
    check(info["codec_name"] == "gif" and info["nb_read_frames"] == "15" and info["width"] == "161",
          "a 161x121 GIF of 15 frames (odd sizes are fine for GIF): %r" % info)
    check(gif_delays(os.path.join(WORK, "clip.gif")) == [10] * 15, "10 fps: every frame 10 hundredths")

    # Delays are whole hundredths: at 30 fps they go 3, 3, 4 and 1 s lasts
    # exactly 1 s; 50 fps is the most a GIF plays.
    for fps, seconds, delays in [("30", "1", [3, 3, 4] * 10), ("50", "0.5", [2] * 25),
                                 ("29.97", "0.4", [3, 3, 4, 3, 3, 4, 3, 3, 4, 3, 3, 4])]:
        name = "t%s.gif" % fps
        r = run(["--video", name, "--fps", fps, "--seconds", seconds, "--size", "64x48"])
        check(r.returncode == 0, r.stderr)
        path = os.path.join(WORK, name)
        check(gif_delays(path) == delays, "%s fps: delays %r, got %r" % (fps, delays, gif_delays(path)))
        duration = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0",
                                   path], capture_output=True, text=True).stdout.strip()
        check(duration == "%.6f" % (sum(delays) / 100), "%s fps: lasts %s s, got %s" % (fps, sum(delays), duration))

    # A folder whose name ends in a colon is a folder, not one of ffmpeg's
    # protocols (pipe: would be its standard output).
    for folder, jobs in [("pipe:", "1"), ("md5:", "2")]:
        os.mkdir(os.path.join(WORK, folder))
        name = folder + "/v.mp4"
        r = run(["--video", name, "--fps", "10", "--seconds", "1", "--size", "64x48", "--jobs", jobs])
        check(r.returncode == 0 and r.stdout == name + "\n", "%s: status 0 and the path: %r" % (name, r))
        check(probe(os.path.join(WORK, name))["nb_read_frames"] == "10", "%s holds the 10 frames" % name)
        check(listing(os.path.join(WORK, folder)) == ["v.mp4"], "only the video in %s" % folder)


# --- errors -------------------------------------------------------------------

USAGE = [
    ([], "nothing to render"),
    (["--bogus"], "unknown option '--bogus'"),
    (["--at"], "--at needs at least one time"),
    (["--at", "1", "--out"], "--out needs a value"),
    (["--at", "x1"], "'x1' is not a decimal number"),
    (["--at", "-1"], "'-1' is negative"),
    (["--at", "0.0001"], "more than 3 decimals"),
    (["--video", "a.mp4", "--fps", "0", "--seconds", "1"], "--fps '0' must be above 0"),
    (["--video", "a.mp4", "--fps", "-5", "--seconds", "1"], "--fps '-5' is negative"),
    (["--video", "a.mp4", "--fps", "inf", "--seconds", "1"], "--fps 'inf' is not finite"),
    (["--video", "a.mp4", "--fps", "nan", "--seconds", "1"], "--fps 'nan' is not finite"),
    (["--video", "a.mp4", "--fps", "1e3", "--seconds", "1"], "--fps '1e3' is not a decimal number"),
    (["--video", "a.mp4", "--fps", "30", "--seconds", "-1"], "--seconds '-1' is negative"),
    (["--video", "a.mp4", "--fps", "30", "--seconds", "Infinity"], "--seconds 'Infinity' is not finite"),
    (["--video", "a.mp4", "--fps", "30", "--seconds", "0"], "gives no frames"),
    (["--video", "a.mp4", "--fps", "30"], "--video needs --fps and --seconds"),
    (["--video", "a.avi", "--fps", "30", "--seconds", "1"], "must end in .mp4 or .gif"),
    (["--video", "a.mp4", "--fps", "30", "--seconds", "1", "--size", "321x240"], "an .mp4 needs an even width"),
    (["--video", "a.gif", "--fps", "60", "--seconds", "1"], "--fps '60' is above 50, the most a .gif plays"),
    (["--video", "a.gif", "--fps", "50.01", "--seconds", "1"], "--fps '50.01' is above 50"),
    (["--video", "a.gif", "--fps", "0.001", "--seconds", "1000"], "--fps '0.001' is too slow for a .gif"),
    (["--at", "1", "--size", "0x10"], "--size '0x10' is empty"),
    (["--at", "1", "--size", "640"], "--size '640' is not WIDTHxHEIGHT"),
    (["--at", "1", "--size", "16385x16"], "beyond this GL's limit"),
    (["--frames", "d", "--fps", "2", "--seconds", "1", "--size", "16x99999", "--jobs", "2"], "beyond this GL's limit"),
    (["--at", "1", "--jobs", "0"], "--jobs '0' is not a count"),
    (["--at", "1", "--video", "a.mp4"], "give only one of"),
    (["--at", "1", "--fps", "30"], "--at takes no --fps"),
    (["--frames", "d", "--fps", "10", "--seconds", "1", "--range", "5:6"], "outside the 10 frames"),
    (["--frames", "d", "--fps", "10", "--seconds", "1", "--range", "5"], "not FIRST:COUNT"),
    (["--video", "a.mp4", "--fps", "10", "--seconds", "1", "--out", "x"], "--out is for --at"),
    (["--null", "--fps", "1", "--seconds", "2147483648"], "give more than 2147483647 frames"),
    (["--null", "--fps", "1000.5", "--seconds", "1"], "--fps '1000.5' is above 1000"),
    (["--null", "--fps", "1000", "--seconds", "2147484"], "give more than 2147483647 frames"),
]


def expect_failure(args, status, message, env=None, leftovers=()):
    r = run(args, env=env)
    check(r.returncode == status, "%r: status %d, got %d (%s)" % (args, status, r.returncode, r.stderr.strip()))
    lines = r.stderr.splitlines()
    check(len(lines) == 1 and message in lines[0], "%r: one stderr line with %r, got %r" % (args, message, lines))
    check(r.stdout == "", "%r: nothing on stdout, got %r" % (args, r.stdout))
    left = [f for f in listing() if f not in leftovers]
    check(left == [], "%r: nothing written, found %r" % (args, left))


def find_encoder(proc):
    """The pid of the ffmpeg child of a render (or of its parent), or None."""
    for pid, comm in children(proc.pid):
        if comm == "ffmpeg":
            return pid
    return None


def kill_encoder_after(proc, seconds, timeout=30):
    """SIGKILL the ffmpeg child of a render (or of its parent) after a while,
    once it has started: on a loaded machine the render can take longer than
    that to reach its encoder."""
    time.sleep(seconds)
    deadline = time.time() + timeout
    encoder = find_encoder(proc)
    while encoder is None and proc.poll() is None and time.time() < deadline:
        time.sleep(0.05)
        encoder = find_encoder(proc)
    if encoder is None:
        return False
    os.kill(encoder, signal.SIGKILL)
    return True


def case_errors():
    for args, message in USAGE:
        expect_failure(args, 2, message)
    h = run(["--help"])
    check(h.returncode == 0 and h.stdout.startswith("usage: rings-render MODE") and h.stderr == "" and listing() == [],
          "--help: status 0, the usage on stdout alone, got %d %r %r" % (h.returncode, h.stdout[:40], h.stderr))

    # Runtime failures: status 1, one line, no file that looks complete.
    clip = ["--fps", "10", "--seconds", "1", "--size", "64x48"]
    expect_failure(["--at", "1", "--out", "missing/deeper"], 1, "cannot create folder missing/deeper")
    expect_failure(["--frames", "missing/deeper"] + clip, 1, "cannot create folder missing/deeper")
    expect_failure(["--video", "missing/v.mp4"] + clip, 1, "cannot write in missing")
    expect_failure(["--video", "missing/v.mp4", "--jobs", "2"] + clip, 1, "cannot write in missing")
    no_ffmpeg = dict(os.environ, PATH="/nonexistent")
    expect_failure(["--video", "v.mp4"] + clip, 1, "install the Debian package ffmpeg", env=no_ffmpeg)
    expect_failure(["--video", "v.mp4", "--jobs", "3"] + clip, 1, "install the Debian package ffmpeg", env=no_ffmpeg)
    no_egl = dict(os.environ, __EGL_VENDOR_LIBRARY_FILENAMES="/nonexistent.json")
    expect_failure(["--at", "1"], 1, "cannot render: ", env=no_egl)
    expect_failure(["--frames", "f"] + clip + ["--jobs", "2"], 1, "cannot render: ", env=no_egl)

    # A folder that is not a folder, and /dev/full under a video's temporary.
    open(os.path.join(WORK, "plain"), "w").close()
    expect_failure(["--at", "1", "--out", "plain"], 1, "plain is not a folder", leftovers=["plain"])
    os.remove(os.path.join(WORK, "plain"))

    # ffmpeg dying part-way, with one job and with a split.
    for jobs in ["1", "3"]:
        proc = subprocess.Popen([RENDER, "--video", "dies.mp4", "--fps", "30", "--seconds", "60", "--size",
                                 "320x240", "--jobs", jobs], cwd=WORK, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        killed = kill_encoder_after(proc, 1.0)
        out, err = proc.communicate(timeout=60)
        check(killed, "found the encoder to kill")
        check(proc.returncode == 1, "a dead encoder: status 1, got %d" % proc.returncode)
        check(len(err.splitlines()) == 1 and "ffmpeg stopped while writing dies.mp4" in err,
              "one line naming the dead encoder, got %r" % err)
        check(out == "" and listing() == [], "nothing left: %r" % listing())

    # The disk fills while ffmpeg writes the file's end: ffmpeg exits with 0
    # and says so only in its log. A file size limit one byte short of the
    # whole file stands in for the disk (its signal ignored, as ffmpeg then
    # sees EFBIG from the write).
    for name, jobs in [("end.mp4", "1"), ("end.gif", "3")]:
        args = ["--video", name, "--fps", "10", "--seconds", "2", "--size", "160x120", "--jobs", jobs]
        r = run(args)
        check(r.returncode == 0, r.stderr)
        size = os.path.getsize(os.path.join(WORK, name))
        os.remove(os.path.join(WORK, name))

        def short_disk(limit=size - 1):
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, resource.RLIM_INFINITY))

        r = subprocess.run([RENDER] + args, cwd=WORK, capture_output=True, text=True, timeout=120,
                           preexec_fn=short_disk)
        check(r.returncode == 1, "%s, its end not written: status 1, got %d (%s)" % (name, r.returncode, r.stderr))
        check(len(r.stderr.splitlines()) == 1 and "File too large" in r.stderr, "one line, got %r" % r.stderr)
        check(r.stdout == "" and listing() == [], "%s: nothing left: %r" % (name, listing()))

    if os.geteuid() != 0:
        print("skipped (needs root to mount): read-only folder, full disk")
        return
    mnt = os.path.join(WORK, "mnt")
    os.mkdir(mnt)
    try:
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m,ro", "tmpfs", mnt], check=True)
        for args, message in [(["--at", "1", "--out", "mnt"], "cannot write in mnt"),
                              (["--frames", "mnt"] + clip, "cannot write in mnt"),
                              (["--video", "mnt/v.mp4"] + clip, "cannot write in mnt")]:
            expect_failure(args, 1, message)
        subprocess.run(["umount", mnt], check=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=128k", "tmpfs", mnt], check=True)
        for args, message in [(["--frames", "mnt/seq", "--fps", "30", "--seconds", "5", "--size", "320x240"],
                               "No space left on device"),
                              (["--frames", "mnt/seq2", "--fps", "30", "--seconds", "5", "--size", "320x240",
                                "--jobs", "4"], "No space left on device"),
                              (["--video", "mnt/v.mp4", "--fps", "30", "--seconds", "20", "--size", "640x480"],
                               "No space left on device"),
                              (["--video", "mnt/v.mp4", "--fps", "30", "--seconds", "20", "--size", "640x480",
                                "--jobs", "3"], "No space left on device")]:
            r = run(args)
            check(r.returncode == 1, "%r on a full disk: status 1, got %d" % (args, r.returncode))
            check(len(r.stderr.splitlines()) == 1 and message in r.stderr, "%r: one line, got %r" % (args, r.stderr))
            left = listing(mnt)
            check(not any(".tmp" in f or f.endswith(".mp4") for f in left), "no temporary or video left: %r" % left)
            # Every PNG that is there is whole: ImageMagick reads it.
            for f in left:
                check(subprocess.run(["identify", os.path.join(mnt, f)], capture_output=True).returncode == 0,
                      "%s is a whole PNG" % f)
            subprocess.run(["sh", "-c", "rm -rf '%s'/*" % mnt], check=True)
    finally:
        subprocess.run(["umount", mnt], capture_output=True)
        os.rmdir(mnt)


# --- memory -----------------------------------------------------------------

def peak_rss_mib(args):
    """Runs the command in a child of its own and returns (result, its peak resident MiB)."""
    code = ("import resource, subprocess, sys; r = subprocess.run(sys.argv[1:], capture_output=True); "
            "sys.stdout.write('%d %d\\n' % (r.returncode, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)); "
            "sys.stderr.write(r.stderr.decode())")
    r = subprocess.run([sys.executable, "-c", code, RENDER] + args, cwd=WORK, capture_output=True, text=True,
                       timeout=240)
    status, kib = map(int, r.stdout.split())
    return status, r.stderr, kib / 1024.0


def case_memory():
    """The frame queue holds at most 256 MiB of frames (one frame at least),
    and memory that cannot be had is one line and status 1, never an abort."""
    # 4096x4096 is 64 MiB a frame: four fit the budget, where 17 (2 * 8
    # writers + 1) were queued before, over 1 GiB more.
    status, err, mib = peak_rss_mib(["--at", "0", "--size", "4096x4096", "--out", "big"])
    check(status == 0, "a 4096x4096 still: status 0, got %d (%s)" % (status, err))
    check(mib < 900, "a 4096x4096 still holds less than 900 MiB, peak %.0f MiB" % mib)
    check(listing() == ["big/rings-0s.png"], "the still is written: %r" % listing())
    shutil.rmtree(os.path.join(WORK, "big"))

    # 8192x8192 frames (256 MiB) under address-space limits that leave no
    # room at one step or another: a clear line and status 1 each time, or
    # the whole still. (The sanitizers reserve terabytes of address space
    # for their shadow, so there no limit can be set.)
    if "ASAN_OPTIONS" in os.environ:
        print("skipped under the sanitizers: address-space limits")
        return
    for limit_mib in [1000, 2500, 3400, 4000]:
        def limit():
            resource.setrlimit(resource.RLIMIT_AS, (limit_mib << 20, limit_mib << 20))
        r = subprocess.run([RENDER, "--at", "0", "--size", "8192x8192", "--out", "huge"], cwd=WORK,
                           preexec_fn=limit, capture_output=True, text=True, timeout=240)
        check(r.returncode in (0, 1), "%d MiB: status 0 or 1, got %d (%s)" % (limit_mib, r.returncode, r.stderr))
        if r.returncode == 0:
            check(r.stdout == "huge/rings-0s.png\n", "%d MiB: the path, got %r" % (limit_mib, r.stdout))
            check(listing() == ["huge/rings-0s.png"], "%d MiB: the still: %r" % (limit_mib, listing()))
        else:
            lines = r.stderr.splitlines()
            check(len(lines) == 1 and ("memory" in lines[0] or "incomplete" in lines[0]),
                  "%d MiB: one line about the memory, got %r" % (limit_mib, lines))
            check(r.stdout == "" and not any(f.endswith(".png") or ".tmp" in f for f in listing()),
                  "%d MiB: nothing written: %r" % (limit_mib, listing()))
        shutil.rmtree(os.path.join(WORK, "huge"), ignore_errors=True)


# --- closed standard descriptors ----------------------------------------------

def case_closed_descriptors():
    """Started with stdin, stdout or stderr closed, the command writes the
    same PNGs (nothing the sketch prints lands in them) and, while stdout is
    open, prints exactly the paths there."""
    clip = ["--fps", "10", "--seconds", "0.5", "--size", "64x48"]
    env = dict(os.environ, CALL_PRINT="1")
    references = {}
    for jobs in ["1", "2"]:
        # (A split run of this sketch differs from one job's: each job starts from setup.)
        ref = run(["--frames", "ref" + jobs, "--jobs", jobs] + clip, env=env, binary=COUNT_RENDER)
        check(ref.returncode == 0, ref.stderr)
        references[jobs] = {f[len("refN/"):]: open(os.path.join(WORK, f), "rb").read() for f in listing()
                            if f.startswith("ref%s/" % jobs)}
        check(len(references[jobs]) == 5 and "sketch: draw 1 on stdout" in ref.stderr,
              "5 frames, the sketch's prints on stderr")
    for closed in [(2,), (1,), (0,), (1, 2), (0, 1, 2)]:
        for jobs in ["1", "2"]:
            reference = references[jobs]
            folder = "seq%s-%s" % ("".join(map(str, closed)), jobs)
            def close_them():
                for fd in closed:
                    os.close(fd)
            r = subprocess.run([COUNT_RENDER, "--frames", folder, "--jobs", jobs] + clip, cwd=WORK, env=env,
                               preexec_fn=close_them, capture_output=True, text=True, timeout=60)
            what = "fds %r closed, %s jobs" % (closed, jobs)
            check(r.returncode == 0, "%s: status 0, got %d" % (what, r.returncode))
            got = {f[len(folder) + 1:]: open(os.path.join(WORK, f), "rb").read() for f in listing()
                   if f.startswith(folder + "/")}
            check(sorted(got) == sorted(reference), "%s: the five frames: %r" % (what, sorted(got)))
            for name, data in got.items():
                check(b"sketch:" not in data, "%s: a print landed inside %s" % (what, name))
                check(data == reference[name], "%s: %s is the frame of a normal run" % (what, name))
            if 1 not in closed:
                check(r.stdout.splitlines() == ["%s/call-count-%05d.png" % (folder, k) for k in range(5)],
                      "%s: stdout holds exactly the paths, got %r" % (what, r.stdout))


# --- jobs that fail -------------------------------------------------------------

def children(pid):
    """The child processes of pid as (pid, comm), in the order they started."""
    found = []
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/children" % (pid, task)) as f:
                for child in f.read().split():
                    with open("/proc/%s/comm" % child) as c:
                        found.append((int(child), c.read().strip()))
        except FileNotFoundError:
            pass
    return sorted(found)


def job_pids(proc, count, timeout=20):
    """The render jobs of a split run (not its encoder), once all have started."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        jobs = [p for p, comm in children(proc.pid) if comm != "ffmpeg"]
        if len(jobs) == count:
            return jobs
        time.sleep(0.05)
    raise SystemExit("FAILED: %d jobs did not start: %r" % (count, children(proc.pid)))


def case_job_failures():
    """A job killed or crashed under --jobs: status 1, one line naming the
    job, its frames and the signal; no path printed, no video, no temporary."""
    clip = ["--fps", "30", "--seconds", "600", "--size", "160x120", "--jobs", "3"]
    table = [
        (["--frames", "seq"], signal.SIGKILL, "was killed by signal 9 (Killed)"),
        (["--video", "v.mp4"], signal.SIGKILL, "was killed by signal 9 (Killed)"),
        (["--video", "v.gif"], signal.SIGSEGV, "was killed by signal 11 (Segmentation fault)"),
        (["--null"], signal.SIGSEGV, "was killed by signal 11 (Segmentation fault)"),
    ]
    # The sanitizers catch SIGSEGV themselves and exit with 1; the crash
    # is wanted as the kernel delivers it.
    env = dict(os.environ)
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] += ":handle_segv=0"
    for output, sig, why in table:
        proc = subprocess.Popen([RENDER] + output + clip, cwd=WORK, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True, env=env)
        jobs = job_pids(proc, 3)
        time.sleep(0.7)
        os.kill(jobs[1], sig)
        out, err = proc.communicate(timeout=60)
        what = "%s, job 2 sent %s" % (" ".join(output), sig.name)
        check(proc.returncode == 1, "%s: status 1, got %d (%s)" % (what, proc.returncode, err))
        expected = "rings-render: job 2 of 3 (frames 6000 to 11999) " + why
        check(err.splitlines() == [expected], "%s: the one line %r, got %r" % (what, expected, err))
        check(out == "", "%s: no path printed, got %r" % (what, out[:200]))
        files = listing()
        check(not any(".tmp" in f or f.endswith((".mp4", ".gif")) for f in files),
              "%s: no video or temporary left: %r" % (what, [f for f in files if not f.endswith(".png")]))
        shutil.rmtree(os.path.join(WORK, "seq"), ignore_errors=True)


def case_job_stopped_alone():
    """One job of a split run interrupted on its own (its parent was not):
    the run cannot be whole, so it fails at once naming that job, status 1,
    no path printed, no video or temporary left."""
    clip = ["--fps", "30", "--seconds", "600", "--size", "160x120", "--jobs", "3"]
    for output in [["--frames", "seq"], ["--video", "v.mp4"], ["--null"]]:
        proc = subprocess.Popen([RENDER] + output + clip, cwd=WORK, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True)
        jobs = job_pids(proc, 3)
        time.sleep(0.7)
        os.kill(jobs[1], signal.SIGTERM)
        out, err = proc.communicate(timeout=120)
        what = " ".join(output)
        check(proc.returncode == 1, "%s: status 1, got %d (%s)" % (what, proc.returncode, err))
        expected = "rings-render: job 2 of 3 (frames 6000 to 11999) was stopped on its own (status 130)"
        check(err.splitlines() == [expected], "%s: the one line %r, got %r" % (what, expected, err))
        check(out == "", "%s: no path printed, got %r" % (what, out[:200]))
        files = listing()
        check(not any(".tmp" in f or f.endswith((".mp4", ".gif")) for f in files),
              "%s: no video or temporary left: %r" % (what, [f for f in files if not f.endswith(".png")]))
        shutil.rmtree(os.path.join(WORK, "seq"), ignore_errors=True)


def alive(pid):
    """True while pid runs (a zombie has ended)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def case_orphans():
    """Jobs die with their parent: a SIGKILL of the parent of a split run
    leaves no job rendering (and no encoder)."""
    for output in [["--null"], ["--frames", "seq"], ["--video", "v.mp4"]]:
        proc = subprocess.Popen([RENDER] + output + ["--fps", "30", "--seconds", "600", "--size", "160x120",
                                                      "--jobs", "3"], cwd=WORK, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        jobs = job_pids(proc, 3)
        others = [p for p, comm in children(proc.pid) if comm == "ffmpeg"]
        time.sleep(0.5)
        proc.kill()
        proc.wait()
        deadline = time.time() + 5
        while time.time() < deadline and any(alive(p) for p in jobs + others):
            time.sleep(0.05)
        left = [p for p in jobs + others if alive(p)]
        for p in left:
            os.kill(p, signal.SIGKILL)
        check(left == [], "%s: the jobs end within 5 s of their parent, %r still run" % (" ".join(output), left))
        shutil.rmtree(os.path.join(WORK, "seq"), ignore_errors=True)


# --- interrupts ---------------------------------------------------------------

def wait_for_output(proc, name, timeout=30):
    """Waits until the encoder has written into the temporary of `name`."""
    base = os.path.basename(name)
    deadline = time.time() + timeout
    while time.time() < deadline:
        for f in os.listdir(os.path.join(WORK, os.path.dirname(name))):
            if f.startswith("." + base + ".") and f.endswith(".tmp"):
                try:
                    if os.path.getsize(os.path.join(WORK, os.path.dirname(name), f)) > 0:
                        return
                except FileNotFoundError:
                    pass
        check(proc.poll() is None, "%s: the render runs, ended with %r" % (name, proc.returncode))
        time.sleep(0.05)
    raise SystemExit("FAILED: nothing reached %s's temporary in %d s" % (name, timeout))


def wait_for_files(proc, folder, count, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if os.path.isdir(os.path.join(WORK, folder)) and \
                len([f for f in os.listdir(os.path.join(WORK, folder)) if f.endswith(".png")]) >= count:
            return
        check(proc.poll() is None, "%s: the render runs, ended with %r" % (folder, proc.returncode))
        time.sleep(0.05)
    raise SystemExit("FAILED: %d files did not appear in %s" % (count, folder))


def case_interrupt():
    """SIGINT or SIGTERM: status 130; a video is finished with the frames so
    far and its path printed; a sequence keeps its whole files, and a single
    process prints exactly the paths of those."""
    clip = ["--fps", "30", "--seconds", "60", "--size", "320x240"]
    for sig, jobs in [(signal.SIGINT, "1"), (signal.SIGTERM, "3"), (signal.SIGINT, "2")]:
        name = "cut%s.mp4" % jobs
        proc = subprocess.Popen([RENDER, "--video", name, "--jobs", jobs] + clip, cwd=WORK, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        wait_for_output(proc, name)
        time.sleep(0.3)
        proc.send_signal(sig)
        out, err = proc.communicate(timeout=60)
        what = "%s, --jobs %s" % (sig.name, jobs)
        check(proc.returncode == 130, "%s: status 130, got %d (%s)" % (what, proc.returncode, err))
        check(out == name + "\n", "%s: the path on stdout, got %r (stderr %r)" % (what, out, err))
        info = probe(os.path.join(WORK, name))
        frames = int(info["nb_read_frames"])
        check(0 < frames < 1800, "%s: a shorter video, got %d frames" % (what, frames))
        check(err.splitlines() == ["rings-render: interrupted: %s holds %d of 1800 frames" % (name, frames)],
              "%s: the one line with the count, got %r" % (what, err))
        check(listing() == [name], "%s: only the video is left: %r" % (what, listing()))
        os.remove(os.path.join(WORK, name))

    for sig, jobs in [(signal.SIGINT, "1"), (signal.SIGTERM, "3")]:
        folder = "seq" + jobs
        proc = subprocess.Popen([RENDER, "--frames", folder, "--jobs", jobs] + clip, cwd=WORK,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        wait_for_files(proc, folder, 5)
        proc.send_signal(sig)
        out, err = proc.communicate(timeout=60)
        what = "%s, --frames, --jobs %s" % (sig.name, jobs)
        check(proc.returncode == 130, "%s: status 130, got %d (%s)" % (what, proc.returncode, err))
        files = listing(os.path.join(WORK, folder))
        check(not any(".tmp" in f for f in files), "%s: no temporary left: %r" % (what, files))
        lines = err.splitlines()
        check(len(lines) == 1 and re.match(r"^rings-render: interrupted after \d+ of 1800 frames$", lines[0]),
              "%s: one line with the count, got %r" % (what, lines))
        if jobs == "1":
            check(out.splitlines() == [folder + "/" + f for f in files],
                  "%s: exactly the paths of the files there, in order: %r against %r" % (what, out[:300], files))
            check(files == ["rings-%05d.png" % k for k in range(len(files))], "%s: frames 0 on: %r" % (what, files))
        else:
            check(out == "", "%s: an unfinished split sequence prints no path, got %r" % (what, out[:300]))
        shutil.rmtree(os.path.join(WORK, folder))


def case_interrupt_null():
    """--null interrupted: status 130, the count, nothing on stdout."""
    for jobs in ["1", "3"]:
        proc = subprocess.Popen([RENDER, "--null", "--fps", "30", "--seconds", "600", "--size", "160x120", "--jobs",
                                 jobs], cwd=WORK, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        time.sleep(1.5)
        check(proc.poll() is None, "--null --jobs %s still runs" % jobs)
        proc.send_signal(signal.SIGINT)
        out, err = proc.communicate(timeout=30)
        check(proc.returncode == 130, "--null --jobs %s: status 130, got %d (%s)" % (jobs, proc.returncode, err))
        check(re.match(r"^rings-render: interrupted after \d+ of 18000 frames\n$", err) is not None,
              "--null --jobs %s: one line with the count, got %r" % (jobs, err))
        check(out == "" and listing() == [], "--null --jobs %s: nothing printed or written" % jobs)


def wait_for_setup(proc, log, timeout=60, call="setup"):
    """Until a process of the run has begun the sketch's setup (or another
    call: its line in $CALL_LOG), however long starting takes on a loaded
    machine."""
    deadline = time.time() + timeout
    while time.time() < deadline and proc.poll() is None:
        if os.path.exists(log):
            with open(log) as f:
                if any(line.split()[1:2] == [call] for line in f):
                    return
        time.sleep(0.02)
    check(False, "the sketch's %s began within %d s (status %r)" % (call, timeout, proc.poll()))


def case_interrupt_early():
    """An interrupt before the first frame (here during a slow setup): status
    130, one line, nothing printed and nothing written. The interrupt is sent
    once setup has begun, not after a fixed time: a slow start (a sanitizer
    build, a loaded machine) would otherwise take it before the handlers."""
    log_dir = tempfile.mkdtemp(prefix="interrupt-early-")
    log = os.path.join(log_dir, "calls")
    # The interrupt follows the setup's line by milliseconds: three seconds
    # hold it inside setup at any load (a job may sleep them out: the
    # interrupt can land on another of its threads).
    env = dict(os.environ, SETUP_SLEEP_MS="3000", CALL_LOG=log)
    clip = ["--fps", "10", "--seconds", "1", "--size", "64x48"]
    table = [
        (["--video", "v.mp4"], "1", "call-count-render: interrupted before the first frame: nothing written"),
        (["--video", "v.mp4"], "2", "call-count-render: interrupted before the first frame: nothing written"),
        (["--frames", "seq"], "1", "call-count-render: interrupted after 0 of 10 frames"),
        (["--frames", "seq"], "2", "call-count-render: interrupted after 0 of 10 frames"),
        (["--null"], "1", "call-count-render: interrupted after 0 of 10 frames"),
    ]
    for output, jobs, line in table:
        if os.path.exists(log):
            os.remove(log)
        proc = subprocess.Popen([COUNT_RENDER] + output + clip + ["--jobs", jobs], cwd=WORK, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        wait_for_setup(proc, log)
        proc.send_signal(signal.SIGINT)
        out, err = proc.communicate(timeout=30)
        what = "%s --jobs %s" % (" ".join(output), jobs)
        check(proc.returncode == 130, "%s: status 130, got %d (%s)" % (what, proc.returncode, err))
        check(err.splitlines() == [line], "%s: the one line %r, got %r" % (what, line, err))
        check(out == "", "%s: nothing printed, got %r" % (what, out))
        check([f for f in listing() if not f.endswith("/")] == [], "%s: nothing written: %r" % (what, listing()))
        shutil.rmtree(os.path.join(WORK, "seq"), ignore_errors=True)
    shutil.rmtree(log_dir, ignore_errors=True)


def case_stuck_encoder():
    """An encoder that stops reading (SIGSTOP) does not hold the render: an
    interrupt ends it (after half a second of waiting for the encoder),
    status 130, one line, the encoder killed and nothing left."""
    clip = ["--fps", "30", "--seconds", "600", "--size", "320x240"]
    for jobs in ["1", "3"]:
        name = "stuck%s.mp4" % jobs
        proc = subprocess.Popen([RENDER, "--video", name, "--jobs", jobs] + clip, cwd=WORK, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        wait_for_output(proc, name)
        encoders = [p for p, comm in children(proc.pid) if comm == "ffmpeg"]
        jobs_pids = [p for p, comm in children(proc.pid) if comm != "ffmpeg"]
        check(len(encoders) == 1, "one encoder: %r" % children(proc.pid))
        os.kill(encoders[0], signal.SIGSTOP)
        time.sleep(1.5)  # the pipe and the queue fill, drawing waits
        sent = time.time()
        proc.send_signal(signal.SIGINT)
        try:
            out, err = proc.communicate(timeout=20)
        finally:
            if proc.poll() is None:
                proc.kill()
            os.kill(encoders[0], signal.SIGKILL) if alive(encoders[0]) else None
        took = time.time() - sent
        what = "--jobs %s, encoder stopped" % jobs
        # Half a second of waiting for the encoder, then it is killed; the
        # bound is loose for a loaded machine, the fault it catches is a
        # render that never ends.
        print("%s: ended %.2f s after the interrupt" % (what, took))
        check(took < 5, "%s: the interrupt ends the render, %.2f s after it" % (what, took))
        check(proc.returncode == 130, "%s: status 130, got %d (%s)" % (what, proc.returncode, err))
        check(len(err.splitlines()) == 1 and "took no frame" in err and "nothing written" in err,
              "%s: one line, got %r" % (what, err))
        check(out == "", "%s: no path, got %r" % (what, out))
        deadline = time.time() + 5
        while time.time() < deadline and any(alive(p) for p in encoders + jobs_pids):
            time.sleep(0.05)
        check(not any(alive(p) for p in encoders + jobs_pids), "%s: encoder and jobs are gone" % what)
        check(listing() == [], "%s: nothing left: %r" % (what, listing()))


BUSY_ENCODER = r"""#!/usr/bin/env python3
# ffmpeg behind a wrapper that, once the file STALL names exists, spends
# 1.2 s of CPU before it reads on: an encoder busy over one frame.
import os, shutil, subprocess, sys, time
path = os.environ["PATH"].split(os.pathsep, 1)[1]
real = shutil.which("ffmpeg", path=path)
child = subprocess.Popen([real] + sys.argv[1:], stdin=subprocess.PIPE)
stalled = False
while True:
    chunk = sys.stdin.buffer.read1(65536)
    if not chunk:
        break
    if not stalled and os.path.exists(os.environ["STALL"]):
        stalled = True
        until = time.time() + 1.2
        while time.time() < until:
            pass
    child.stdin.write(chunk)
child.stdin.close()
sys.exit(child.wait())
"""


def case_busy_encoder():
    """An encoder that is busy, not stuck, for longer than half a second over
    one frame after an interrupt (a loaded machine) still finishes the
    shorter video: its path printed, status 130."""
    bin_dir = os.path.join(WORK, "bin")
    os.makedirs(bin_dir)
    wrapper = os.path.join(bin_dir, "ffmpeg")
    with open(wrapper, "w") as f:
        f.write(BUSY_ENCODER)
    os.chmod(wrapper, 0o755)
    stall = os.path.join(WORK, "stall-now")
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], STALL=stall)
    clip = ["--fps", "30", "--seconds", "60", "--size", "320x240"]
    name = "busy.mp4"
    proc = subprocess.Popen([RENDER, "--video", name] + clip, cwd=WORK, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)
    wait_for_output(proc, name)
    open(stall, "w").close()
    time.sleep(0.1)
    proc.send_signal(signal.SIGINT)
    out, err = proc.communicate(timeout=30)
    check(proc.returncode == 130, "busy encoder: status 130, got %d (%s)" % (proc.returncode, err))
    check(out == name + "\n", "busy encoder: the path on stdout, got %r (stderr %r)" % (out, err))
    frames = int(probe(os.path.join(WORK, name))["nb_read_frames"])
    check(err.splitlines() == ["rings-render: interrupted: %s holds %d of 1800 frames" % (name, frames)],
          "busy encoder: the one line with the count, got %r" % err)


def case_hard_interrupt():
    """A second SIGINT or SIGTERM ends the render at once, whatever the frame
    is doing (a draw that takes 15 s, GLU filling a 200,000-vertex polygon,
    a frame of 2,000,000 circles going to SVG): status 130, no temporary, no
    output, no job or encoder left running."""
    slow = {"DRAW_SLEEP_MS": "15000"}
    clip = ["--fps", "10", "--seconds", "5", "--size", "64x48"]
    table = [
        (slow, ["--video", "v.mp4"] + clip, "1", signal.SIGINT),
        (slow, ["--video", "v.mp4"] + clip, "2", signal.SIGTERM),
        (slow, ["--frames", "seq"] + clip, "2", signal.SIGINT),
        (slow, ["--at", "0", "1", "--size", "64x48", "--scale", "4"], "1", signal.SIGTERM),
        ({"DRAW_POLYGON": "200000"}, ["--at", "0", "1", "2", "--size", "320x200"], "1", signal.SIGTERM),
        ({"DRAW_CIRCLES": "2000000"}, ["--at", "0", "--format", "svg", "--size", "320x200"], "1", signal.SIGINT),
    ]
    log_dir = tempfile.mkdtemp(prefix="hard-interrupt-")
    log = os.path.join(log_dir, "calls")
    for extra, args, jobs, sig in table:
        what = "%s %s --jobs %s, %s twice" % (" ".join("%s=%s" % kv for kv in extra.items()), " ".join(args), jobs,
                                              sig.name)
        if os.path.exists(log):
            os.remove(log)
        proc = subprocess.Popen([COUNT_RENDER] + args + ["--jobs", jobs], cwd=WORK,
                                env=dict(os.environ, CALL_LOG=log, **extra), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        if args[0] == "--video":
            wait_for_output(proc, "v.mp4") if jobs == "1" else job_pids(proc, int(jobs))
        # From the first draw, not from the start: a loaded machine can take
        # longer than the wait below to reach it, and an interrupt before
        # the first frame ends the render at once, rightly.
        wait_for_setup(proc, log, call="draw")
        time.sleep(1.5)
        check(proc.poll() is None, "%s: still in its first frames before the interrupt" % what)
        family = [p for p, _ in children(proc.pid)]
        proc.send_signal(sig)
        time.sleep(0.3)
        if proc.poll() is not None:
            check(False, "%s: the first interrupt waits for the frame, but the render ended with %r: %r"
                  % (what, proc.returncode, proc.communicate()[1]))
        sent = time.time()
        proc.send_signal(sig)
        try:
            proc.wait(timeout=30)
            # The process's own end: the killed jobs' teardown, which the
            # kernel does in its own time, holds the output pipes a while.
            took = time.time() - sent
            out, err = proc.communicate(timeout=30)
        finally:
            if proc.poll() is None:
                proc.kill()
        print("%s: ended %.2f s after the second interrupt" % (what, took))
        # Loose for a loaded machine: the fault is a wait for the frame, 13 s
        # and more here.
        check(took < 5, "%s: ends at once, took %.2f s" % (what, took))
        check(proc.returncode == 130, "%s: status 130, got %d (%s)" % (what, proc.returncode, err))
        check(out == "", "%s: no path printed, got %r" % (what, out))
        deadline = time.time() + 5
        while time.time() < deadline and any(alive(p) for p in family):
            time.sleep(0.05)
        check(not any(alive(p) for p in family), "%s: no job or encoder left: %r" % (what, family))
        check(listing() == [], "%s: nothing left: %r" % (what, listing()))
        for folder in ["seq", "out"]:
            shutil.rmtree(os.path.join(WORK, folder), ignore_errors=True)
    shutil.rmtree(log_dir, ignore_errors=True)


# --- a sketch that ends the program ----------------------------------------

def case_sketch_ends():
    """A sketch that calls exit() part-way through a render: status 1, one
    line saying how many frames were written, and no path printed for a
    file that was not written. The sketch sets its background in draw, so a
    second job draws its first frame twice (the second time on that
    background, as the window's later frames are): its fourth draw is in
    its third frame."""
    env = dict(os.environ, EXIT_AT_DRAW="4")
    clip = ["--fps", "10", "--seconds", "1", "--size", "64x48"]
    # (output, jobs, files that must be there afterwards, line)
    table = [
        (["--video", "v.mp4"], "1", [], r"^call-count-render: the sketch ended the program after 3 of 10 frames: "
         r"nothing written$"),
        (["--video", "v.gif"], "1", [], r"^call-count-render: the sketch ended the program after 3 of 10 frames: "
         r"nothing written$"),
        (["--video", "v.mp4"], "2", [], r"^call-count-render: job (1 of 2 \(frames 0 to 4\): "
         r"the sketch ended the program after 3|2 of 2 \(frames 5 to 9\): the sketch ended the program after 2) "
         r"of 5 frames: nothing written$"),
        (["--frames", "seq"], "1", ["seq/call-count-%05d.png" % k for k in range(3)],
         r"^call-count-render: the sketch ended the program after 3 of 10 frames: 3 written$"),
        (["--frames", "seq"], "2", None, r"^call-count-render: job (1 of 2 \(frames 0 to 4\): "
         r"the sketch ended the program after 3 of 5 frames: 3|2 of 2 \(frames 5 to 9\): "
         r"the sketch ended the program after 2 of 5 frames: 2) written$"),
        (["--null"], "1", [], r"^call-count-render: the sketch ended the program after 3 of 10 frames: "
         r"nothing written$"),
        (["--at", "0", "1", "2", "3", "4", "--out", "st"], "1", ["st/call-count-%ds.png" % k for k in range(3)],
         r"^call-count-render: the sketch ended the program after 3 of 5 frames: 3 written$"),
    ]
    for output, jobs, present, line in table:
        args = output + ([] if output[0] == "--at" else clip) + ["--jobs", jobs]
        if output[0] == "--at":
            args += ["--size", "64x48"]
        r = run(args, env=env, binary=COUNT_RENDER)
        what = " ".join(args)
        check(r.returncode == 1, "%s: status 1, got %d (%s)" % (what, r.returncode, r.stderr))
        lines = r.stderr.splitlines()
        check(len(lines) == 1 and re.match(line, lines[0]), "%s: one line matching %r, got %r" % (what, line, lines))
        files = listing()
        check(not any(".tmp" in f or f.endswith((".mp4", ".gif")) for f in files), "%s: no video left: %r" % (what, files))
        if present is not None:
            check(files == sorted(present), "%s: exactly %r written, found %r" % (what, present, files))
        # Every path printed is a file that is there, whole.
        for path in r.stdout.splitlines():
            check(os.path.isfile(os.path.join(WORK, path)), "%s: printed %s, which is not there" % (what, path))
        if jobs != "1":
            check(r.stdout == "", "%s: a failed split run prints no path, got %r" % (what, r.stdout))
        for f in files:
            os.remove(os.path.join(WORK, f))


# --- the call order of both windows -------------------------------------------

def call_log(path):
    """The calls of each process in a $CALL_LOG file, by pid in order of appearance."""
    by_pid = {}
    with open(path) as f:
        for line in f.read().splitlines():
            pid, _, call = line.partition(" ")
            by_pid.setdefault(pid, []).append(call)
    return list(by_pid.values())


def case_call_order():
    """The offscreen window calls the sketch as the GLUT window does: setup,
    update, draw, update, draw... (a sketch whose state moves in update
    renders the frames its window shows); and with no --size it renders at
    the size the sketch asks for."""
    log = os.path.join(WORK, "window.log")
    env = dict(os.environ, CALL_LOG=log, EXIT_AT_DRAW="4")
    r = subprocess.run([COUNT_WINDOW], cwd=WORK, env=env, capture_output=True, text=True, timeout=60)
    check(r.returncode == 0, "the window program ends with status 0 at its fourth draw, got %d (%s)" %
          (r.returncode, r.stderr))
    window = call_log(log)
    check(len(window) == 1, "one window process: %r" % window)
    expected = ["setup 320x200", "update", "draw", "update", "draw", "update", "draw", "update", "draw"]
    check(window[0] == expected, "the GLUT window's calls: %r" % window[0])
    os.remove(log)

    log = os.path.join(WORK, "render.log")
    env = dict(os.environ, CALL_LOG=log)
    r = run(["--frames", "seq", "--fps", "10", "--seconds", "0.4"], env=env, binary=COUNT_RENDER)
    check(r.returncode == 0, r.stderr)
    offscreen = call_log(log)
    check(len(offscreen) == 1 and offscreen[0] == expected,
          "the offscreen window's calls are the GLUT window's, call for call: %r" % offscreen)
    # Frame k shows the white bar of k + 1 updates along the top.
    for k in range(4):
        img = pixels(os.path.join(WORK, "seq/call-count-%05d.png" % k))
        check(img[:2] == (320, 200), "the sketch's own size, 320x200, got %r" % (img[:2],))
        white = [x for x in range(0, 20) if at(img, x, 5) == (255, 255, 255)]
        check(white == list(range(k + 1)), "frame %d draws the bar of %d updates, white columns %r" % (k, k + 1, white))
    os.remove(log)

    # With --size the sketch sees the size given as its window's.
    r = run(["--at", "0", "--size", "64x48", "--out", "small"], env=env, binary=COUNT_RENDER)
    check(r.returncode == 0, r.stderr)
    check(call_log(log) == [["setup 64x48", "update", "draw"]], "the sketch sees 64x48: %r" % call_log(log))
    check(pixels(os.path.join(WORK, "small/call-count-0s.png"))[:2] == (64, 48), "a 64x48 still")
    os.remove(log)

    # Each job of a split run starts from setup and follows the same order;
    # the second, which starts after 0 s, draws its first frame again, since
    # its draw set another background (black) than the grey it was cleared to.
    r = run(["--frames", "split", "--fps", "10", "--seconds", "0.4", "--jobs", "2"], env=env, binary=COUNT_RENDER)
    check(r.returncode == 0, r.stderr)
    jobs = call_log(log)
    later = ["setup 320x200", "update", "draw", "draw", "update", "draw"]
    check(sorted(jobs) == sorted([expected[:5], later]), "two jobs, each setup, update, draw, update, draw: %r" % jobs)
    for k in [2, 3]:
        img = pixels(os.path.join(WORK, "split/call-count-%05d.png" % k))
        check(at(img, 300, 100) == (0, 0, 0), "frame %d of the second job is on black, got %r" % (k, at(img, 300, 100)))


# --- saving a live frame -----------------------------------------------------

def case_save_frame():
    """followMouse on the X display: 'p' saves the window's frame as
    followMouse-<frame>.png in the working folder."""
    before = set(subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], capture_output=True,
                                text=True).stdout.split())
    proc = subprocess.Popen([FOLLOW_MOUSE], cwd=WORK, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        win = None
        deadline = time.time() + 20
        while win is None and time.time() < deadline:
            for w in subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], capture_output=True,
                                    text=True).stdout.split():
                geo = subprocess.run(["xdotool", "getwindowgeometry", w], capture_output=True, text=True).stdout
                if w not in before and "1024x768" in geo:
                    win = w
            time.sleep(0.2)
        check(win is not None, "the followMouse window appeared")
        # A trail to see: the mouse crosses the window.
        for x in range(200, 800, 10):
            subprocess.run(["xdotool", "mousemove", "--window", win, str(x), "300"], check=True)
            time.sleep(0.02)
        subprocess.run(["xdotool", "key", "--window", win, "p"], check=True)
        saved = []
        deadline = time.time() + 10
        while not saved and time.time() < deadline:
            saved = [f for f in os.listdir(WORK) if f.startswith("followMouse-") and f.endswith(".png")]
            time.sleep(0.1)
        check(len(saved) == 1, "one followMouse-<frame>.png appeared: %r" % os.listdir(WORK))
        check(saved[0][len("followMouse-"):-4].isdigit(), "named by the frame number: %s" % saved[0])
        img = pixels(os.path.join(WORK, saved[0]))
        check(img[:2] == (1024, 768), "the whole window")
        check(at(img, 5, 5) == (10, 10, 30), "the sketch's background, got %r" % (at(img, 5, 5),))
        lit = [x for x in range(200, 800) if at(img, x, 300) != (10, 10, 30)]
        check(len(lit) > 100, "the trail along y = 300 is in the picture (%d lit pixels)" % len(lit))
    finally:
        if win:
            subprocess.run(["xdotool", "keydown", "--window", win, "Escape"], capture_output=True)
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
    check(proc.returncode == 0, "followMouse ended with status 0 on Escape, got %r" % proc.returncode)


def case_save_frame_offscreen():
    """ofSaveFrame called from draw in the offscreen window saves the very
    frame that the window hands on (here: frame 2 of a sequence)."""
    r = run(["--frames", "seq", "--fps", "10", "--seconds", "0.5", "--size", "200x150", "--jobs", "1"],
            binary=SAVE_FRAME_RENDER)
    check(r.returncode == 0, r.stderr)
    check(sorted(os.listdir(WORK)) == ["saved-frame.png", "seq"], "the saved frame is there: %r" % os.listdir(WORK))
    saved = pixels(os.path.join(WORK, "saved-frame.png"))
    frame2 = pixels(os.path.join(WORK, "seq/save-frame-00002.png"))
    frame3 = pixels(os.path.join(WORK, "seq/save-frame-00003.png"))
    check(saved[:2] == (200, 150), "the render size")
    check(saved == frame2, "the saved frame is frame 2, pixel for pixel")
    check(saved != frame3, "and not frame 3")


def case_exact_times():
    """Frame k is at FROM + k/FPS, floored to the millisecond, however far
    out: frames of a sequence equal stills at those times."""
    clip = ["--size", "96x72", "--jobs", "1"]
    r = run(["--frames", "seq", "--fps", "3", "--seconds", "2000", "--from", "1000", "--range", "5999:1"] + clip)
    check(r.returncode == 0, r.stderr)
    r = run(["--frames", "seq", "--fps", "29.97", "--seconds", "10", "--range", "1:1"] + clip)
    check(r.returncode == 0, r.stderr)
    # 1000 + 5999/3 = 2999.666.. s; 1/29.97 = 0.033366.. s.
    r = run(["--at", "2999.666", "2999.667", "0.033", "0.034", "--out", "at"] + clip)
    check(r.returncode == 0, r.stderr)
    seq = lambda k: open(os.path.join(WORK, "seq/rings-%05d.png" % k), "rb").read()
    still = lambda t: open(os.path.join(WORK, "at/rings-%ss.png" % t), "rb").read()
    check(seq(5999) == still("2999.666"), "frame 5999 at 3 fps from 1000 s is at 2999.666 s")
    check(seq(5999) != still("2999.667"), "and not a millisecond later")
    check(seq(1) == still("0.033"), "frame 1 at 29.97 fps is at 0.033 s")
    check(seq(1) != still("0.034"), "and not at 0.034 s")


# --- heap ---------------------------------------------------------------------

def case_heap():
    """Our code makes no heap call and builds no string per frame on the
    drawing thread, whatever the output (FreeImage and ffmpeg work elsewhere)."""
    for mode in [["--null"], ["--frames", "seq"], ["--video", "v.mp4"], ["--video", "v3.mp4", "--jobs", "3"]]:
        report = os.path.join(WORK, "heap.txt")
        if os.path.exists(report):
            os.remove(report)
        args = mode + ["--fps", "30", "--seconds", "2", "--size", "160x120"]
        if "--jobs" not in mode:
            args += ["--jobs", "1"]
        r = run(args, env=dict(os.environ, HEAP_COUNT_OUT=report), binary=HEAP_RENDER)
        check(r.returncode == 0, "%r: %s" % (mode, r.stderr))
        with open(report) as f:
            lines = [dict(kv.split("=") for kv in line.split()) for line in f.read().splitlines()]
        os.remove(report)
        # One line per rendering process: a split run's jobs each report.
        check(len(lines) == (3 if "--jobs" in mode else 1), "%r: one report per job: %r" % (mode, lines))
        check(sum(int(l["marks"]) for l in lines) == 60 + len(lines),
              "%r: the clock was set for each setup and 60 frames: %r" % (mode, lines))
        for fields in lines:
            check(int(fields["before"]) > 0, "%r: the counting works (setup allocates): %r" % (mode, fields))
            check(int(fields["between"]) == 0, "%r: no heap call per frame, got %r" % (mode, fields))


def main():
    global RENDER, HEAP_RENDER, FOLLOW_MOUSE, SAVE_FRAME_RENDER, COUNT_RENDER, COUNT_WINDOW, WORK
    parser = argparse.ArgumentParser()
    parser.add_argument("--render", required=True)
    parser.add_argument("--heap-render")
    parser.add_argument("--follow-mouse")
    parser.add_argument("--save-frame-render")
    parser.add_argument("--count-render")
    parser.add_argument("--count-window")
    parser.add_argument("--case", required=True)
    args = parser.parse_args()
    RENDER = os.path.abspath(args.render)
    HEAP_RENDER = args.heap_render and os.path.abspath(args.heap_render)
    FOLLOW_MOUSE = args.follow_mouse and os.path.abspath(args.follow_mouse)
    SAVE_FRAME_RENDER = args.save_frame_render and os.path.abspath(args.save_frame_render)
    COUNT_RENDER = args.count_render and os.path.abspath(args.count_render)
    COUNT_WINDOW = args.count_window and os.path.abspath(args.count_window)
    WORK = tempfile.mkdtemp(prefix="render-test-")
    try:
        globals()["case_" + args.case]()
    finally:
        subprocess.run(["umount", os.path.join(WORK, "mnt")], capture_output=True)
        shutil.rmtree(WORK, ignore_errors=True)
    print("ok: " + args.case)


if __name__ == "__main__":
    main()
