#!/usr/bin/env python3
"""Every way the program can end, checked from outside:

  exit_paths.py --probe LIFECYCLE_PROBE --close CLOSE_WINDOW --rings RINGS

- Escape: the exit sequence runs once, status 0.
- The window closed as a window manager closes it (WM_DELETE_WINDOW): the
  exit sequence runs once, status 0.
- No X display: one line on standard error, a non-zero status, no crash."""

import argparse
import os
import subprocess
import sys
import tempfile
import time

from sketch_window import find_new_window, press_escape, stop, top_windows

EXPECTED_ESCAPE = "setup\nfirst frame\nescape\nexit\nexit event\ndestroyed\n"
EXPECTED_CLOSE = "setup\nfirst frame\nexit\nexit event\ndestroyed\n"


def run_probe(probe, end):
    before = top_windows()
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        proc = subprocess.Popen([probe], stdout=out, stderr=err)
        try:
            win = find_new_window(before, proc, 15)
            if win is None:
                return None, "", "no window appeared"
            time.sleep(1.0)
            end(win)
            status = proc.wait(15)
        except subprocess.TimeoutExpired:
            return None, "", "the program did not end"
        finally:
            stop(proc)
        out.seek(0)
        err.seek(0)
        return status, out.read().decode(), err.read().decode()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--probe", required=True)
    ap.add_argument("--close", required=True)
    ap.add_argument("--rings", required=True)
    opts = ap.parse_args()
    problems = []

    def close(win):
        subprocess.run([opts.close, win], check=True)

    for name, end, expected in (("Escape", press_escape, EXPECTED_ESCAPE), ("window closed", close, EXPECTED_CLOSE)):
        status, out, err = run_probe(opts.probe, end)
        print(f"{name}: status {status}, output {out!r}, errors {err!r}")
        if status != 0:
            problems.append(f"{name}: status {status}")
        if out != expected:
            problems.append(f"{name}: lifecycle {out!r}, expected {expected!r}")
        if err:
            problems.append(f"{name}: printed on standard error {err!r}")

    for display in (":9999", None):
        env = dict(os.environ)
        env.pop("DISPLAY")
        if display:
            env["DISPLAY"] = display
        with tempfile.TemporaryDirectory() as cwd:
            r = subprocess.run([opts.rings], env=env, cwd=cwd, capture_output=True, text=True, timeout=30)
            cores = [f for f in os.listdir(cwd) if f.startswith("core")]
        print(f"display {display!r}: status {r.returncode}, stderr {r.stderr!r}, stdout {r.stdout!r}")
        if r.returncode <= 0:
            problems.append(f"display {display!r}: status {r.returncode} (a signal if negative)")
        if len(r.stderr.strip().splitlines()) != 1 or r.stdout:
            problems.append(f"display {display!r}: expected one line on standard error and nothing else")
        if cores:
            problems.append(f"display {display!r}: core file {cores}")

    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
