#!/usr/bin/env python3
"""The sketch's sound on the render's exact clock, with the click sketch
(tests/sound/clickSketch.cpp): a click on the first sample of each flash
frame's span, in the WAV and in the MP4's AAC track after decoding, in one
job and joined from several, kept in step with the video when interrupted,
and spans of a fractional length that add up without drift.
  render_sound_tests.py --render BIN [--split scripts/render-split]
                        --case sync|jobs|interrupt|fractional|split|errors"""
import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
from fractions import Fraction

RENDER = None
SPLIT = None
WORK = None


def check(cond, what):
    if not cond:
        raise SystemExit("FAILED: " + what)


def run(args, env=None):
    return subprocess.run([RENDER] + args, cwd=WORK, capture_output=True, text=True, timeout=180, env=env)


def read_wav(path):
    """(rate, channels, interleaved floats) of a 32-bit float WAV."""
    data = open(path, "rb").read()
    check(data[:4] == b"RIFF" and data[8:12] == b"WAVE", "%s is a WAV" % path)
    at, rate, channels, samples = 12, 0, 0, None
    while at + 8 <= len(data):
        cid, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        body = data[at + 8:at + 8 + size]
        if cid == b"fmt ":
            fmt, channels, rate = struct.unpack("<HHI", body[:8])
            bits = struct.unpack("<H", body[14:16])[0]
            check(fmt in (3, 0xFFFE) and bits == 32, "%s holds 32-bit floats (format %d, %d bits)" % (path, fmt, bits))
        elif cid == b"data":
            samples = struct.unpack("<%df" % (size // 4), body)
        at += 8 + size + (size & 1)
    check(samples is not None, "%s has samples" % path)
    return rate, channels, samples


def decoded_audio(mp4):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", mp4, "-f", "f32le", "-ac", "2", "-ar", "48000", "-"],
                         capture_output=True, check=True).stdout
    return struct.unpack("<%df" % (len(raw) // 4), raw)


def flash_frames(mp4):
    """The frames of the video that are mostly white."""
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", mp4, "-f", "rawvideo", "-pix_fmt", "gray", "-"],
                         capture_output=True, check=True).stdout
    size = 64 * 48
    return [k for k in range(len(raw) // size) if sum(raw[k * size:(k + 1) * size]) > 128 * size]


def onsets(samples, channel, channels, threshold=0.4):
    """The first sample of each run above the threshold."""
    x = samples[channel::channels]
    return [i for i in range(len(x)) if x[i] > threshold and (i == 0 or x[i - 1] <= threshold)]


def span_start(k, fps):
    return int(Fraction(k) * 48000 / fps)


def check_clicks(samples, channels, flashes, fps, what, tolerance=0):
    """Both channels click on the first sample of each flash frame's span."""
    want = [span_start(k, fps) for k in flashes]
    worst = 0
    for ch, name in [(0, "audioRequested"), (1, "player")]:
        got = onsets(samples, ch, channels)
        check(len(got) == len(want), "%s: %s clicks %d times, flashes %d: %r against %r"
              % (what, name, len(got), len(want), got[:8], want[:8]))
        for g, w in zip(got, want):
            worst = max(worst, abs(g - w))
        check(worst <= tolerance, "%s: %s clicks at %r, the flashes' spans start at %r"
              % (what, name, got[:8], want[:8]))
    return worst


def case_sync():
    out = run(["--video", "c.mp4", "--audio", "c.wav", "--fps", "30", "--seconds", "4"])
    check(out.returncode == 0, "render: status 0, got %d: %s" % (out.returncode, out.stderr))
    check(out.stdout.split() == ["c.mp4", "c.wav"], "both paths printed: %r" % out.stdout)
    rate, channels, samples = read_wav(os.path.join(WORK, "c.wav"))
    check((rate, channels) == (48000, 2), "48 kHz stereo, got %d Hz, %d channels" % (rate, channels))
    check(len(samples) == 4 * 48000 * 2, "4 s of samples exactly: 1,600 a frame, got %d" % (len(samples) // 2))
    flashes = flash_frames(os.path.join(WORK, "c.mp4"))
    check(flashes == [0, 30, 60, 90], "a flash a second, got %r" % flashes)
    check_clicks(samples, 2, flashes, 30, "the WAV")
    streams = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_type,codec_name,sample_rate",
                              "-of", "csv=p=0", os.path.join(WORK, "c.mp4")], capture_output=True, text=True).stdout
    check(streams.split() == ["h264,video", "aac,audio,48000"], "H.264 and AAC streams, got %r" % streams)
    decoded = decoded_audio(os.path.join(WORK, "c.mp4"))
    worst = check_clicks(decoded, 2, flashes, 30, "the MP4 decoded")
    print("sync after decoding the MP4's AAC: %d samples at worst" % worst)


def case_jobs():
    clip = ["--fps", "30", "--seconds", "6"]
    one = run(["--audio", "one.wav", "--video", "one.mp4"] + clip)
    check(one.returncode == 0, "one job: %s" % one.stderr)
    for jobs in ["2", "3"]:
        split = run(["--audio", "split.wav", "--video", "split.mp4", "--jobs", jobs] + clip)
        check(split.returncode == 0, "--jobs %s: %s" % (jobs, split.stderr))
        _, _, a = read_wav(os.path.join(WORK, "one.wav"))
        _, _, b = read_wav(os.path.join(WORK, "split.wav"))
        check(len(a) == len(b), "--jobs %s: as long as one job's, %d against %d" % (jobs, len(b), len(a)))
        diff = [i // 2 for i in range(len(a)) if a[i] != b[i]]
        check(not diff, "--jobs %s: every sample as one job's; first apart at %r" % (jobs, diff[:4]))
        flashes = flash_frames(os.path.join(WORK, "split.mp4"))
        check(flashes == [0, 30, 60, 90, 120, 150], "--jobs %s: the flashes, got %r" % (jobs, flashes))
        check_clicks(decoded_audio(os.path.join(WORK, "split.mp4")), 2, flashes, 30, "--jobs %s, MP4" % jobs)
    leftovers = [f for f in os.listdir(WORK) if f not in ("one.wav", "one.mp4", "split.wav", "split.mp4")]
    check(not leftovers, "no temporary left: %r" % leftovers)


def case_interrupt():
    for jobs in ["1", "3"]:
        name = "cut%s.mp4" % jobs
        proc = subprocess.Popen([RENDER, "--video", name, "--audio", "cut.wav", "--jobs", jobs, "--fps", "30",
                                 "--seconds", "600"], cwd=WORK, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True, env=dict(os.environ, CLICK_EVERY="7"))
        # Once the encoder writes (its temporary file is there), and a little more.
        deadline = time.time() + 60
        while time.time() < deadline and not any(name in f for f in os.listdir(WORK)):
            time.sleep(0.05)
        time.sleep(1.5)
        proc.send_signal(signal.SIGINT)
        out, err = proc.communicate(timeout=60)
        what = "--jobs %s interrupted" % jobs
        check(proc.returncode == 130, "%s: status 130, got %d (%s)" % (what, proc.returncode, err))
        check(out.split() == [name, "cut.wav"], "%s: both paths printed, got %r (%s)" % (what, out, err))
        flashes = flash_frames(os.path.join(WORK, name))
        frames = int(subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                                     "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0",
                                     os.path.join(WORK, name)], capture_output=True, text=True).stdout)
        check(0 < frames < 18000, "%s: a shorter video, %d frames" % (what, frames))
        _, _, samples = read_wav(os.path.join(WORK, "cut.wav"))
        check(len(samples) == frames * 1600 * 2, "%s: %d frames' worth of sound for %d frames, got %d samples"
              % (what, frames, frames, len(samples) // 2))
        check(flashes == list(range(0, frames, 7)), "%s: a flash every 7 frames" % what)
        check_clicks(samples, 2, flashes, 30, what + ", WAV")
        check_clicks(decoded_audio(os.path.join(WORK, name)), 2, flashes, 30, what + ", MP4")
        print("%s: %d frames, %d samples" % (what, frames, len(samples) // 2))
        os.remove(os.path.join(WORK, name))
        os.remove(os.path.join(WORK, "cut.wav"))


def case_fractional():
    # 29.97 frames a second: 1,601.6 samples a frame, 7 a frame at 48000/7.
    for fps_text, fps, every in [("29.97", Fraction(2997, 100), 30), ("7", Fraction(7), 3)]:
        seconds = "20"
        out = run(["--audio", "f.wav", "--null", "--fps", fps_text, "--seconds", seconds],
                  env=dict(os.environ, CLICK_EVERY=str(every), CLICK_FPS=fps_text))
        check(out.returncode == 0, "--fps %s: %s" % (fps_text, out.stderr))
        _, _, samples = read_wav(os.path.join(WORK, "f.wav"))
        frames = -(-(fps * int(seconds)).numerator // (fps * int(seconds)).denominator)
        check(len(samples) // 2 == span_start(frames, fps),
              "--fps %s: %d frames hold exactly %d samples, got %d"
              % (fps_text, frames, span_start(frames, fps), len(samples) // 2))
        check_clicks(samples, 2, list(range(0, frames, every)), fps, "--fps %s" % fps_text)
        os.remove(os.path.join(WORK, "f.wav"))


def case_split():
    """scripts/render-split: the pieces' sound joined sample for sample, as
    one job's, and encoded once, so the MP4 decodes as one job's does."""
    clip = ["--fps", "30", "--seconds", "6"]
    one = run(["--audio", "one.wav", "--video", "one.mp4"] + clip)
    check(one.returncode == 0, "one job: %s" % one.stderr)
    split = subprocess.run([SPLIT, "1/:", RENDER, "--video", "split.mp4", "--audio", "split.wav", "--pieces", "3"]
                           + clip, cwd=WORK, capture_output=True, text=True, timeout=180)
    check(split.returncode == 0, "render-split: status 0, got %d: %s" % (split.returncode, split.stderr))
    check(split.stdout.split() == [os.path.join(WORK, "split.mp4"), os.path.join(WORK, "split.wav")],
          "both paths printed: %r" % split.stdout)
    _, _, a = read_wav(os.path.join(WORK, "one.wav"))
    _, _, b = read_wav(os.path.join(WORK, "split.wav"))
    check(len(a) == len(b), "as long as one job's: %d against %d" % (len(b), len(a)))
    diff = [i // 2 for i in range(len(a)) if a[i] != b[i]]
    check(not diff, "every sample as one job's; first apart at %r" % diff[:4])
    da = decoded_audio(os.path.join(WORK, "one.mp4"))
    db = decoded_audio(os.path.join(WORK, "split.mp4"))
    check(len(da) == len(db) and max(abs(x - y) for x, y in zip(da, db)) < 1e-6,
          "the joined MP4's sound decodes as one job's")
    check(flash_frames(os.path.join(WORK, "split.mp4")) == [0, 30, 60, 90, 120, 150], "the flashes")
    check(sorted(os.listdir(WORK)) == ["one.mp4", "one.wav", "split.mp4", "split.wav"],
          "no temporary left: %r" % os.listdir(WORK))


def case_errors():
    """A bad --audio: one line on stderr, status 2 for the command line, 1
    for a folder that cannot be written; nothing written."""
    clip = ["--fps", "30", "--seconds", "1"]
    for args, status, words in [
            (["--audio", "a.mp3", "--null"] + clip, 2, "--audio 'a.mp3' must end in .wav"),
            (["--audio", ".wav", "--null"] + clip, 2, "must end in .wav"),
            (["--audio", "a.wav", "--at", "1"], 2, "--audio is for a clip"),
            (["--null", "--audio"] + clip, 2, "--audio"),
            (["--audio", "missing/a.wav", "--null"] + clip, 1, "cannot write in missing"),
            (["--audio", "missing/a.wav", "--video", "v.mp4"] + clip, 1, "cannot write in missing")]:
        out = run(args)
        lines = out.stderr.splitlines()
        check(out.returncode == status and len(lines) == 1 and words in lines[0],
              "%r: status %d and one line with %r, got %d: %r" % (args, status, words, out.returncode, out.stderr))
        check(out.stdout == "" and os.listdir(WORK) == [], "%r: nothing written: %r" % (args, os.listdir(WORK)))


def main():
    global RENDER, WORK
    parser = argparse.ArgumentParser()
    parser.add_argument("--render", required=True)
    parser.add_argument("--split")
    parser.add_argument("--case", required=True)
    args = parser.parse_args()
    RENDER = os.path.abspath(args.render)
    globals()["SPLIT"] = args.split and os.path.abspath(args.split)
    WORK = tempfile.mkdtemp(prefix="rings-render-sound-")
    try:
        globals()["case_" + args.case]()
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
    print("ok: " + args.case)


if __name__ == "__main__":
    sys.exit(main())
