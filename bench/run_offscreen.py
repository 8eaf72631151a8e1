#!/usr/bin/env python3
"""Offscreen render benchmarks: frames per second of rings-render at
1024x768 against a bare surfaceless-EGL program, while writing PNGs and MP4,
with several jobs, and against the GLUT window on the current X display.
Writes only into a temporary folder it removes; prints Markdown tables.

  run_offscreen.py --render R --baseline B --glut G --stopwatch libframe_stopwatch.so
                   [--reps 5] [--frames 1200] [--jobs-frames 1800] [--jobs 1,2,4,8,15]
                   [--instr-frames 10,40] [--glibc-tunables T] [--raster-threads] [--sections draw,instr,write,jobs,window]

Whole runs are timed from exec to exit (fps = frames / wall time); the
preloaded stopwatch also times the steady state between two frame marks,
which is how the GLUT window (it never ends by itself) is measured; and
callgrind counts instructions per frame, which load on the machine does not
change."""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FPS = 60
SIZE = "1024x768"


class Parser(argparse.ArgumentParser):
    def error(self, message):
        print(f"run_offscreen.py: {message}", file=sys.stderr)
        sys.exit(2)


def die(message):
    print(f"run_offscreen.py: {message}", file=sys.stderr)
    sys.exit(1)


def read_stopwatch(path):
    try:
        with open(path) as f:
            data = {k: int(v) for k, v in (kv.split("=") for kv in f.read().split())}
    except (FileNotFoundError, ValueError):
        return None
    return data if data.get("frames", 0) > 0 and data.get("wall_ns", 0) > 0 else None


class Bench:
    def __init__(self, opts, work):
        self.o = opts
        self.work = work
        self.env = dict(os.environ)
        if not opts.raster_threads:
            # llvmpipe's rasteriser threads swing wall times from run to run
            # and would make the jobs compete for cores: one thread per job.
            self.env["LP_NUM_THREADS"] = "0"
        if opts.glibc_tunables:
            self.env["GLIBC_TUNABLES"] = opts.glibc_tunables

    def timed(self, argv, frames, warmup, label):
        """Runs argv to its end; returns (fps over the whole run, steady fps
        between the stopwatch marks, or None with no warm-up: split runs
        draw in several processes, which one stopwatch cannot follow)."""
        mark = os.path.join(self.work, "stopwatch")
        if os.path.exists(mark):
            os.remove(mark)
        env = dict(self.env)
        if warmup > 0:
            env.update(LD_PRELOAD=self.o.stopwatch, FRAME_STOPWATCH_OUT=mark, FRAME_STOPWATCH_MARKS=f"{warmup},{frames}")
        start = time.monotonic()
        proc = subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        wall = time.monotonic() - start
        if proc.returncode != 0:
            die(f"{label}: {' '.join(argv)} ended with status {proc.returncode}: {proc.stderr.strip()[-300:]}")
        sw = read_stopwatch(mark) if warmup > 0 else None
        if warmup > 0 and sw is None:
            die(f"{label}: the stopwatch did not time frames {warmup}-{frames} (is {self.o.stopwatch} preloadable?)")
        steady = sw["frames"] / (sw["wall_ns"] / 1e9) if sw else None
        print(f"{label}: {frames / wall:.2f} fps whole run ({wall:.2f} s)"
              + (f", {steady:.2f} fps steady" if steady else ""), file=sys.stderr)
        return frames / wall, steady

    def render(self, frames, *extra):
        # Whole seconds and a range: exactly `frames` frames, whatever the count.
        seconds = -(-frames // FPS)
        return [self.o.render, "--fps", str(FPS), "--seconds", str(seconds), "--range", f"0:{frames}", "--size", SIZE,
                *extra]

    def baseline(self, frames, *extra):
        return [self.o.baseline, "--frames", str(frames), "--fps", str(FPS), "--size", SIZE, *extra]

    def check_baseline_draws_rings(self):
        """The baseline is a fair reference only if it draws what rings draws."""
        d = os.path.join(self.work, "same")
        os.makedirs(d, exist_ok=True)
        pam = os.path.join(d, "baseline.pam")
        subprocess.run(self.baseline(1, "--from-ms", "7250", "--dump", pam), env=self.env, check=True)
        out = subprocess.run([self.o.render, "--at", "7.25", "--out", d, "--size", SIZE], env=self.env, check=True,
                             capture_output=True, text=True).stdout.split()
        if len(out) != 1 or not os.path.exists(out[0]):
            die(f"rings-render --at 7.25 printed {out!r}, not one PNG path")
        diff = subprocess.run(["compare", "-metric", "AE", pam, out[0], "null:"], capture_output=True, text=True)
        if diff.returncode == 2:
            die(f"cannot compare the frames: {diff.stderr.strip()}")
        differing = diff.stderr.strip().split()[0]
        if differing != "0":
            die(f"the EGL baseline's frame at 7.25 s differs from rings-render's in {differing} pixels")
        print("baseline check: the EGL baseline draws rings' frame at 7.25 s pixel for pixel", file=sys.stderr)

    def draw(self):
        self.check_baseline_draws_rings()
        f, w = self.o.frames, self.o.warmup
        runs = {"render": [], "baseline": []}
        for rep in range(self.o.reps):
            runs["render"].append(self.timed(self.render(f, "--jobs", "1", self.o.null_flag), f, w,
                                             f"draw {rep + 1} rings-render {self.o.null_flag}"))
            runs["baseline"].append(self.timed(self.baseline(f), f, w, f"draw {rep + 1} EGL baseline"))
        self.draw_runs = runs
        whole = [a[0] / b[0] for a, b in zip(runs["render"], runs["baseline"])]
        steady = [a[1] / b[1] for a, b in zip(runs["render"], runs["baseline"])]
        med = statistics.median
        print(f"| (a) drawing only, {f} frames, median of {self.o.reps} | rings-render | EGL baseline "
              "| ratio, run by run | median ratio |")
        print("|---|---|---|---|---|")
        print(f"| fps, exec to exit | {med(r[0] for r in runs['render']):.2f} "
              f"| {med(r[0] for r in runs['baseline']):.2f} | {' '.join('%.3f' % x for x in whole)} "
              f"| {med(whole):.3f} |")
        print(f"| fps, frames {w}–{f} | {med(r[1] for r in runs['render']):.2f} "
              f"| {med(r[1] for r in runs['baseline']):.2f} | {' '.join('%.3f' % x for x in steady)} "
              f"| {med(steady):.3f} |")
        print()

    def write(self):
        f, w = self.o.frames, self.o.warmup
        runs = {"null": [], "png": [], "mp4": []}
        for rep in range(self.o.reps):
            runs["null"].append(self.timed(self.render(f, "--jobs", "1", self.o.null_flag), f, w,
                                           f"write {rep + 1} drawing only"))
            seq = os.path.join(self.work, "seq")
            shutil.rmtree(seq, ignore_errors=True)
            runs["png"].append(self.timed(self.render(f, "--jobs", "1", "--frames", seq), f, w,
                                          f"write {rep + 1} PNG sequence"))
            pngs = [n for n in os.listdir(seq) if n.endswith(".png")]
            if len(pngs) != f:
                die(f"the PNG sequence holds {len(pngs)} frames, not {f}")
            shutil.rmtree(seq)
            mp4 = os.path.join(self.work, "bench.mp4")
            runs["mp4"].append(self.timed(self.render(f, "--jobs", "1", "--video", mp4), f, w,
                                          f"write {rep + 1} MP4"))
            probed = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-count_packets",
                                     "-show_entries", "stream=nb_read_packets", "-of", "csv=p=0", mp4],
                                    capture_output=True, text=True).stdout.strip()
            if probed != str(f):
                die(f"the MP4 holds {probed or 'no'} frames, not {f}")
            os.remove(mp4)
        med = statistics.median
        null = med(r[0] for r in runs["null"])
        null_steady = med(r[1] for r in runs["null"])
        print(f"| (b) writing, {f} frames, median of {self.o.reps} | fps, exec to exit | of drawing only "
              f"| fps, frames {w}–{f} | of drawing only |")
        print("|---|---|---|---|---|")
        for key, label in (("null", "drawing only"), ("png", "PNG sequence"), ("mp4", "MP4 (H.264)")):
            a = med(r[0] for r in runs[key])
            b = med(r[1] for r in runs[key])
            print(f"| {label} | {a:.2f} | {a / null:.3f} | {b:.2f} | {b / null_steady:.3f} |")
        print()

    def jobs(self):
        f = self.o.jobs_frames
        counts = self.o.jobs
        modes = (("null", [self.o.null_flag]), ("png", ["--frames", os.path.join(self.work, "jobs")]))
        runs = {(m, n): [] for m, _ in modes for n in counts}
        for rep in range(self.o.reps_jobs):
            for n in counts:
                for mode, extra in modes:
                    shutil.rmtree(os.path.join(self.work, "jobs"), ignore_errors=True)
                    runs[(mode, n)].append(self.timed(self.render(f, "--jobs", str(n), *extra), f, 0,
                                                      f"jobs {rep + 1} --jobs {n} {mode}")[0])
                    if mode == "png":
                        got = len(os.listdir(os.path.join(self.work, "jobs")))
                        if got != f:
                            die(f"--jobs {n} wrote {got} PNGs, not {f}")
        shutil.rmtree(os.path.join(self.work, "jobs"), ignore_errors=True)
        med = statistics.median
        print(f"| (c) --jobs N, {f} frames, median of {self.o.reps_jobs} | drawing only, fps | speed-up "
              "| per job (goal ≥ 0.8) | PNG sequence, fps | speed-up | per job |")
        print("|---|---|---|---|---|---|---|")
        one = {m: med(runs[(m, counts[0])]) * 1.0 / counts[0] for m, _ in modes}
        for n in counts:
            cells = []
            for mode, _ in modes:
                fps = med(runs[(mode, n)])
                cells += [f"{fps:.2f}", f"{fps / one[mode]:.2f}", f"{fps / one[mode] / n:.3f}"]
            print(f"| {n} | " + " | ".join(cells) + " |")
        print()

    def instructions(self, argv, label):
        """Instructions of a whole run under callgrind, every thread."""
        log = os.path.join(self.work, "callgrind.log")
        out = os.path.join(self.work, "callgrind.out")
        proc = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", f"--log-file={log}",
                               *argv], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if proc.returncode != 0:
            die(f"{label}: valgrind {' '.join(argv)} ended with status {proc.returncode}")
        with open(log) as f:
            found = re.search(r"Collected : (\d+)", f.read())
        if not found:
            die(f"{label}: callgrind reported no instruction count")
        return int(found.group(1))

    def instr(self):
        """Instructions per frame, from the difference of two runs of each
        program (start-up and exit cancel out); repeatable, unlike times on a
        shared machine. The rasteriser runs on the drawing thread, so its
        work is counted too."""
        if not self.env.get("LP_NUM_THREADS") == "0":
            die("the instr section counts the rasteriser on the drawing thread: leave out --raster-threads")
        short, long_ = self.o.instr_frames
        per = {}
        for name, argv in (("render", lambda n: self.render(n, "--jobs", "1", self.o.null_flag)),
                           ("baseline", self.baseline)):
            a = self.instructions(argv(short), f"instr {name} {short}")
            b = self.instructions(argv(long_), f"instr {name} {long_}")
            per[name] = (b - a) / (long_ - short)
            print(f"instr {name}: {a} for {short} frames, {b} for {long_}: {per[name] / 1e6:.3f} M per frame",
                  file=sys.stderr)
        print(f"| (a) callgrind, frames {short + 1}–{long_} | rings-render {self.o.null_flag} | EGL baseline "
              "| baseline / rings-render |")
        print("|---|---|---|---|")
        print(f"| instructions per frame | {per['render'] / 1e6:.2f} M | {per['baseline'] / 1e6:.2f} M "
              f"| {per['baseline'] / per['render']:.4f} |")
        print()

    def window(self):
        f, w = self.o.frames, self.o.warmup
        runs = {"glut": [], "render": []}
        for rep in range(self.o.reps):
            runs["glut"].append(self.glut_run(f, w, f"window {rep + 1} GLUT on {os.environ.get('DISPLAY')}"))
            runs["render"].append(self.timed(self.render(f, "--jobs", "1", self.o.null_flag), f, w,
                                             f"window {rep + 1} offscreen")[1])
        med = statistics.median
        ratios = [a / b for a, b in zip(runs["render"], runs["glut"])]
        print(f"| (d) frames {w}–{f}, median of {self.o.reps} | fps | ms per frame |")
        print("|---|---|---|")
        print(f"| rings, GLUT window on Xvfb | {med(runs['glut']):.2f} | {1000 / med(runs['glut']):.2f} |")
        print(f"| rings-render {self.o.null_flag} (EGL, read back) | {med(runs['render']):.2f} "
              f"| {1000 / med(runs['render']):.2f} |")
        print(f"| offscreen / window, run by run | {' '.join('%.3f' % x for x in ratios)} "
              f"| median {med(ratios):.3f} |")
        print()

    def glut_run(self, frames, warmup, label):
        mark = os.path.join(self.work, "stopwatch")
        if os.path.exists(mark):
            os.remove(mark)
        env = dict(self.env, LD_PRELOAD=self.o.stopwatch, FRAME_STOPWATCH_OUT=mark,
                   FRAME_STOPWATCH_MARKS=f"{warmup},{frames}")
        proc = subprocess.Popen([self.o.glut], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 600
            sw = None
            while sw is None and time.monotonic() < deadline and proc.poll() is None:
                time.sleep(0.1)
                sw = read_stopwatch(mark)
            if sw is None:
                die(f"{label}: the window did not show {frames} frames (status {proc.poll()})")
        finally:
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        fps = sw["frames"] / (sw["wall_ns"] / 1e9)
        print(f"{label}: {fps:.2f} fps steady", file=sys.stderr)
        return fps


def counts(text):
    try:
        values = [int(v) for v in text.split(",")]
    except ValueError:
        raise argparse.ArgumentTypeError(f"wants whole numbers separated by commas, not '{text}'")
    if not values or min(values) < 1:
        raise argparse.ArgumentTypeError(f"wants whole numbers of at least 1, not '{text}'")
    return values


def positive(text):
    try:
        v = int(text)
    except ValueError:
        raise argparse.ArgumentTypeError(f"wants a whole number, not '{text}'")
    if v < 1:
        raise argparse.ArgumentTypeError(f"wants at least 1, not {v}")
    return v


def pair(text):
    values = counts(text)
    if len(values) != 2 or values[0] >= values[1]:
        raise argparse.ArgumentTypeError(f"wants two counts SHORT,LONG with SHORT below LONG, not '{text}'")
    return tuple(values)


SECTIONS = ("draw", "instr", "write", "jobs", "window")


def sections(text):
    names = text.split(",")
    bad = [n for n in names if n not in SECTIONS]
    if bad:
        raise argparse.ArgumentTypeError(f"unknown section '{bad[0]}' (known: {', '.join(SECTIONS)})")
    return names


def main():
    ap = Parser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--render", required=True)
    ap.add_argument("--baseline", required=True)
    ap.add_argument("--glut", required=True)
    ap.add_argument("--stopwatch", required=True)
    ap.add_argument("--null-flag", default="--null", help="rings-render's drawing-only option")
    ap.add_argument("--reps", type=positive, default=5)
    ap.add_argument("--reps-jobs", type=positive, default=3)
    ap.add_argument("--frames", type=positive, default=1200)
    ap.add_argument("--warmup", type=positive, default=100)
    ap.add_argument("--jobs-frames", type=positive, default=1800)
    ap.add_argument("--instr-frames", type=pair, default=(10, 40), help="SHORT,LONG frame counts under callgrind")
    ap.add_argument("--jobs", type=counts, default=sorted({1, 2, 4, 8, os.cpu_count() or 1}))
    ap.add_argument("--sections", type=sections, default=list(SECTIONS))
    ap.add_argument("--glibc-tunables", default="",
                    help="GLIBC_TUNABLES for every run, e.g. glibc.malloc.trim_threshold=268435456")
    ap.add_argument("--raster-threads", action="store_true",
                    help="let Mesa's software rasteriser use its own threads (noisier; jobs then share cores)")
    opts = ap.parse_args()
    if opts.warmup >= opts.frames:
        ap.error(f"--warmup ({opts.warmup}) must be below --frames ({opts.frames})")
    for path in (opts.render, opts.baseline, opts.glut, opts.stopwatch):
        if not os.path.exists(path):
            ap.error(f"{path} does not exist (build it first)")
    if "window" in opts.sections and not os.environ.get("DISPLAY"):
        ap.error("the window section needs DISPLAY")

    with tempfile.TemporaryDirectory(prefix="rings-offscreen-") as work:
        bench = Bench(opts, work)
        for name in opts.sections:
            getattr(bench, name)()
    return 0


if __name__ == "__main__":
    sys.exit(main())
