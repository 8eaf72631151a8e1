"""The plasma-trail example rendered by its own render command: a still shows
the plasma (many colours, no black) with the trail's bright dots over it, the
same on the GLSL renderer; the same picture at twice the size comes out the
same in one pass and in tiles; an SVG of it holds the frame as one image,
the still's pixels, and says so once on stderr."""

import argparse
import os
import subprocess
import sys
import tempfile


def raw(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def check(ok, what):
    if not ok:
        raise SystemExit("FAILED: " + what)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--render", required=True)
    args = parser.parse_args()
    env = dict(os.environ)
    env.pop("DISPLAY", None)  # offscreen needs none
    with tempfile.TemporaryDirectory() as work:
        def render(*extra):
            r = subprocess.run([args.render, "--at", "6", *extra], cwd=work, env=env, capture_output=True, text=True)
            check(r.returncode == 0, "%r exited %d: %s" % (extra, r.returncode, r.stderr))
            return r
        render("--out", "one")
        still = raw(os.path.join(work, "one", "plasmaTrail-6s.png"))
        check(len(still) == 1024 * 768 * 3, "a 1024x768 still")
        colours = {still[i:i + 3] for i in range(0, len(still), 3 * 97)}
        black = sum(1 for i in range(0, len(still), 3) if still[i:i + 3] == b"\0\0\0")
        bright = sum(1 for i in range(0, len(still), 3) if min(still[i:i + 3]) >= 230)
        check(len(colours) > 1000, "the plasma's many colours: %d" % len(colours))
        check(black == 0, "no black pixel: %d" % black)
        check(bright > 200, "the trail's bright dots: %d pixels" % bright)

        # The programmable renderer draws the same still, byte for byte.
        render("--renderer", "glsl", "--out", "glsl")
        programmable = raw(os.path.join(work, "glsl", "plasmaTrail-6s.png"))
        differ = sum(1 for i in range(0, len(still), 3) if programmable[i:i + 3] != still[i:i + 3])
        check(len(programmable) == len(still) and differ == 0, "the GLSL renderer's still: %d pixels differ" % differ)

        render("--scale", "2", "--out", "whole")
        render("--scale", "2", "--tile", "700", "--out", "tiles")
        a = raw(os.path.join(work, "whole", "plasmaTrail-6s.png"))
        b = raw(os.path.join(work, "tiles", "plasmaTrail-6s.png"))
        check(len(a) == len(b) == 2048 * 1536 * 3, "two 2048x1536 pictures")
        differ = sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
        largest = max(abs(x - y) for x, y in zip(a, b))
        # Shapes under a shader go through GL's transform in tiles: a pixel
        # at an edge may round the other way, by one level.
        check(differ < 500 and largest <= 1, "tiles as one pass: %d pixels differ, by up to %d" % (differ, largest))

        r = render("--format", "svg", "--out", "svg")
        lines = r.stderr.splitlines()
        check(lines.count("vector file: a shader's output goes in as an image of the 1024x768 frame") == 1,
              "the shader's line once: %r" % lines)
        # Added over the plasma: only the frame's pixels can show it.
        check(lines.count("vector file: an offscreen buffer blended in goes in as an image of the 1024x768 frame")
              == 1, "the buffer's line once: %r" % lines)
        with open(os.path.join(work, "svg", "plasmaTrail-6s.svg")) as f:
            svg = f.read()
        check(svg.count("<image") == 1, "the frame as one image: %d" % svg.count("<image"))
        picture = os.path.join(work, "svg.png")
        subprocess.run(["convert", os.path.join(work, "svg", "plasmaTrail-6s.svg"), picture], check=True)
        drawn = raw(picture)
        differ = sum(1 for i in range(0, len(still), 3) if drawn[i:i + 3] != still[i:i + 3])
        check(differ == 0, "the SVG shows the still: %d pixels differ" % differ)
    print("plasma trail: ok")


if __name__ == "__main__":
    sys.exit(main())
