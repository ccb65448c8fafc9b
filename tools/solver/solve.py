#!/usr/bin/env python3
"""Finds and checks winning throw scripts for the shipped stages.

Plays the game in its trial mode (many attempts in one process, several at once) and searches throws
monkey by monkey: a coarse grid over launch angle and pull length, for a monkey with a skill
also over the moment of the tap that fires it, a finer grid around the best cells, then a
small beam of partial plays ranked by targets collected and score. A candidate only counts
when small slips of the finger (+-0.02 on each pull axis) give the same outcome, so a stored
script survives small changes to the game. On a tutorial stage the new species must use its
skill in the winning script.

    python3 tools/solver/solve.py --stages 1-30 --binary build-content/canopysling
    python3 tools/solver/solve.py --verify --binary build-content/canopysling
"""
import argparse
import json
import math
import os
import sys
import time

from trials import Trials

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "assets", "Resources", "Data")
SOLUTIONS = os.path.join(ROOT, "tests", "solutions")
MODES = ("normal", "hard", "wind", "strong")
TUTORIAL_STAGES = {1, 3, 6, 9, 12, 15, 18, 20}
REVIEW_STAGES = {5}
SKILL_TUTORIALS = TUTORIAL_STAGES - {1}
TAP_AT = [0, 3]  # a world point clear of the band and the interface
TAPS = (0.15, 0.3, 0.45, 0.6, 0.8, 1.0, 1.3)
MAX_PULL = 1.8
JITTER = 0.02
TARGET_ACQUISITION = 2  # item number
STOCK = 2  # target acquisitions a fresh profile holds
REST_TIMEOUT = 12
WORKERS = max(2, (os.cpu_count() or 2) - 1)
REPORT_FIELDS = ["popup", "state", "targets", "score", "stars", "monkeys", "bodies"]


def log(*a):
    print(*a, file=sys.stderr, flush=True)


class Game:
    """Runs the binary on one stage and returns its report."""

    def __init__(self, trials, stage, stage_file=None, mode="normal", items=0, targets=0):
        self.trials = trials
        self.stage = stage
        self.stage_file = stage_file
        self.mode = mode
        self.items = items
        self.targets = targets
        self.runs = 0

    def tutorial(self):
        """Tutorials open only in Normal mode."""
        return self.mode == "normal" and self.stage in TUTORIAL_STAGES

    def script(self, throws, final=True):
        """throws: (dx, dy, tap) with tap the seconds of game time after the release at which
        the skill is fired, or None."""
        steps = []
        if self.tutorial():
            steps += [{"until": "seconds:0.6"}, {"key": "back", "if": "popup:TUTORIAL"}]
        for _ in range(self.items):
            # Target acquisition from the fresh profile's stock: the marker sweeps every target,
            # hops to the chosen one and holds the launcher a second after collecting it.
            steps += [{"item": TARGET_ACQUISITION}, {"wait": round(max(4.0, 0.45 * self.targets + 2.0), 2)}]
        for dx, dy, tap in throws:
            steps.append({"throw": [round(dx, 4), round(dy, 4)]})
            if tap is not None:
                steps += [{"wait": round(tap, 3)}, {"tap": TAP_AT}]
            steps.append({"until": "rest", "timeout": REST_TIMEOUT})
        if not final:
            # A target is counted a second after it was taken: let the last ones in.
            steps.append({"wait": 1.2})
        if final and self.stage in REVIEW_STAGES:
            # A fresh profile is asked for a review after the first clear here; "later" leads to the result.
            steps += [{"until": "popup:REVIEW", "timeout": 10}, {"button": ["ReviewPopUp", 1], "if": "popup:REVIEW"}]
        return steps

    def play(self, throws, final=False):
        """final: run to the result pop-up; else stop once the script is through."""
        return self.many([throws], final)[0]

    def many(self, throw_lists, final=False):
        """Plays each list of throws in the trial mode; the reports in order (None for a run
        that gave none)."""
        self.runs += len(throw_lists)
        results = self.trials.play(self.stage, [self.script(t, final) for t in throw_lists], mode=self.mode,
                                   seed=1, stage_file=self.stage_file, until="result" if final else None,
                                   fields=REPORT_FIELDS)
        return [r.get("report") for r in results]


def cleared(r):
    return bool(r) and r["targets"]["collected"] == r["targets"]["total"]


def won(r):
    return bool(r) and r.get("popup") == "RESULT" and cleared(r) and r.get("stars", 0) >= 1


def taught(r, stage, mode="normal"):
    """On a skill's tutorial stage (Normal mode), the new species (first in the queue) used its skill."""
    if stage not in SKILL_TUTORIALS or mode != "normal":
        return True
    lst = r.get("monkeys", {}).get("list", []) if r else []
    return bool(lst) and lst[0].get("skillUsed", False)


def targets_left(r):
    """Where the targets still standing are, roughly: which ones a partial play has taken."""
    if not r:
        return ()
    return tuple(sorted((round(b["x"] * 2) / 2, round(b["y"] * 2) / 2) for b in r.get("bodies", [])
                        if b["tag"] == "TargetObject"))


def value(r):
    if not r:
        return (-1, -1)
    return (r["targets"]["collected"], r["score"])


def pull(angle_deg, length, tap=None):
    """The pull for a launch at angle_deg above the horizontal, to the right."""
    a = math.radians(angle_deg)
    return (-length * math.cos(a), -length * math.sin(a), tap)


def coarse_grid(skill):
    out = []
    for a in range(-30, 63, 3):
        for i in range(12):
            out.append(pull(a, 0.7 + 0.1 * i))
    if skill:
        # The moment of the tap matters as much as the pull: a coarser pull grid for each.
        for tap in TAPS:
            for a in range(-30, 63, 6):
                for i in range(6):
                    out.append(pull(a, 0.8 + 0.2 * i, tap))
    return out


def fine_grid(c):
    out = []
    taps = [c[2]] if c[2] is None else [max(0.05, c[2] + dt) for dt in (-0.08, 0, 0.08)]
    for ddx in (-0.06, -0.03, 0, 0.03, 0.06):
        for ddy in (-0.06, -0.03, 0, 0.03, 0.06):
            for tap in taps:
                p = (c[0] + ddx, c[1] + ddy, tap)
                d = math.hypot(p[0], p[1])
                if 0.6 <= d <= MAX_PULL and p != c:
                    out.append(p)
    return out


def jitters(c):
    return [(c[0] + sx * JITTER, c[1] + sy * JITTER, c[2]) for sx in (-1, 1) for sy in (-1, 1)]


class Solver:
    def __init__(self, game, skills, beam=3, need=3):
        self.g = game
        self.skills = skills  # per queue place: whether that monkey has a skill to tap
        self.beam = beam
        self.need = need  # slips of four that must still win, per throw

    def many(self, scripts, final=False):
        return self.g.many(scripts, final)

    def slips(self, throws):
        """Each throw's four slips with the other throws kept: how many of each clear."""
        scripts = [throws[:i] + [j] + throws[i + 1:] for i in range(len(throws)) for j in jitters(throws[i])]
        res = self.many(scripts)
        return [sum(cleared(r) for r in res[4 * i:4 * i + 4]) for i in range(len(throws))]

    def check(self, throws):
        """Whole-script check: it wins, and each throw's slips win `need` times of 4."""
        if min(self.slips(throws)) < self.need:
            return None
        r = self.g.play(throws, final=True)
        if not won(r) or not taught(r, self.g.stage, self.g.mode):
            return None
        fig = []
        for i in range(len(throws)):
            scripts = [throws[:i] + [j] + throws[i + 1:] for j in jitters(throws[i])]
            n = sum(won(r) for r in self.many(scripts, final=True))
            fig.append(n)
            if n < self.need:
                return None
        return fig

    def robust_last(self, prefix, clears):
        """Among last throws that clear after `prefix`, one that also clears after the slips
        of the earlier throws, tried in order of how many of those it survives."""
        if not prefix:
            for c in clears[:40]:
                fig = self.check([c])
                if fig:
                    return [c], fig
            return None
        variants = [prefix[:i] + [j] + prefix[i + 1:] for i in range(len(prefix)) for j in jitters(prefix[i])]
        pool = clears[:30]
        res = self.many([v + [c] for c in pool for v in variants])
        n = len(variants)
        ranked = []
        for k, c in enumerate(pool):
            rs = res[n * k:n * k + n]
            per = [sum(cleared(r) for r in rs[4 * i:4 * i + 4]) for i in range(len(prefix))]
            ranked.append((min(per), sum(per), c))
        ranked.sort(key=lambda t: (t[0], t[1]), reverse=True)
        for m, _, c in ranked[:6]:
            if m < self.need:
                break
            fig = self.check(prefix + [c])
            if fig:
                return prefix + [c], fig
        return None

    def expand(self, prefix, total_monkeys):
        """Candidate next throws after `prefix`, best first, with robust values."""
        place = len(prefix)
        grid = coarse_grid(place < len(self.skills) and self.skills[place])
        res = self.many([prefix + [c] for c in grid])
        scored = sorted(zip(grid, res), key=lambda cr: value(cr[1]), reverse=True)
        # Refine around the best few distinct coarse cells.
        seeds = [c for c, _ in scored[:6]]
        fine = [p for s in seeds for p in fine_grid(s)]
        fres = self.many([prefix + [c] for c in fine])
        allc = sorted(list(zip(grid, res)) + list(zip(fine, fres)), key=lambda cr: value(cr[1]), reverse=True)
        # Robust value: the worst of the cell and its four slips.
        top = allc[:12]
        jres = self.many([prefix + [j] for c, _ in top for j in jitters(c)])
        out = []
        for k, (c, r) in enumerate(top):
            js = jres[4 * k:4 * k + 4]
            vals = sorted([value(r)] + [value(x) for x in js])
            out.append((vals[1], value(r), c, r))  # second worst: one slip of four may differ
        out.sort(key=lambda t: (t[0], t[1]), reverse=True)
        clears = [c for c, r in allc if cleared(r)]
        if place == 0 and self.g.stage in SKILL_TUTORIALS and self.g.tutorial():
            # The tutorial's species opens the stage with its skill.
            out = [o for o in out if o[2][2] is not None]
            clears = [c for c in clears if c[2] is not None]
        return out, clears

    def solve(self, total_monkeys, deadline):
        beam = [[]]
        for depth in range(total_monkeys):
            children = []
            for prefix in beam:
                if time.time() > deadline:
                    return None
                cands, clears = self.expand(prefix, total_monkeys)
                # Clears that survive their own slips first.
                first = [c for rv, v, c, r in cands if cleared(r) and rv[0] == v[0]]
                clears = first + [c for c in clears if c not in first]
                if clears:
                    found = self.robust_last(prefix, clears)
                    if found:
                        return found
                # The best few, and the best of each different set of targets left standing,
                # so a partial play that took the hard target is not crowded out by ones that
                # scored more on the easy one.
                kept, kinds = [], set()
                for rv, v, c, r in cands:
                    kind = targets_left(r)
                    if len(kept) < self.beam or kind not in kinds:
                        kept.append((rv, v, prefix + [c], kind))
                        kinds.add(kind)
                children += kept
            children.sort(key=lambda t: (t[0], t[1]), reverse=True)
            beam, seen, kinds = [], set(), set()
            for rv, v, t, kind in children:
                key = (rv, v)
                if key in seen or (len(beam) >= self.beam and kind in kinds):
                    continue
                seen.add(key)
                kinds.add(kind)
                beam.append(t)
                if len(beam) >= 2 * self.beam:
                    break
            log(f"  depth {depth + 1}: best {children[0][0] if children else None}")
        return None


def queue_of(stage_path):
    """Monkey types in queue order (nearest to the launcher first)."""
    with open(stage_path) as f:
        records = json.load(f)
    tree = next((r for r in records if r["objectTag"] == "ShootingTree"), None)
    tx, ty = (float(tree["posX"]), float(tree["posY"])) if tree else (-7.0, -3.8)
    monkeys = [r for r in records if r["objectTag"] == "Monkey"]
    monkeys.sort(key=lambda r: math.hypot(float(r["posX"]) - tx, float(r["posY"]) - ty))
    return [r["objectType"] for r in monkeys]


def target_count(stage_path):
    with open(stage_path) as f:
        return sum(1 for r in json.load(f) if r["objectTag"] == "TargetObject")


def parse_stages(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out += range(int(a), int(b) + 1)
        else:
            out.append(int(part))
    return out


def solutions_dir(mode):
    """Wind and Strong keep scripts of their own; Hard plays like Normal and uses its scripts."""
    return os.path.join(SOLUTIONS, mode) if mode in ("wind", "strong") else SOLUTIONS


def write_solution(stage, game, throws):
    folder = solutions_dir(game.mode)
    os.makedirs(folder, exist_ok=True)
    steps = game.script(throws)
    body = ",\n".join("  " + json.dumps(s) for s in steps)
    with open(os.path.join(folder, f"map{stage:04d}.json"), "w") as f:
        f.write("[\n" + body + "\n]\n")


def verify(trials, stages, mode="normal"):
    ok = True
    for n in stages:
        path = os.path.join(solutions_dir(mode), f"map{n:04d}.json")
        if not os.path.exists(path):
            print(f"map{n:04d}: no solution")
            ok = False
            continue
        with open(path) as f:
            steps = json.load(f)
        res = trials.play(n, [steps], mode=mode, seed=1, until="result", fields=REPORT_FIELDS)[0]
        r = res.get("report")
        good = won(r) and taught(r, n, mode)
        ok &= good
        detail = (f"targets {r['targets']['collected']}/{r['targets']['total']} monkeys "
                  f"{r['monkeys']['thrown']}/{r['monkeys']['total']} score {r['score']} stars {r['stars']}"
                  if r else "no report")
        print(f"map{n:04d}: {'pass' if good else 'FAIL'}  {detail}", flush=True)
    return ok


def trial_processes(workers):
    """Trial processes and workers in each for `workers` games at once."""
    procs = max(1, workers // 4)
    return procs, -(-workers // procs)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--stages", default="1-30")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build-content", "canopysling"))
    ap.add_argument("--stage-file", help="play this file as the (single) stage given by --stages")
    ap.add_argument("--verify", action="store_true", help="replay the stored solutions")
    ap.add_argument("--beam", type=int, default=3)
    ap.add_argument("--minutes", type=float, default=10, help="search time per stage")
    ap.add_argument("--dry", action="store_true", help="do not write solution files")
    ap.add_argument("--need", type=int, default=3, choices=range(0, 5),
                    help="slips of four that must still clear, per throw (0: any exact win)")
    ap.add_argument("--workers", type=int, default=WORKERS, help="games played at once")
    ap.add_argument("--mode", default="normal", choices=MODES,
                    help="game mode; wind and strong scripts go to tests/solutions/<mode>/ (the wind of --seed 1)")
    ap.add_argument("--items", type=int, default=0, choices=range(0, STOCK + 1),
                    help="target acquisitions used before the first throw (a fresh profile holds 2)")
    a = ap.parse_args()
    stages = parse_stages(a.stages)
    procs, each = trial_processes(a.workers)
    if a.verify:
        with Trials(a.binary, procs, each) as trials:
            sys.exit(0 if verify(trials, stages, a.mode) else 1)
    failed = []
    with Trials(a.binary, procs, each) as trials:
        for n in stages:
            path = a.stage_file or os.path.join(DATA, f"map{n:04d}.json")
            game = Game(trials, n, a.stage_file, a.mode, a.items, target_count(path))
            t0 = time.time()
            queue = queue_of(path)
            skills = [t != 0 for t in queue]
            found = Solver(game, skills, a.beam, a.need).solve(len(queue), t0 + 60 * a.minutes)
            if not found:
                print(f"map{n:04d}: no robust solution ({game.runs} runs)", flush=True)
                failed.append(n)
                continue
            throws, fig = found
            plain = None
            if n in SKILL_TUTORIALS and game.tutorial():
                # How the stage fares with the same throws and no taps at all.
                plain = won(game.play([(dx, dy, None) for dx, dy, _ in throws], final=True))
            print(f"map{n:04d}: solved with {len(throws)}/{len(queue)} monkeys, slips cleared "
                  f"{fig} of 4 per throw, {game.runs} runs, {time.time() - t0:.0f} s  "
                  f"{[[round(x, 3) if x is not None else None for x in t] for t in throws]}"
                  + ("" if plain is None else f"  without the taps: {'still clears' if plain else 'fails'}"),
                  flush=True)
            if not a.dry:
                write_solution(n, game, throws)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
