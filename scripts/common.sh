# Shared by the scripts: Debian packages, build, virtual display. Sourced, not
# run; installs packages only through ensure_packages.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
# The shared window driver (python3 -m sketch_window) and its importers.
export PYTHONPATH="$ROOT/tests/pylib${PYTHONPATH:+:$PYTHONPATH}"

BUILD_PACKAGES=(cmake make g++ pkg-config libglm-dev freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev
  libpoco-dev libfreeimage-dev libgtest-dev libbenchmark-dev libegl-dev libegl-mesa0 dwarves
  libfreetype-dev libcairo2-dev libpng-dev libpulse-dev libsndfile1-dev libfftw3-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good)
# (Movies decode through FFmpeg's libraries; cameras run through GStreamer,
# whose base plugins convert and scale the frames and hold the test pattern,
# and whose good plugins read V4L2 cameras. Sound: the sound server's client
# library, libsndfile, FFTW.)
DISPLAY_PACKAGES=(xvfb xauth x11-utils xdotool imagemagick faketime libgl1-mesa-dri python3 ffmpeg librsvg2-bin poppler-utils)
# Offscreen rendering: Mesa's software driver for EGL, ffmpeg for videos, GNU
# parallel, ssh and rsync for renders split across machines; rsvg-convert and
# pdftoppm to check vector files against the pixels.
RENDER_PACKAGES=(libgl1-mesa-dri ffmpeg parallel rsync openssh-client librsvg2-bin poppler-utils)
# The p5.js comparison (scripts/bench --p5): Chromium to run the pages,
# xdotool to put the pointer in the rings window, ImageMagick for the
# picture; node's npm (Debian's npm package where nodejs lacks it) installs p5.js.
P5_BENCH_PACKAGES=(chromium xdotool imagemagick nodejs)
# The browser build's tests and benchmark: Debian's chromium, driven over
# DevTools on a pipe (no chromium-driver), and emscripten to build the pages.
WEB_TEST_PACKAGES=(chromium emscripten)
# The split render's test runs a real sshd on the loopback address.
# The sound tests run a PulseAudio server of their own with a null sink, and
# record its monitor with parec.
# The browser build's libraries (scripts/web-deps): Debian's emscripten, node
# to run what it makes, dpkg-dev for apt-get source; python3 serves pages
# (scripts/web).
WEB_PACKAGES=(emscripten nodejs dpkg-dev python3)
TEST_PACKAGES=(openssh-server openssh-client parallel rsync pulseaudio pulseaudio-utils)

# Installs the Debian packages that are missing, as root or through sudo.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  # A fresh machine may have no package lists yet.
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# find_system_library SUBDIR NAME: prints the path of a system library that
# is preloaded by path (dri swrast_dri.so, faketime libfaketime.so.1), or
# nothing; the same search as sketch_window.find_system_library.
find_system_library() {
  local found
  found=$(ls /usr/lib/*/"$1"/"$2" 2>/dev/null | sort | head -1 || true)
  [ -n "$found" ] || found=$(ls /usr/lib/"$1"/"$2" 2>/dev/null | head -1 || true)
  printf '%s' "$found"
}

# configure_and_build [target...]: configures the build folder and builds the
# given targets (everything when none is named).
configure_and_build() {
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_ARGS:-} >/dev/null
  local targets=()
  local t
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$BUILD_DIR" -j"$(nproc)" "${targets[@]}"
}

# Starts a virtual X display when none is set; exports DISPLAY. -noreset:
# an Xvfb that resets whenever its last client leaves refuses about one
# connection in a hundred meanwhile, so tests that each open and close the
# display would fail now and then. A number is taken only when the server
# started here holds its lock (another script may start one on the same
# number at the same moment) and answers a real connection, not merely when
# its socket file appears.
XVFB_PID=""
ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n i
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    for i in $(seq 1 100); do
      kill -0 "$XVFB_PID" 2>/dev/null || break
      if [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock")" = "$XVFB_PID" ] &&
        DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$n"
        trap stop_display EXIT
        return 0
      fi
      sleep 0.1
    done
    stop_display
  done
  echo "could not start a virtual X display" >&2
  return 1
}

stop_display() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
}
