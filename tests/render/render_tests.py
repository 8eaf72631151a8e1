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
    check(sorted(four.stdout.splitlines()) == sorted("j4/" + f for f in b), "stdout lists every frame written")

    v1 = run(["--video", "v1.mp4", "--jobs", "1"] + clip)
    v3 = run(["--video", "v3.mp4", "--jobs", "3"] + clip)
    check(v1.returncode == 0 and v3.returncode == 0, "both videos succeed: %s %s" % (v1.stderr, v3.stderr))
    check(open(os.path.join(WORK, "v1.mp4"), "rb").read() == open(os.path.join(WORK, "v3.mp4"), "rb").read(),
          "a video from 3 jobs is the same file as from 1 job")


def case_ranges():
    """Splits as a job scheduler would: parts of one clip by --range, then
    joined (PNG sequence: one folder; video: ffmpeg's concat demuxer)."""
    clip = ["--fps", "10", "--seconds", "2", "--size", "160x120", "--jobs", "1"]
    whole = run(["--frames", "whole"] + clip)
    check(whole.returncode == 0, whole.stderr)
    for part in ["0:7", "7:13"]:
        r = run(["--frames", "split", "--range", part] + clip)
        check(r.returncode == 0, r.stderr)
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
]


def expect_failure(args, status, message, env=None, leftovers=()):
    r = run(args, env=env)
    check(r.returncode == status, "%r: status %d, got %d (%s)" % (args, status, r.returncode, r.stderr.strip()))
    lines = r.stderr.splitlines()
    check(len(lines) == 1 and message in lines[0], "%r: one stderr line with %r, got %r" % (args, message, lines))
    check(r.stdout == "", "%r: nothing on stdout, got %r" % (args, r.stdout))
    left = [f for f in listing() if f not in leftovers]
    check(left == [], "%r: nothing written, found %r" % (args, left))


def kill_encoder_after(proc, seconds):
    """SIGKILL the ffmpeg child of a render (or of its parent) after a while."""
    time.sleep(seconds)
    for task in os.listdir("/proc/%d/task" % proc.pid):
        with open("/proc/%d/task/%s/children" % (proc.pid, task)) as f:
            for child in f.read().split():
                with open("/proc/%s/comm" % child) as c:
                    if c.read().strip() == "ffmpeg":
                        os.kill(int(child), signal.SIGKILL)
                        return True
    return False


def case_errors():
    for args, message in USAGE:
        expect_failure(args, 2, message)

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


# --- interrupts ---------------------------------------------------------------

def case_interrupt():
    for sig, jobs in [(signal.SIGINT, "1"), (signal.SIGTERM, "3")]:
        name = "cut%s.mp4" % jobs
        proc = subprocess.Popen([RENDER, "--video", name, "--fps", "30", "--seconds", "60", "--size", "320x240",
                                 "--jobs", jobs], cwd=WORK, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True)
        # Signalled once ffmpeg has begun the file (so frames were fed), not
        # after a fixed time: under load the start-up alone can take longer.
        deadline = time.time() + 60
        while time.time() < deadline and proc.poll() is None and not any(
                f.startswith("." + name) and os.path.getsize(os.path.join(WORK, f)) > 0 for f in os.listdir(WORK)):
            time.sleep(0.05)
        time.sleep(0.3)
        proc.send_signal(sig)
        out, err = proc.communicate(timeout=60)
        check(proc.returncode == 130, "%s: status 130, got %d (%s)" % (sig.name, proc.returncode, err))
        check(out == name + "\n", "%s: the path on stdout, got %r" % (sig.name, out))
        info = probe(os.path.join(WORK, name))
        frames = int(info["nb_read_frames"])
        check(0 < frames < 1800, "%s: a shorter video, got %d frames" % (sig.name, frames))
        check("holds %d of 1800 frames" % frames in err, "%s: stderr tells the count, got %r" % (sig.name, err))
        check(listing() == [name], "only the video is left: %r" % listing())
        os.remove(os.path.join(WORK, name))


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
    global RENDER, HEAP_RENDER, FOLLOW_MOUSE, SAVE_FRAME_RENDER, WORK
    parser = argparse.ArgumentParser()
    parser.add_argument("--render", required=True)
    parser.add_argument("--heap-render")
    parser.add_argument("--follow-mouse")
    parser.add_argument("--save-frame-render")
    parser.add_argument("--case", required=True)
    args = parser.parse_args()
    RENDER = os.path.abspath(args.render)
    HEAP_RENDER = args.heap_render and os.path.abspath(args.heap_render)
    FOLLOW_MOUSE = args.follow_mouse and os.path.abspath(args.follow_mouse)
    SAVE_FRAME_RENDER = args.save_frame_render and os.path.abspath(args.save_frame_render)
    WORK = tempfile.mkdtemp(prefix="render-test-")
    try:
        globals()["case_" + args.case]()
    finally:
        subprocess.run(["umount", os.path.join(WORK, "mnt")], capture_output=True)
        shutil.rmtree(WORK, ignore_errors=True)
    print("ok: " + args.case)


if __name__ == "__main__":
    main()
