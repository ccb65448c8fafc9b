#!/usr/bin/env python3
"""Finds and checks winning throw scripts for stages.

    # the table of every proof the manifest names: (stage, mode, wind) -> pass/FAIL
    python3 tools/solver/solve.py --verify --stages 1-30 --binary build-content/canopysling

    # one script for one stage, mode and wind (prove.py makes all of a stage's proofs)
    python3 tools/solver/solve.py --stages 7 [--mode wind --wind -25,70] [--dry] [--need 0]

The search (search.py) plays in the game's trial mode, monkey by monkey, throws aimed on the
computed arc; a script is kept only with its margin (each throw's pull slipped by 0.03 on each
axis clears at least 3 times of 4, each tap's wait slipped by 0.03 s clears both times), unless
--need 0 asks only whether the stage can be cleared at all (the map tool's question).
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402
from prove import normal_path, parse_stages, strong_path, wind_path  # noqa: E402
from scripts import SKILL_TUTORIALS  # noqa: E402
from search import Problem, Search, won  # noqa: E402
from stage import Stage  # noqa: E402
from trials import Trials  # noqa: E402
from verify import verify  # noqa: E402

ROOT = manifest.ROOT
MODES = ("normal", "hard", "wind", "strong")
WORKERS = max(2, (os.cpu_count() or 2) - 1)


def log(*a):
    print(*a, file=sys.stderr, flush=True)


def trial_processes(workers):
    """Trial processes and workers in each for `workers` games at once."""
    procs = max(1, min(4, workers // 2))
    return procs, -(-workers // procs)


def path_for(n, mode, wind):
    if mode == "wind":
        return wind_path(n, wind)
    return strong_path(n) if mode == "strong" else normal_path(n)


def solve_one(trials, n, stage_file, mode, wind, minutes, beam, need):
    stage = Stage(n, stage_file)
    p = Problem(trials, stage, "normal" if mode == "hard" else mode, wind, minutes, log)
    t0 = time.time()
    root = p.play([[]])[0]
    queue = [m["type"] for m in root["monkeys"]["list"]]
    found = Search(p, beam, margins=need > 0).solve(queue, root)
    if not found:
        print(f"map{n:04d}: no robust solution ({p.plays} runs)", flush=True)
        return None
    throws, figures, result = found
    plain = None
    if n in SKILL_TUTORIALS and p.teach:
        plain = won(p.play([[(dx, dy, None) for dx, dy, _ in throws]], final=True)[0])
    print(f"map{n:04d}: solved with {len(throws)}/{len(queue)} monkeys, slips cleared "
          f"{[f[0] for f in figures]} of 4 per throw, {p.plays} runs, {time.time() - t0:.0f} s  "
          f"{[[round(x, 3) if x is not None else None for x in t] for t in throws]}"
          + ("" if plain is None else f"  without the taps: {'still clears' if plain else 'fails'}"), flush=True)
    return p.steps(throws, True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--stages", default="1-30")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build-content", "canopysling"))
    ap.add_argument("--stage-file", help="play this file as the (single) stage given by --stages")
    ap.add_argument("--verify", action="store_true", help="replay the proofs the manifest names")
    ap.add_argument("--mode", default="normal", choices=MODES)
    ap.add_argument("--wind", help="ANGLE,POWER for --mode wind (negative angle: downward)")
    ap.add_argument("--beam", type=int, default=3)
    ap.add_argument("--minutes", type=float, default=4, help="search time per stage")
    ap.add_argument("--dry", action="store_true", help="do not write the script")
    ap.add_argument("--need", type=int, default=3, choices=(0, 3),
                    help="3: keep the margin (the default); 0: any exact win")
    ap.add_argument("--workers", type=int, default=WORKERS, help="games played at once")
    a = ap.parse_args()
    stages = parse_stages(a.stages)
    procs, each = trial_processes(a.workers)
    with Trials(a.binary, procs, each) as trials:
        if a.verify:
            rows = verify(trials, stages, lambda line: print(line, flush=True))
            sys.exit(1 if any(r[3] for r in rows) else 0)
        wind = [float(x) for x in a.wind.split(",")] if a.wind else None
        if a.mode == "wind" and not wind:
            ap.error("--mode wind needs --wind ANGLE,POWER (prove.py makes every corner)")
        failed = []
        for n in stages:
            steps = solve_one(trials, n, a.stage_file, a.mode, wind, a.minutes, a.beam, a.need)
            if steps is None:
                failed.append(n)
            elif not a.dry:
                manifest.write_script(path_for(n, a.mode, wind), steps)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
