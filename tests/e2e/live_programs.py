#!/usr/bin/env python3
"""The -live programs of this tree (the rings sketch, the examples): each
opens its window and draws, its module holds none of the runtime (its runtime
symbols are undefined there and resolve against the host), a bad argument
gets one line and status 2, F5 rebuilds and
runs setup on a new object, removing the old code's event listeners
(followMouse has one), the old build is unloaded once the new one has proved
itself, the window then takes a click, and Escape ends it with status 0.

  live_programs.py --live BINARY --module MODULE [--listeners N] ..."""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

import live_project
import sketch_window

# Runtime state and code that must live in the host only.
RUNTIME_SYMBOLS = ["ofEvents", "nFrameCount", "ofAppPtr", "_Z8ofCirclefff", "_Z10ofSetColoriii",
                   "_Z13ofSetupOpenGLP15ofAppBaseWindowiii"]


def check_module(module):
    out = subprocess.run(["nm", "-D", "--defined-only", module], capture_output=True, text=True, check=True).stdout
    defined = {line.split()[-1] for line in out.splitlines() if line.strip()}
    return [f"{os.path.basename(module)} defines the runtime's {s}" for s in RUNTIME_SYMBOLS if s in defined]


def check_arguments(live):
    """It takes no arguments: one line on standard error and status 2."""
    r = subprocess.run([live, "--bogus"], capture_output=True, text=True, timeout=30)
    lines = r.stderr.splitlines()
    if r.returncode != 2 or len(lines) != 1 or "--bogus" not in r.stderr or r.stdout:
        return [f"'--bogus' gave status {r.returncode}, stderr {r.stderr!r}, stdout {r.stdout!r}"]
    return []


def check_program(live, module, listeners):
    problems = check_module(module) + check_arguments(live)
    run = live_project.LiveRun(live)
    try:
        run.wait_for(r"running build \d+; watching its sources")
        run.window()
        time.sleep(0.5)
        run.press_f5()
        m = run.wait_for(r"build (\d+) running; new sketch object, setup runs again: "
                         r"a rebuild with setup was asked for(.*)")
        build = int(m.group(1))
        removed = f" ({listeners} listener(s) of the old code removed)" if listeners else ""
        if m.group(2) != removed:
            problems.append(f"after F5: '{m.group(2)}', expected '{removed}'")
        # Once the new build has proved itself the one before is unloaded: no
        # older build is mapped, and a click must not reach the old listener.
        run.wait_for(rf"build {build} has proved itself; build \d+ unloaded")
        with open(f"/proc/{run.proc.pid}/maps") as f:
            mapped = {int(n) for n in re.findall(r"/code-(\d+)\.so", f.read())}
        if not mapped or min(mapped) < build:
            problems.append(f"builds {sorted(mapped)} mapped after build {build} proved itself")
        raw = run.screenshot(os.path.join(tempfile.gettempdir(), f"live-{os.getpid()}.png"))
        if len(set(raw[i:i + 3] for i in range(0, len(raw), 3))) < 2:
            problems.append("the window shows one colour only")
        win = run.window()
        subprocess.run(["xdotool", "mousemove", "--window", win, "300", "300", "click", "1"], capture_output=True)
        time.sleep(0.3)
        status = run.escape()
        if status != 0:
            problems.append(f"exit status {status} on Escape; stderr: {run.seen[-5:]}")
    finally:
        run.stop()
    return [f"{os.path.basename(live)}: {p}" for p in problems]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--live", action="append", required=True)
    ap.add_argument("--module", action="append", required=True)
    ap.add_argument("--listeners", action="append", type=int, required=True)
    opts = ap.parse_args()
    problems = []
    for live, module, listeners in zip(opts.live, opts.module, opts.listeners):
        problems += check_program(live, module, listeners)
    for p in problems:
        print("FAIL:", p)
    if problems:
        return 1
    print(f"ok: {len(opts.live)} live programs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
