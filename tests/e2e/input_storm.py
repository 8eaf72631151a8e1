#!/usr/bin/env python3
"""Sends the real program's window a storm of random input for a while: plain
and special keys (never Escape), presses and releases of buttons 1 to 3,
motion with and without a button held, and resizes down to 1x1 and beyond the
screen. Then presses Escape and checks: exit status 0, nothing printed, every
kind of input sent reached the program's GLUT callbacks (counted there by the
preloaded input counter) and most of it did, resident memory within 1 MiB
across the half of the storm without resizes, and (with --heap-probe) live
heap bytes within 1 MiB across the half with them.

  input_storm.py --binary B --input-counter libinput_counter.so [--seconds 20] [--seed N]"""

import argparse
import collections
import os
import random
import subprocess
import sys
import tempfile
import time

from sketch_window import HEIGHT, WIDTH, find_new_window, press_escape, stop, top_windows, wait_for_exit

PLAIN_KEYS = list("abcdefghijklmnopqrstuvwxyz0123456789") + [
    "space", "Return", "Tab", "BackSpace", "Delete", "comma", "period", "slash", "minus", "equal"]
SPECIAL_KEYS = [f"F{n}" for n in range(1, 13)] + [
    "Left", "Right", "Up", "Down", "Page_Up", "Page_Down", "Home", "End", "Insert"]
SIZES = [(1, 1), (4000, 4000), (1600, 1200), (2, 300), (300, 2)]


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def probe_counts(proc, probe, timeout=30):
    """The heap probe's counts, written by the program on SIGUSR1. The old
    file is removed first, so that a program slow to answer (a loaded
    machine) is waited for rather than read stale."""
    out = probe + ".out"
    if os.path.exists(out):
        os.remove(out)
    os.kill(proc.pid, 10)  # SIGUSR1: the probe writes its counts
    deadline = time.time() + timeout
    while time.time() < deadline:
        try:
            with open(out) as f:
                fields = dict(kv.split("=") for kv in f.read().split())
            if "live" in fields:
                return {k: int(v) for k, v in fields.items()}
        except (FileNotFoundError, ValueError):
            pass
        time.sleep(0.05)
    raise SystemExit(f"the heap probe did not answer within {timeout} s")


def probe_live(proc, probe):
    """Live heap bytes as the preloaded heap probe counts them, or None."""
    if not probe:
        return None
    return probe_counts(proc, probe)["live"]


def settle(proc, probe, frames=5, timeout=60):
    """Waits until the program has drawn `frames` frames from now. GLUT
    handles every pending event before it draws, so everything sent so far
    has then been handled, and the window has its last size: on a loaded
    machine the program can lag seconds behind the storm, and memory
    measured in the middle of that backlog is memory at some other size."""
    if not probe:
        time.sleep(1.0)
        return
    start = probe_counts(proc, probe)["frames"]
    deadline = time.time() + timeout
    while probe_counts(proc, probe)["frames"] < start + frames:
        if time.time() > deadline:
            raise SystemExit(f"the program drew fewer than {frames} frames in {timeout} s")
        time.sleep(0.1)


def batch(rng, win, held, resize=True):
    """About 200 xdotool commands; returns (lines, the callback calls they
    should cause, by callback)."""
    lines, events = [], collections.Counter()
    for _ in range(200):
        roll = rng.random()
        if roll < 0.30:
            lines.append(f"key {rng.choice(PLAIN_KEYS)}")
            events.update(("keyboard", "keyboard_up"))
        elif roll < 0.45:
            lines.append(f"key {rng.choice(SPECIAL_KEYS)}")
            events.update(("special", "special_up"))
        elif roll < 0.80:
            x, y = rng.randrange(-50, WIDTH + 50), rng.randrange(-50, HEIGHT + 50)
            # "--": a negative coordinate would read as an option.
            lines.append(f"mousemove --window {win} -- {x} {y}")
            events["motion" if held else "passive_motion"] += 1
        elif roll < 0.97:
            button = rng.randrange(1, 4)
            if button in held:
                lines.append(f"mouseup {button}")
                held.discard(button)
                events["mouse_up"] += 1
            else:
                lines.append(f"mousedown {button}")
                held.add(button)
                events["mouse_down"] += 1
        elif resize:
            w, h = rng.choice(SIZES + [(rng.randrange(50, 1300), rng.randrange(50, 1100))])
            lines.append(f"windowsize {win} {w} {h}")
            events["reshape"] += 1
    return lines, events


def run_script(lines):
    with tempfile.NamedTemporaryFile("w", suffix=".xdo", delete=False) as f:
        f.write("\n".join(lines) + "\n")
        path = f.name
    try:
        r = subprocess.run(["xdotool", path], capture_output=True, text=True)
    finally:
        os.remove(path)
    if r.returncode != 0:
        raise SystemExit(f"xdotool failed with status {r.returncode}: {r.stderr.strip()[:300]}")


def read_counts(path):
    """The input counter's counts by callback, or None if it wrote none."""
    try:
        with open(path) as f:
            return collections.Counter({k: int(v) for k, v in (kv.split("=") for kv in f.read().split())})
    except (FileNotFoundError, ValueError):
        return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", required=True)
    ap.add_argument("--seconds", type=float, default=20.0)
    ap.add_argument("--seed", type=int, default=int(time.time()))
    ap.add_argument("--warmup-batches", type=int, default=5)
    ap.add_argument("--no-memory-check", action="store_true",
                    help="report memory but do not judge it (a sanitizer's quarantine grows it by design)")
    ap.add_argument("--heap-probe", help="path of the heap probe library to preload into the program")
    ap.add_argument("--input-counter", required=True,
                    help="path of the input counter library to preload: what the program received")
    ap.add_argument("--no-resize", action="store_true", help="leave resizes out of the storm (to tell causes apart)")
    opts = ap.parse_args()
    rng = random.Random(opts.seed)

    before = top_windows()
    counts_file = tempfile.NamedTemporaryFile(prefix="input-counts-", delete=False).name
    os.remove(counts_file)  # written by the counter at exit
    with tempfile.TemporaryFile() as out:
        env = dict(os.environ, INPUT_COUNTER_OUT=counts_file)
        preload = [opts.input_counter]
        if opts.heap_probe:
            preload.append(opts.heap_probe)
            env["HEAP_PROBE_OUT"] = opts.heap_probe + ".out"
        env["LD_PRELOAD"] = " ".join(preload + [env.get("LD_PRELOAD", "")]).strip()
        proc = subprocess.Popen([opts.binary], stdout=out, stderr=out, env=env)
        try:
            win = find_new_window(before, proc, 15)
            if win is None:
                raise SystemExit("no window appeared")
            held = set()
            # Warm-up: every kind of event and every size once, then back.
            warm = [f"windowsize {win} {w} {h}" for w, h in SIZES] + [f"windowsize {win} {WIDTH} {HEIGHT}"]
            expected = collections.Counter(reshape=len(SIZES) + 1)
            for _ in range(opts.warmup_batches):
                lines, k = batch(rng, win, held)
                warm += lines
                expected += k
            expected["mouse_up"] += len(held)
            run_script(warm + [f"mouseup {b}" for b in sorted(held)])
            held.clear()
            run_script([f"windowsize {win} {WIDTH} {HEIGHT}"])
            settle(proc, opts.heap_probe)

            def storm(seconds, resize):
                n, deadline = collections.Counter(), time.time() + seconds
                while time.time() < deadline and proc.poll() is None:
                    lines, k = batch(rng, win, held, resize)
                    run_script(lines)
                    n += k
                n.update(mouse_up=len(held), reshape=1)
                run_script([f"mouseup {b}" for b in sorted(held)] + [f"windowsize {win} {WIDTH} {HEIGHT}"])
                held.clear()
                settle(proc, opts.heap_probe)
                if proc.poll() is not None:
                    raise SystemExit(f"the program ended during the storm with status {proc.returncode}")
                return n

            # Keys and the mouse alone: resident memory must stay put.
            rss_before = rss_kib(proc.pid)
            sent = expected + storm(opts.seconds / 2, False)
            rss_after = rss_kib(proc.pid)
            # With resizes as well: Mesa reallocates its buffers at every size, and
            # what the C library keeps of them afterwards varies from run to run,
            # so here the live heap is what must stay put.
            # What Mesa holds at a given size depends on the sizes before it, so
            # the reference is the most seen over a few rounds of resizes.
            live_before = None
            if opts.heap_probe:
                live_before = probe_live(proc, opts.heap_probe)
                for _ in range(3):
                    sent += storm(1.0, True)
                    live_before = max(live_before, probe_live(proc, opts.heap_probe))
            sent += storm(opts.seconds / 2, True)
            live_after = probe_live(proc, opts.heap_probe)

            press_escape(win)
            status = wait_for_exit(proc)
        finally:
            stop(proc)
        out.seek(0)
        printed = out.read()

    received = read_counts(counts_file)
    if received is not None:
        os.remove(counts_file)
    print(f"seed {opts.seed}: {sum(sent.values())} input events sent in {opts.seconds:.0f} s, "
          f"{sum(received.values()) if received else 'none'} received, exit status {status}; "
          f"without resizes resident memory {rss_before} -> {rss_after} KiB", end="")
    print(f"; with resizes live heap {live_before} -> {live_after} B" if opts.heap_probe else "")
    for kind in sorted(sent):
        print(f"  {kind}: {sent[kind]} sent, {received[kind] if received else 0} received")
    problems = []
    if status != 0:
        problems.append(f"exit status {status}")
    if printed:
        problems.append(f"printed {printed[:300]!r}")
    # Keys reach the window under the pointer and motion only inside the
    # window, which the storm moves out of and shrinks, so not everything sent
    # arrives; but every kind must, and most of it.
    if received is None:
        problems.append("the input counter reported nothing: the program did not end through exit()")
    else:
        for kind in sorted(sent):
            if sent[kind] > 0 and received[kind] == 0:
                problems.append(f"none of the {sent[kind]} {kind} events sent reached the program")
        if sum(received.values()) < max(2000, sum(sent.values()) // 2):
            problems.append(f"only {sum(received.values())} of {sum(sent.values())} input events reached the program")
    if not opts.no_memory_check and rss_after - rss_before >= 1024:
        problems.append(f"resident memory grew by {rss_after - rss_before} KiB")
    if opts.heap_probe and live_after - live_before >= 1024 * 1024:
        problems.append(f"live heap grew by {live_after - live_before} B")
    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
