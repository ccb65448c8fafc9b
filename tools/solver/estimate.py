#!/usr/bin/env python3
"""How hard a stage is for a first throw: the share of a fixed grid of first throws that clear
it alone, with and without a tap of the first monkey's skill.

    python3 tools/solver/estimate.py --stage 31 [--stage-file F] [--mode normal]
    -> {"stage": 31, "plain": [cleared, tried], "tapped": [cleared, tried]}

From Python (the stage generator keeps one Trials open for many candidates):

    from trials import Trials
    from estimate import first_throw_share
    with Trials(binary, processes=1, workers=6) as t:
        plain, tapped = first_throw_share(t, 31, stage_file="/tmp/cand.json")

The grid: launch angles -30..60 degrees every 3, pulls 0.7..1.8 every 0.1 (372 throws); tapped,
the same angles every 6 and pulls 0.8..1.8 every 0.2 at taps 0.15, 0.3, 0.45, 0.6, 0.8, 1.0 and
1.3 s after the release (672 throws). A throw clears when every target is collected once it has
come to rest (and the last targets were counted). Same grid, same seed: the figures compare.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scripts import pull, script  # noqa: E402
from trials import Trials  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TAPS = (0.15, 0.3, 0.45, 0.6, 0.8, 1.0, 1.3)


def plain_grid():
    return [pull(a, 0.7 + 0.1 * i) for a in range(-30, 63, 3) for i in range(12)]


def tapped_grid():
    return [pull(a, 0.8 + 0.2 * i, tap) for tap in TAPS for a in range(-30, 63, 6) for i in range(6)]


def cleared(report):
    t = (report or {}).get("targets")
    return bool(t) and t["total"] > 0 and t["collected"] == t["total"]


def share(trials, stage, throws, stage_file=None, mode="normal", seed=1, wind=None):
    results = trials.play(stage, [script(stage, mode, [t], final=False) for t in throws], mode=mode, seed=seed,
                          wind=wind, stage_file=stage_file, fields=["targets"])
    return [sum(cleared(r.get("report")) for r in results), len(throws)]


def first_throw_share(trials, stage, stage_file=None, mode="normal", seed=1, wind=None):
    """([cleared, tried] without a tap, [cleared, tried] with one) for the first throw."""
    return (share(trials, stage, plain_grid(), stage_file, mode, seed, wind),
            share(trials, stage, tapped_grid(), stage_file, mode, seed, wind))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--stage", type=int, required=True)
    ap.add_argument("--stage-file")
    ap.add_argument("--mode", default="normal", choices=("normal", "hard", "wind", "strong"))
    ap.add_argument("--binary", default=os.path.join(ROOT, "build-content", "canopysling"))
    ap.add_argument("--workers", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    a = ap.parse_args()
    with Trials(a.binary, 1, a.workers) as t:
        plain, tapped = first_throw_share(t, a.stage, a.stage_file, a.mode)
    print(json.dumps({"stage": a.stage, "plain": plain, "tapped": tapped}))


if __name__ == "__main__":
    main()
