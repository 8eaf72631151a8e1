#!/usr/bin/env python3
"""The mouse wheel through real X input: the probe sketch in its GLUT window
on the display, the pointer moved into it and the wheel turned up, down, left
and right (X buttons 4 to 7) with XTEST. Each notch is a press and release of
GLUT's button 3 to 6 as before, and its press is followed by mouseScrolled
and the core event with the notch's direction at the pointer; a left click
scrolls nothing. Escape ends it with status 0.

  wheel_input.py --probe WHEEL_PROBE"""

import argparse
import subprocess
import sys
import time

import sketch_window

AT = (200, 150)
# X button, GLUT button, scrollX, scrollY.
NOTCHES = [(4, 3, 0, 1), (5, 4, 0, -1), (6, 5, -1, 0), (7, 6, 1, 0)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--probe", required=True)
    opts = ap.parse_args()

    before = sketch_window.top_windows()
    proc = subprocess.Popen([opts.probe], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        win = sketch_window.find_new_window(before, proc, 15)
        if win is None:
            sys.exit("the probe's window did not appear")
        time.sleep(1.0)  # past the first frame: earlier mouse input is dropped
        subprocess.run(["xdotool", "mousemove", "--window", win, str(AT[0]), str(AT[1])], check=True)
        time.sleep(0.3)
        for xbutton, _, _, _ in NOTCHES:
            subprocess.run(["xdotool", "click", str(xbutton)], check=True)
            time.sleep(0.2)
        subprocess.run(["xdotool", "click", "1"], check=True)
        time.sleep(0.5)
        sketch_window.press_escape(win)
        status = sketch_window.wait_for_exit(proc)
        out, err = proc.communicate()
    finally:
        sketch_window.stop(proc)

    x, y = AT
    want = ["first frame"]
    for _, button, sx, sy in NOTCHES:
        want += [f"pressed {x} {y} {button}", f"scrolled {x} {y} {sx} {sy}", f"event {x} {y} {sx} {sy}",
                 f"released {x} {y} {button}"]
    want += [f"pressed {x} {y} 0", f"released {x} {y} 0"]
    got = out.splitlines()
    problems = []
    if got != want:
        problems.append("the probe reported:\n  " + "\n  ".join(got) + "\nexpected:\n  " + "\n  ".join(want))
    if status != 0:
        problems.append(f"exit status {status}, expected 0")
    if err.strip():
        problems.append("standard error: " + err.strip())
    if problems:
        sys.exit("\n".join(problems))
    print(f"wheel: four notches and a click at {AT}, each reported as expected")


if __name__ == "__main__":
    main()
