#!/usr/bin/env python3
"""Replays every stored winning script headless and in a window (under Xvfb) and checks that
both runs end alike: state, pop-up, score, targets, stars and frame count. Every proof
tests/solutions/manifest.json names is played: Normal and Hard with the Normal script, Strong,
and Wind at each corner of the stage's wind.

    python3 tools/replays/window_check.py --binary build/canopysling
    python3 tools/replays/window_check.py --binary build/canopysling --stages 1,30 --modes wind --workers 4

Each windowed run gets its own Xvfb display (xvfb-run -a). Exit status 1 when any stage
differs or a run fails.
"""
import argparse
import concurrent.futures as cf
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOLUTIONS = os.path.join(ROOT, "tests", "solutions")
MODES = ("normal", "hard", "wind", "strong")
FIELDS = ("state", "popup", "score", "targets", "stars", "frames")


def parse_stages(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        elif part:
            out.append(int(part))
    return out


def stored(mode):
    """(stage, wind, script) of every proof of the mode the manifest names."""
    with open(os.path.join(SOLUTIONS, "manifest.json")) as f:
        stages = json.load(f)["stages"]
    out = []
    for key, e in stages.items():
        s = e["scripts"]
        if mode in ("normal", "hard"):
            out.append((int(key), None, s["normal"]))
        elif mode == "strong":
            out.append((int(key), None, s["strong"]))
        else:
            out += [(int(key), w["wind"], w["script"]) for w in s["wind"]]
    return sorted(out, key=lambda r: (r[0], r[1] or []))


def run(binary, mode, stage, wind, script, windowed):
    data = tempfile.mkdtemp(prefix="canopy-replay-%s-%d-" % (mode, stage))
    cmd = [binary, "--stage", str(stage), "--mode", mode, "--script", os.path.join(ROOT, script), "--until",
           "result", "--report", "--data-dir", data, "--seed", "1"]
    if wind:
        cmd += ["--wind", "%g,%g" % tuple(wind)]
    if windowed:
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + cmd
    else:
        cmd.insert(1, "--headless")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    try:
        p = subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=900)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    if p.returncode != 0:
        return None, p.stderr.strip()[-300:]
    report = json.loads(p.stdout)
    return {k: report.get(k) for k in FIELDS}, ""


def check(binary, mode, stage, wind, script):
    headless, err1 = run(binary, mode, stage, wind, script, False)
    window, err2 = run(binary, mode, stage, wind, script, True)
    name = mode + ("" if not wind else " %g,%g" % tuple(wind))
    if headless is None or window is None:
        return name, stage, False, "run failed: " + (err1 or err2)
    if headless != window:
        return name, stage, False, "headless %s\n        window   %s" % (headless, window)
    return name, stage, True, "%s %s, score %d, %d frames" % (window["state"], window["targets"],
                                                             window["score"], window["frames"])


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "canopysling"))
    ap.add_argument("--stages", help="for example 1-30 or 2,13 (default: every stored script)")
    ap.add_argument("--modes", default=",".join(MODES), help="a comma-separated list of " + ", ".join(MODES))
    ap.add_argument("--workers", type=int, default=max(1, min(4, (os.cpu_count() or 2) // 2)))
    a = ap.parse_args()
    modes = [m for m in a.modes.split(",") if m]
    for m in modes:
        if m not in MODES:
            ap.error("unknown mode %r (modes: %s)" % (m, ", ".join(MODES)))
    wanted = set(parse_stages(a.stages)) if a.stages else None
    runs = [(m, s, w, p) for m in modes for s, w, p in stored(m) if wanted is None or s in wanted]
    failed = 0
    with cf.ThreadPoolExecutor(a.workers) as pool:
        for mode, stage, ok, text in pool.map(lambda r: check(a.binary, *r), runs):
            print("%-13s stage %2d %s  %s" % (mode, stage, "same" if ok else "DIFFERS", text), flush=True)
            failed += not ok
    print("%d of %d replays end alike headless and in a window" % (len(runs) - failed, len(runs)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
