#!/usr/bin/env python3
"""Headless Chromium driven over the DevTools protocol on a pipe
(--remote-debugging-pipe), and a static file server on 127.0.0.1 for the
pages it loads. Shared by the browser tests and the p5.js benchmark; touches
only the Chromium it starts (with a fresh profile folder) and the server.

  with Browser(chromium_path(), MODES["angle-mesa"]) as b:
      b.open(url, viewport=(1024, 768))
      b.wait_for("globalThis.ringsPaused === true", 30, "the pause frame")
      png = b.canvas_png()
      problems = b.page_errors()"""

import base64
import fcntl
import functools
import http.server
import json
import os
import select
import shutil
import subprocess
import tempfile
import threading
import time

# Chromium's GL modes: ANGLE over Mesa's EGL (llvmpipe, the rasteriser the
# desktop runtime draws with), and SwiftShader (Chromium's own software GL).
MODES = {
    "angle-mesa": ["--use-gl=angle", "--use-angle=gl-egl", "--ignore-gpu-blocklist"],
    "swiftshader": ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
}
# No frame-rate limit and no GPU vsync: for timing pages.
UNCAPPED = ["--disable-gpu-vsync", "--disable-frame-rate-limit"]
# Nothing in the background: no updates, no sync, no network but the page's.
QUIET = ["--no-first-run", "--no-default-browser-check", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-extensions", "--mute-audio"]

# DevTools key descriptions by DOM key name: (code, Windows virtual key code).
SPECIAL_KEYS = {
    "ArrowLeft": ("ArrowLeft", 37), "ArrowUp": ("ArrowUp", 38), "ArrowRight": ("ArrowRight", 39),
    "ArrowDown": ("ArrowDown", 40), "Enter": ("Enter", 13), "Escape": ("Escape", 27), "Backspace": ("Backspace", 8),
    "Tab": ("Tab", 9), "Delete": ("Delete", 46), "Home": ("Home", 36), "End": ("End", 35),
    "PageUp": ("PageUp", 33), "PageDown": ("PageDown", 34), "F1": ("F1", 112), "F12": ("F12", 123),
}
MOUSE_BUTTONS = {0: "left", 1: "middle", 2: "right"}


def chromium_path():
    """Debian's chromium, or None."""
    return shutil.which("chromium") or shutil.which("chromium-browser")


class CdpError(RuntimeError):
    """A failed call, a timeout or a Chromium that went away."""


class Browser:
    """One headless Chromium, spoken to over --remote-debugging-pipe: JSON
    messages ended by a NUL byte, requests on its fd 3, replies and events
    on its fd 4. Events (console messages, exceptions, log entries) are kept
    as they arrive; open() attaches to the one page and enables them."""

    def __init__(self, chromium, mode_flags, uncapped=False, window=(800, 800)):
        self.profile = tempfile.mkdtemp(prefix="rings-chromium-")
        to_r, self.to_w = os.pipe()
        self.from_r, from_w = os.pipe()
        # Above the numbers they take in the child, so dup2 clobbers nothing.
        hi_r = fcntl.fcntl(to_r, fcntl.F_DUPFD, 10)
        hi_w = fcntl.fcntl(from_w, fcntl.F_DUPFD, 10)
        os.close(to_r)
        os.close(from_w)

        def child_fds():
            os.dup2(hi_r, 3)
            os.dup2(hi_w, 4)

        # As root (CI, the benchmark machine) Chromium starts only without its sandbox.
        sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
        cmd = [chromium, "--headless", *sandbox, "--remote-debugging-pipe", *QUIET,
               f"--user-data-dir={self.profile}", f"--window-size={window[0]},{window[1]}",
               *(UNCAPPED if uncapped else []), *mode_flags, "about:blank"]
        # Its log goes to a file: a pipe nobody reads could stall it.
        self.log = os.path.join(self.profile, "chromium.log")
        with open(self.log, "wb") as log:
            self.proc = subprocess.Popen(cmd, pass_fds=(3, 4), preexec_fn=child_fds, stdin=subprocess.DEVNULL,
                                         stdout=log, stderr=log)
        os.close(hi_r)
        os.close(hi_w)
        self.buf = b""
        self.next_id = 0
        self.session = None
        self.watching = False
        self.events = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _read(self, timeout, what):
        """Reads what Chromium has written within timeout seconds."""
        if not select.select([self.from_r], [], [], max(timeout, 0))[0]:
            raise CdpError(f"{what}: no reply in time")
        chunk = os.read(self.from_r, 1 << 16)
        if not chunk:
            raise CdpError(f"{what}: Chromium closed the pipe ({self.stderr_tail()})")
        self.buf += chunk

    def _messages(self):
        while b"\0" in self.buf:
            raw, self.buf = self.buf.split(b"\0", 1)
            yield json.loads(raw)

    def call(self, method, params=None, session=True, timeout=60):
        self.next_id += 1
        msg = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            msg["sessionId"] = self.session
        os.write(self.to_w, json.dumps(msg).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            for reply in self._messages():
                if "method" in reply:
                    self.events.append(reply)
                elif reply.get("id") == self.next_id:
                    if "error" in reply:
                        raise CdpError(f"{method}: {reply['error']}")
                    return reply.get("result", {})
            self._read(deadline - time.monotonic(), f"{method} (waited {timeout} s)")

    def open(self, url, viewport=(640, 480), timeout=60, watch=True):
        """Attaches to the page and loads url. With watch, console messages,
        exceptions and log entries are recorded from the start and open
        returns once the page has loaded; without, it returns at once and
        Chromium reports nothing meanwhile (for timing pages as they run
        unobserved)."""
        if self.session is None:
            pages = [t for t in self.call("Target.getTargets")["targetInfos"] if t["type"] == "page"]
            target = pages[0]["targetId"] if pages else \
                self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
            self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        if watch != self.watching:
            for domain in ("Runtime", "Log", "Page"):
                self.call(f"{domain}.{'enable' if watch else 'disable'}")
            self.watching = watch
        # The whole canvas in view (a headless window's size is not its
        # viewport's): a canvas partly out of view is partly not drawn.
        self.call("Emulation.setDeviceMetricsOverride", {"width": viewport[0], "height": viewport[1],
                                                         "deviceScaleFactor": 1, "mobile": False})
        self.events.clear()
        self.call("Page.navigate", {"url": url})
        if not self.watching:
            return
        # Until the new document has loaded, a script may still run in the
        # one before it (and find what it is waiting for there).
        deadline = time.monotonic() + timeout
        while not any(e["method"] == "Page.loadEventFired" for e in self.events):
            left = deadline - time.monotonic()
            if left <= 0:
                raise CdpError(f"{url}: not loaded in {timeout} s")
            self.pump(min(left, 0.1))

    def evaluate(self, expression, timeout=60):
        r = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                           "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in r:
            d = r["exceptionDetails"]
            detail = d.get("exception", {}).get("description") or d.get("text")
            raise CdpError(f"{expression}: {detail}")
        return r["result"].get("value")

    def wait_for(self, expression, timeout, what):
        """Polls a JS expression until it is truthy; returns its value.
        Fails naming what was awaited, with the page's errors so far."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                errors = "; ".join(self.page_errors()) or "no console error"
                raise CdpError(f"{what}: not seen in {timeout} s ({errors})")
            time.sleep(0.02)

    # Console and errors.

    def console(self):
        """(level, text) of each console call so far, in order."""
        out = []
        for e in self.events:
            if e["method"] == "Runtime.consoleAPICalled":
                p = e["params"]
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))
                out.append((p["type"], text))
        return out

    def page_errors(self):
        """Console errors, uncaught exceptions and error log entries (failed
        loads among them), one line each."""
        out = []
        for e in self.events:
            p = e["params"]
            if e["method"] == "Runtime.consoleAPICalled" and p["type"] in ("error", "assert"):
                out.append("console.error: " + " ".join(str(a.get("value", a.get("description", "")))
                                                        for a in p.get("args", [])))
            elif e["method"] == "Runtime.exceptionThrown":
                d = p["exceptionDetails"]
                out.append("exception: " + (d.get("exception", {}).get("description") or d.get("text", "")))
            elif e["method"] == "Log.entryAdded" and p["entry"]["level"] == "error":
                entry = p["entry"]
                out.append(f"log ({entry.get('source')}): {entry.get('text')} {entry.get('url', '')}".strip())
        return out

    def pump(self, wait=0.0):
        """Takes in the events Chromium has sent meanwhile, waiting up to
        wait seconds for the first (none when a call left some unread)."""
        while True:
            # A call returns at its reply: what came after it waits in buf.
            for m in self._messages():
                if "method" in m:
                    self.events.append(m)
                    wait = 0
            if not select.select([self.from_r], [], [], wait)[0]:
                return
            wait = 0
            self._read(0, "events")

    def wait_console(self, predicate, timeout, what):
        """Takes in events until predicate(self.console()) holds; fails
        naming what was awaited and showing the console."""
        deadline = time.monotonic() + timeout
        while not predicate(self.console()):
            left = deadline - time.monotonic()
            if left <= 0:
                raise CdpError(f"{what}: not seen in {timeout} s (console: {self.console()[-20:]})")
            self.pump(min(left, 0.1))

    # Input: page coordinates, in CSS pixels from the viewport's corner.

    def move_mouse(self, x, y):
        self.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})

    def click(self, x, y, button=0):
        name = MOUSE_BUTTONS[button]
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": name, "clickCount": 1,
                                                   "buttons": (1 << [0, 2, 1][button]) if kind == "mousePressed" else 0})

    def wheel(self, x, y, dx, dy):
        self.call("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": x, "y": y, "deltaX": dx, "deltaY": dy})

    def press_key(self, key):
        """A key down and up: a single character, or a DOM key name of
        SPECIAL_KEYS."""
        if len(key) == 1:
            code = f"Key{key.upper()}" if key.isalpha() else ""
            vk = ord(key.upper()) if key.isalnum() else 0
            down = {"type": "keyDown", "key": key, "code": code, "text": key, "unmodifiedText": key,
                    "windowsVirtualKeyCode": vk}
        else:
            code, vk = SPECIAL_KEYS[key]
            down = {"type": "rawKeyDown", "key": key, "code": code, "windowsVirtualKeyCode": vk}
        self.call("Input.dispatchKeyEvent", down)
        self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": down["code"],
                                             "windowsVirtualKeyCode": down["windowsVirtualKeyCode"]})

    def element_origin(self, selector="#canvas"):
        """The page coordinates of an element's top left corner."""
        r = self.evaluate(f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
                          f".getBoundingClientRect(); return [r.left, r.top]; }})()")
        return r[0], r[1]

    # Pictures.

    def canvas_png(self, selector="#canvas"):
        """The canvas's pixels as PNG bytes (its drawing buffer, at its size)."""
        url = self.evaluate(f"document.querySelector({json.dumps(selector)}).toDataURL('image/png')")
        return base64.b64decode(url.split(",", 1)[1])

    def screenshot(self, x, y, width, height):
        shot = self.call("Page.captureScreenshot", {"format": "png", "clip": {
            "x": x, "y": y, "width": width, "height": height, "scale": 1}})
        return base64.b64decode(shot["data"])

    def stderr_tail(self):
        with open(self.log, errors="replace") as f:
            return f.read().strip()[-300:]

    def close(self):
        if self.proc is None:
            return
        try:
            self.call("Browser.close", session=False, timeout=10)
        except (CdpError, OSError):
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.proc = None
        os.close(self.to_w)
        os.close(self.from_r)
        shutil.rmtree(self.profile, ignore_errors=True)


class Files(http.server.SimpleHTTPRequestHandler):
    """A folder's files, with the types a browser needs for an emscripten
    page (a .wasm served as anything but application/wasm cannot be streamed)."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".html": "text/html"}

    def send_head(self):
        # Chromium asks for a favicon on its own: a missing one is no fault
        # of the page's, so it gets an empty answer rather than a 404 entry.
        if self.path == "/favicon.ico" and not os.path.exists(self.translate_path(self.path)):
            self.send_response(204)
            self.end_headers()
            return None
        return super().send_head()

    def log_message(self, *args):
        pass


def serve(directory, handler=Files):
    """Serves directory on 127.0.0.1 on a free port, from a thread; returns
    the server (its base URL: f"http://127.0.0.1:{server.server_port}").
    Stop it with server.shutdown()."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server
