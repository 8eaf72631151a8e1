#!/usr/bin/env python3
"""scripts/render-split over real ssh: an sshd of its own on 127.0.0.1 (a
free high port, a host key, a config and a client key made for this run in a
temporary folder), the hosts this machine (1/:) and the loopback host. The
joined clip is checked against single-machine renders of the same frames, a
piece that fails on the ssh host must be named with that host and its range
and leave no joined file, and bad arguments get one line and status 2.

  render_split_test.py --script scripts/render-split --render BIN

Stops its sshd itself, whatever happens. Needs sshd, ssh, ssh-keygen, GNU
parallel, rsync, ffmpeg and ffprobe."""

import argparse
import math
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

FPS, SECONDS, SIZE = "10", "2", "160x120"  # 20 frames in two pieces: 0:10 and 10:10


def check(cond, what):
    if not cond:
        raise SystemExit("FAILED: " + what)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_sshd(tmp):
    """A foreground sshd that lets this user in with a key made for it."""
    host_key = os.path.join(tmp, "host_key")
    client_key = os.path.join(tmp, "client_key")
    for key in (host_key, client_key):
        subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", key], check=True)
    shutil.copy(client_key + ".pub", os.path.join(tmp, "authorized_keys"))
    port = free_port()
    config = os.path.join(tmp, "sshd_config")
    with open(config, "w") as f:
        f.write(f"""Port {port}
ListenAddress 127.0.0.1
HostKey {host_key}
PidFile {tmp}/sshd.pid
AuthorizedKeysFile {tmp}/authorized_keys
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
AllowUsers {os.environ.get("USER") or subprocess.run(["id", "-un"], capture_output=True, text=True).stdout.strip()}
LogLevel INFO
""")
    # Privilege separation needs its empty folder, which only a started
    # ssh service makes.
    if os.geteuid() == 0:
        os.makedirs("/run/sshd", mode=0o755, exist_ok=True)
    log = os.path.join(tmp, "sshd.log")
    sshd = subprocess.Popen(["/usr/sbin/sshd", "-D", "-f", config, "-E", log])
    ssh = (f"ssh -p {port} -i {client_key} -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null "
           "-o BatchMode=yes -o LogLevel=ERROR")
    deadline = time.time() + 10
    while True:
        up = subprocess.run(ssh.split() + ["127.0.0.1", "true"], capture_output=True, text=True)
        if up.returncode == 0:
            return sshd, ssh, log
        if sshd.poll() is not None or time.time() > deadline:
            with open(log) as f:
                raise SystemExit("FAILED: sshd did not let us in: " + up.stderr.strip() + " / " + f.read()[-500:])
        time.sleep(0.1)


def probe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                          "stream=nb_read_frames,width,height:format=duration", "-of", "default=nw=1", path],
                         capture_output=True, text=True)
    check(out.returncode == 0, "ffprobe reads %s: %s" % (path, out.stderr.strip()))
    return dict(line.partition("=")[::2] for line in out.stdout.splitlines())


def luma_psnr(a, b):
    out = subprocess.run(["ffmpeg", "-v", "info", "-nostats", "-i", a, "-i", b, "-lavfi",
                          "[0:v]format=gray[x];[1:v]format=gray[y];[x][y]psnr", "-f", "null", "-"],
                         capture_output=True, text=True)
    for line in out.stderr.splitlines():
        if "PSNR" in line and "average:" in line:
            value = line.split("average:")[1].split()[0]
            return math.inf if value == "inf" else float(value)
    raise SystemExit("FAILED: no PSNR from ffmpeg: " + out.stderr[-400:])


def frame_of(video, n, png):
    subprocess.run(["ffmpeg", "-v", "error", "-i", video, "-vf", f"select=eq(n\\,{n})", "-frames:v", "1", "-y", png],
                   check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--script", required=True)
    ap.add_argument("--render", required=True)
    opts = ap.parse_args()
    render = os.path.abspath(opts.render)
    opts.script = os.path.abspath(opts.script)
    tmp = tempfile.mkdtemp(prefix="rings-split-")
    sshd = None
    try:
        sshd, ssh, log = start_sshd(tmp)
        env = dict(os.environ, RINGS_SSH=ssh)
        hosts = "1/:,1/127.0.0.1"
        clip = ["--fps", FPS, "--seconds", SECONDS, "--size", SIZE, "--jobs", "1"]

        def split(sketch, video, *more):
            return subprocess.run([opts.script, hosts, sketch, "--video", video] + clip + list(more), cwd=tmp,
                                  env=env, capture_output=True, text=True, timeout=120)

        # The whole clip from two pieces, one of them over ssh.
        out = os.path.join(tmp, "out")
        os.mkdir(out)
        video = os.path.join(out, "joined.mp4")
        r = split(render, video)
        check(r.returncode == 0, "render-split succeeds: " + r.stderr)
        check(r.stdout == video + "\n", "it prints the joined file's path: %r" % r.stdout)
        check(r.stderr == "", "and nothing on stderr: %r" % r.stderr)
        check(sorted(os.listdir(out)) == ["joined.mp4"], "only the clip is left: %r" % os.listdir(out))
        with open(log) as f:
            logins = f.read().count("Accepted publickey")
        check(logins >= 2, "the ssh host rendered a piece (%d logins counted, one was the readiness check)" % logins)
        info = probe(video)
        check(info.get("nb_read_frames") == "20", "20 frames joined: %r" % info)
        check(abs(float(info["duration"]) - 2.0) < 0.01, "2 s long: %r" % info)
        check((info.get("width"), info.get("height")) == ("160", "120"), "at --size: %r" % info)

        # The frames on both sides of the piece border, and the ends, are
        # the stills of their moments (as close as H.264 keeps them) and not
        # of their neighbours'.
        stills = os.path.join(tmp, "stills")
        at = ["0", "0.8", "0.9", "1", "1.1", "1.9"]
        r = subprocess.run([render, "--at"] + at + ["--out", stills, "--size", SIZE], capture_output=True, text=True)
        check(r.returncode == 0, "the stills render: " + r.stderr)
        for n, t, neighbour in [(0, "0", "0.8"), (9, "0.9", "1"), (10, "1", "0.9"), (11, "1.1", "1"),
                                (19, "1.9", "1.1")]:
            png = os.path.join(tmp, f"f{n}.png")
            frame_of(video, n, png)
            same = luma_psnr(png, os.path.join(stills, f"rings-{t}s.png"))
            other = luma_psnr(png, os.path.join(stills, f"rings-{neighbour}s.png"))
            check(same > 30 and same > other + 3,
                  f"frame {n} is the {t} s still: {same:.1f} dB, against {other:.1f} dB for {neighbour} s")

        # A piece that fails over ssh (the program refuses to run there) is
        # named with its host and range, and nothing is joined.
        failing = os.path.join(tmp, "fails-over-ssh")
        with open(failing, "w") as f:
            f.write(f'#!/bin/sh\n[ -n "$SSH_CONNECTION" ] && {{ echo "no GPU here" >&2; exit 3; }}\nexec {render} "$@"\n')
        os.chmod(failing, 0o755)
        bad_video = os.path.join(out, "never.mp4")
        r = split(failing, bad_video)
        check(r.returncode == 1, "a failed piece fails the split: %d %s" % (r.returncode, r.stderr))
        named = [line for line in r.stderr.splitlines() if line.startswith("render-split: piece")]
        check(len(named) == 1 and "on host 127.0.0.1" in named[0] and
              ("piece 0:10 " in named[0] or "piece 10:10 " in named[0]) and "status 3" in named[0],
              "one line names the ssh host and the piece's range: %r" % r.stderr)
        check("no GPU here" in r.stderr, "the piece's own message is passed on: %r" % r.stderr)
        check(sorted(os.listdir(out)) == ["joined.mp4"], "no joined file, no pieces: %r" % os.listdir(out))

        # Bad arguments: one line, status 2, nothing written.
        for args, why in [([], "give the hosts"),
                          ([hosts, os.path.join(tmp, "nothing")] + ["--video", video] + clip, "is not a program"),
                          ([hosts, render, "--fps", "10", "--seconds", "2"], "--video FILE.mp4 is needed"),
                          ([hosts, render, "--video", os.path.join(out, "x.gif"), "--fps", "10", "--seconds", "2"],
                           "must name an .mp4"),
                          ([hosts, render, "--video", bad_video, "--fps", "0", "--seconds", "2"], "--fps must be"),
                          ([hosts, render, "--video", bad_video, "--fps", "10", "--seconds", "x"], "--seconds must"),
                          ([hosts, render, "--video", bad_video, "--fps", "10", "--seconds", "2", "--pieces", "0"],
                           "--pieces must"),
                          ([hosts, render, "--video", bad_video, "--fps", "1", "--seconds", "2", "--pieces", "3"],
                           "3 pieces of 2 frames"),
                          ([hosts, render, "--video", bad_video] + clip + ["--range", "0:5"], "--range is chosen"),
                          ([hosts, render, "--video", "/nonexistent/a.mp4", "--fps", "1", "--seconds", "2"],
                           "no folder")]:
            r = subprocess.run([opts.script] + args, cwd=tmp, env=env, capture_output=True, text=True, timeout=60)
            check(r.returncode == 2 and r.stderr.count("\n") == 1 and why in r.stderr,
                  "%r: status 2 and one line with %r, got %d %r" % (args[2:], why, r.returncode, r.stderr))
        check(sorted(os.listdir(out)) == ["joined.mp4"], "bad arguments write nothing: %r" % os.listdir(out))
    finally:
        if sshd is not None:
            sshd.terminate()
            try:
                sshd.wait(10)
            except subprocess.TimeoutExpired:
                sshd.kill()
                sshd.wait()
        shutil.rmtree(tmp, ignore_errors=True)
    print("ok: split over ssh joined, borders match the stills, a failed piece named, bad arguments refused")
    return 0


if __name__ == "__main__":
    sys.exit(main())
