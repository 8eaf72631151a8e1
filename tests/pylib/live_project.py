#!/usr/bin/env python3
"""A sketch project copied into a temporary folder and built against the
runtime installed there from a build tree, then its NAME-live run on the
current X display: files edited as an editor saves them, standard error read
line by line as it comes, the window's pixels read. Shared by the live tests
and the live latency benchmark; touches only its own temporary folder, the
processes it starts and the X display."""

import os
import queue
import re
import shutil
import subprocess
import tempfile
import threading
import time

import sketch_window


class LiveProject:
    def __init__(self, build_dir, sources, cmake_lists=None, build_type="RelWithDebInfo", generator=None):
        """sources: folder whose files are copied into the project; cmake_lists:
        the project's CMakeLists.txt text (else the folder's own); generator:
        CMake's -G (else its default)."""
        self.work = tempfile.mkdtemp(prefix="rings-live-test-")
        self.prefix = os.path.join(self.work, "prefix")
        self.src = os.path.join(self.work, "src")
        self.build = os.path.join(self.work, "build")
        subprocess.run(["cmake", "--install", build_dir, "--prefix", self.prefix],
                       check=True, capture_output=True)
        shutil.copytree(sources, self.src)
        if cmake_lists is not None:
            with open(os.path.join(self.src, "CMakeLists.txt"), "w") as f:
                f.write(cmake_lists)
        subprocess.run(["cmake", "-S", self.src, "-B", self.build, f"-DCMAKE_PREFIX_PATH={self.prefix}",
                        f"-DCMAKE_BUILD_TYPE={build_type}"] + (["-G", generator] if generator else []),
                       check=True, capture_output=True)

    def build_target(self, target):
        r = subprocess.run(["cmake", "--build", self.build, "-j8", "--target", target],
                           capture_output=True, text=True)
        if r.returncode != 0:
            raise SystemExit(f"building {target} failed:\n{r.stdout}\n{r.stderr}")
        return os.path.join(self.build, target)

    def path(self, name):
        return os.path.join(self.src, name)

    def edit(self, name, old, new):
        """Replaces the one occurrence of old, writing the file in place (as
        most editors save); returns the time of the save."""
        p = self.path(name)
        with open(p) as f:
            text = f.read()
        if text.count(old) != 1:
            raise SystemExit(f"{name}: expected one '{old}', found {text.count(old)}")
        t = time.time()
        with open(p, "w") as f:
            f.write(text.replace(old, new))
        return t

    def remove(self):
        shutil.rmtree(self.work, ignore_errors=True)


class LiveRun:
    """NAME-live running, its standard error collected line by line."""

    def __init__(self, binary, env=None, cwd=None):
        """cwd: the working folder (a sketch's data paths are from there)."""
        self.lines = queue.Queue()
        self.seen = []
        self.before = sketch_window.top_windows()
        self.proc = subprocess.Popen([binary], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                     text=True, env=env, cwd=cwd)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.win = None

    def _read(self):
        for line in self.proc.stderr:
            self.lines.put((time.time(), line.rstrip("\n")))
        self.lines.put((time.time(), None))

    def wait_for(self, pattern, timeout=30, required=True):
        """The first line from now on that matches pattern (a regex), as a
        match; None after timeout when not required."""
        deadline = time.time() + timeout
        rx = re.compile(pattern)
        while True:
            left = deadline - time.time()
            if left <= 0:
                if not required:
                    return None
                raise SystemExit(f"no line matching '{pattern}' within {timeout} s; stderr so far:\n" +
                                 "\n".join(self.seen[-30:]))
            try:
                _, line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            if line is None:
                raise SystemExit(f"the program ended (status {self.proc.wait()}) before '{pattern}'; stderr:\n" +
                                 "\n".join(self.seen[-30:]))
            self.seen.append(line)
            m = rx.search(line)
            if m:
                return m

    def window(self):
        if self.win is None:
            self.win = sketch_window.find_new_window(self.before, self.proc, 20)
            if self.win is None:
                raise SystemExit("no 1024x768 window appeared")
        return self.win

    def screenshot(self, path):
        return sketch_window.screenshot(self.window(), path)

    def key(self, name):
        subprocess.run(["xdotool", "key", "--window", self.window(), name], capture_output=True)

    def press_f5(self):
        """F5, pressed again if the program does not say it saw it (a key sent
        while the X server is very busy can be lost)."""
        for _ in range(3):
            self.key("F5")
            if self.wait_for(r"F5: rebuilding", timeout=20, required=False):
                return
        raise SystemExit("F5 was pressed three times and never seen")

    def escape(self):
        sketch_window.press_escape(self.window())
        return sketch_window.wait_for_exit(self.proc)

    def stop(self):
        sketch_window.stop(self.proc)
