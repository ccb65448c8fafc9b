#!/usr/bin/env python3
"""Tries one lock template on its own: builds it from a few seeds, measures each (the key's
share p, the plain share q, its bits) and can take a picture of each in a real window.

    python3 tools/stages/trylock.py dive_cage --level 0.3 --seeds 0-5 [--key nasalis] [--tree -7]
                                    [--shot build-stages/try] [--size 960x720]

What a template does to its difficulty as its level rises, and whether its plain throw is kept
out, is seen here before the generator uses it.
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check  # noqa: E402
import measure  # noqa: E402
from stagelib import Stage, FLOOR_Y  # noqa: E402
from templates import TEMPLATES  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def build(template, seed, level, key, tree_x):
    build_, keys, width = TEMPLATES[template]
    key = key or (keys[0] if keys else "baby")
    s = Stage(0, (tree_x, FLOOR_Y))
    x0 = tree_x + 2.3
    build_(s, random.Random(seed), x0, min(9.2, x0 + width), level, key)
    s.monkey(key)
    return s


def shoot(binary, path, out, size):
    with tempfile.TemporaryDirectory(prefix="canopy-try-") as work:
        w, h = size.split("x")
        subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {w}x{h}x24", binary, "--stage", "2", "--stage-file",
                        path, "--screenshot", out, "--after", "1", "--data-dir", work, "--size", size, "--mode",
                        "normal"], capture_output=True, timeout=120)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("template", choices=sorted(TEMPLATES))
    ap.add_argument("--level", type=float, default=0.3)
    ap.add_argument("--seeds", default="0-3")
    ap.add_argument("--key", default=None)
    ap.add_argument("--tree", type=float, default=-7.0)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build-content", "canopysling"))
    ap.add_argument("--workers", type=int, default=4)
    ap.add_argument("--shot", default=None, help="a folder for a picture of each")
    ap.add_argument("--size", default="960x720")
    ap.add_argument("--no-measure", dest="measure", action="store_false")
    a = ap.parse_args()
    binary = os.path.abspath(a.binary)
    with open(check.TUNING) as f:
        tuning = json.load(f)
    runner = measure.Runner(binary, a.workers) if a.measure else None
    try:
        for seed in check.parse_stages(a.seeds):
            s = build(a.template, seed, a.level, a.key, a.tree)
            records = s.records()
            problems = check.overlaps(records, tuning) + check.outside(records, tuning)
            line = f"{a.template} seed {seed} level {a.level:g}:"
            if problems:
                line += f" {problems[0]}"
            if runner:
                res, bits = measure.measure(runner, s)
                line += "".join(f" p {p:.3f} q {'-' if q is None else f'{q:.3f}'}" for _, p, q, _ in res)
                line += f" bits {bits}"
            print(line, flush=True)
            if a.shot:
                os.makedirs(a.shot, exist_ok=True)
                path = measure.write_temp(s)
                try:
                    shoot(binary, path, os.path.join(a.shot, f"{a.template}-{seed}.png"), a.size)
                finally:
                    os.unlink(path)
    finally:
        if runner:
            runner.trials.close()


if __name__ == "__main__":
    main()
