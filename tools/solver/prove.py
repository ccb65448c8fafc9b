#!/usr/bin/env python3
"""Proves stages: for each, a stored winning script with its margin for Normal (which Hard must
replay too), for Strong and for Wind at the eight corners of the stage's wind band, all with
--seed 1 and no items or continues; then the manifest entry and the stars advice.

    python3 tools/solver/prove.py --stages 31-80 [--jobs 3 --workers 2] [--minutes 3] [--redo]

Each proof first replays a script that may already serve (the stored one for that mode and wind,
the Normal script, the scripts already accepted for other corners) and solves anew only where
none keeps the margin, starting from the old throws. A stage is done when all eleven runs hold:
its scripts, tests/solutions/proofs/mapNNNN.json and its manifest entry are written as it
finishes, each file by rename, so a stopped run loses nothing finished. A stage whose manifest
entry has the stage file's hash and the current tuning hash is skipped (--redo proves it again).
A stage with a run no proof clears within --minutes goes to tools/solver/unproven.json, with
the mode, the wind and the reason, and gets no manifest entry.

Stars advice, in the proofs file: "needed" is the most monkeys any of the stage's proofs throws;
"spare" is 0 when the Normal script reaches threeStarScore without the 100000 of an unthrown
monkey of its own (it breaks enough of the structure), or leaves monkeys of the stage unthrown
anyway (another mode needs more), else 1; "give" = needed + spare is the queue the stage should
have. After the generator changes the queue, prove the stage again: the stored scripts are
replayed and kept where they still hold.
"""
import argparse
import json
import multiprocessing as mp
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402
from scripts import parse_throws  # noqa: E402
from search import Problem, Search, margin, won  # noqa: E402
from stage import Stage  # noqa: E402
from trials import Trials  # noqa: E402

ROOT = manifest.ROOT
BONUS = 100000  # points for each monkey left unthrown at a clear


def parse_stages(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out += range(int(a), int(b) + 1)
        elif part:
            out.append(int(part))
    return out


def number_text(v):
    return str(int(v)) if float(v) == int(v) else str(v)


def corner_name(wind):
    angle, power = wind
    return f"{'up' if angle >= 0 else 'down'}{number_text(abs(angle))}-{number_text(power)}"


def normal_path(n):
    return f"tests/solutions/map{n:04d}.json"


def strong_path(n):
    return f"tests/solutions/strong/map{n:04d}.json"


def wind_path(n, wind):
    return f"tests/solutions/wind/map{n:04d}-{corner_name(wind)}.json"


def read_steps(path):
    full = manifest.absolute(path)
    if not os.path.exists(full):
        return None
    with open(full) as f:
        return json.load(f)


class StageProver:
    def __init__(self, trials, number, minutes, log):
        self.trials = trials
        self.n = number
        self.minutes = minutes
        self.log = log
        self.stage = Stage(number)
        self.plays = 0

    def problem(self, mode, wind=None, script_mode=None):
        return Problem(self.trials, self.stage, mode, wind, self.minutes, self.log, script_mode)

    def check(self, mode, wind, path, steps, script_mode):
        """Whether the stored script keeps the margin in this mode and wind; its run if so."""
        throws = parse_throws(steps)
        p = self.problem(mode, wind, script_mode)
        if not throws or p.steps(throws, True) != steps:
            return None  # not a script this solver writes: it would slip differently
        ok, figures, result = margin(p, throws, True)
        self.plays += p.plays
        if not ok:
            return None
        return self.run(mode, wind, path, steps, throws, figures, result)

    def run(self, mode, wind, path, steps, throws, figures, result):
        r = result["report"]
        return {"mode": mode, "wind": wind, "script": path, "steps": steps, "throws": throws,
                "thrown": r["monkeys"]["thrown"], "score": r["score"], "stars": r["stars"],
                "threeStarScore": r["threeStarScore"], "margin": figures,
                "outcome": [[t["targets"], t["score"]] for t in result.get("throws", [])]}

    def solve(self, mode, wind, path, start):
        p = self.problem(mode, wind)
        root = p.play([[]])[0]
        queue = [m["type"] for m in root["monkeys"]["list"]]
        found = Search(p).solve(queue, root, start)
        self.plays += p.plays
        if not found:
            return None
        throws, figures, result = found
        steps = p.steps(throws, True)
        return self.run(mode, wind, path, steps, throws, figures, result)

    def prove(self, mode, wind, path, tries, start):
        """tries: (path, steps, script mode) of scripts that may serve, in order."""
        for tpath, steps, smode in tries:
            if steps is None:
                continue
            got = self.check(mode, wind, tpath, steps, smode)
            if got:
                got["kept"] = True
                return got
        got = self.solve(mode, wind, path, start)
        if got:
            got["kept"] = False
        return got

    def hard(self, normal):
        p = self.problem("hard", None, "normal")
        res = p.play_results([normal["throws"]], True)()[0]
        self.plays += p.plays
        r = res.get("report")
        if not won(r):
            return None
        run = self.run("hard", None, normal["script"], normal["steps"], normal["throws"], normal["margin"], res)
        run["kept"] = True
        return run

    def all(self):
        n = self.n
        runs, unproven = [], []

        def fail(mode, wind, reason):
            unproven.append({"stage": n, "mode": mode, "wind": wind, "reason": reason})
        old_normal = read_steps(normal_path(n))
        normal = self.prove("normal", None, normal_path(n), [(normal_path(n), old_normal, "normal")],
                            parse_throws(old_normal) if old_normal else None)
        if not normal:
            fail("normal", None, f"no script with the margin within {self.minutes:g} minutes")
            return runs, unproven
        runs.append(normal)
        hard = self.hard(normal)
        if hard:
            runs.append(hard)
        else:
            fail("hard", None, "the Normal script does not clear in Hard")
        nsrc = (normal["script"], normal["steps"], "normal")
        old_strong = read_steps(strong_path(n))
        strong = self.prove("strong", None, strong_path(n), [nsrc, (strong_path(n), old_strong, "strong")],
                            parse_throws(old_strong) if old_strong else normal["throws"])
        if strong:
            runs.append(strong)
        else:
            fail("strong", None, f"no script with the margin within {self.minutes:g} minutes")
        accepted, missing = [], []

        def keep(got):
            runs.append(got)
            if got["script"] != normal["script"] and all(got["script"] != w["script"] for w in accepted):
                accepted.append(got)
        for wind in self.stage.wind_corners():
            own = wind_path(n, wind)
            old_own = read_steps(own)
            tries = [nsrc] + [(w["script"], w["steps"], "wind") for w in accepted] + [(own, old_own, "wind")]
            # A search starts from the corner's own old throws, else the last corner's.
            start = (parse_throws(old_own) if old_own else accepted[-1]["throws"] if accepted
                     else normal["throws"])
            got = self.prove("wind", wind, own, tries, start)
            if got:
                keep(got)
            else:
                missing.append(wind)
        # A corner none served may take a script found for a later one, or start from the
        # nearest corner's throws.
        for wind in missing:
            tries = [(w["script"], w["steps"], "wind") for w in accepted]
            near = sorted(accepted, key=lambda w: (w["wind"][0] * wind[0] < 0, abs(w["wind"][0] - wind[0]),
                                                   abs(w["wind"][1] - wind[1])))
            got = None
            for tpath, steps, smode in tries:
                got = self.check("wind", wind, tpath, steps, smode)
                if got:
                    got["kept"] = True
                    break
            if not got and near:
                got = self.solve("wind", wind, wind_path(n, wind), near[0]["throws"])
                if got:
                    got["kept"] = False
            if got:
                keep(got)
            else:
                fail("wind", wind, f"no script with the margin within {self.minutes:g} minutes (twice)")
        runs.sort(key=lambda r: (["normal", "hard", "strong", "wind"].index(r["mode"]),
                                 self.stage.wind_corners().index(r["wind"]) if r["wind"] else 0))
        return runs, unproven


def advice(runs, given):
    """The stars advice from a stage's runs (see the module's text)."""
    normal = next(r for r in runs if r["mode"] == "normal")
    needed = max(r["thrown"] for r in runs)
    by_blocks = normal["score"] - BONUS * (given - normal["thrown"]) >= normal["threeStarScore"]
    spare = 0 if by_blocks or normal["thrown"] < needed else 1
    return {"needed": needed, "spare": spare, "give": needed + spare,
            "normal": {"thrown": normal["thrown"], "score": normal["score"],
                       "threeStarScore": normal["threeStarScore"], "threeStars": normal["stars"] >= 3,
                       "byBlocks": by_blocks}}


def prove_stage(args):
    """Runs in a worker process: proves one stage, returns what to write."""
    n, binary, minutes, processes, workers = args
    t0 = time.time()
    lines = []

    def log(*a):
        lines.append(" ".join(str(x) for x in a))
    try:
        with Trials(binary, processes, workers) as trials:
            prover = StageProver(trials, n, minutes, log)
            runs, unproven = prover.all()
            return {"stage": n, "runs": runs, "unproven": unproven, "seconds": time.time() - t0,
                    "plays": prover.plays, "given": len(prover.stage.monkeys),
                    "hash": manifest.file_hash(prover.stage.path), "log": lines}
    except Exception:
        return {"stage": n, "error": traceback.format_exc(), "seconds": time.time() - t0, "log": lines}


def store(result, tuning):
    """Writes a finished stage: its scripts, proofs file and manifest entry (or its unproven
    runs). Returns a line for the screen."""
    n = result["stage"]
    if "error" in result:
        manifest.set_unproven(n, [{"stage": n, "mode": "normal", "wind": None,
                                   "reason": "the prover failed: " + result["error"].strip().splitlines()[-1]}])
        return f"map{n:04d}: the prover failed\n{result['error']}"
    runs = result["runs"]
    for r in runs:
        if not r.get("kept") or manifest.read_json(manifest.absolute(r["script"]), None) != r["steps"]:
            manifest.write_script(r["script"], r["steps"])
    manifest.set_unproven(n, result["unproven"])
    kinds = {(r["mode"], tuple(r["wind"]) if r["wind"] else None) for r in runs}
    summary = ", ".join(f"{r['mode']}{' ' + corner_name(r['wind']) if r['wind'] else ''} "
                        f"{r['thrown']}{'' if r.get('kept') else '*'}" for r in runs)
    if result["unproven"] or len(kinds) != 11:
        manifest.remove_entry(n)
        why = "; ".join(f"{u['mode']}{' ' + corner_name(u['wind']) if u['wind'] else ''}: {u['reason']}"
                        for u in result["unproven"])
        return f"map{n:04d}: UNPROVEN ({why}); proved {summary}"
    proofs = {"stage": n, "hash": result["hash"], "monkeys": result["given"]}
    proofs.update(advice(runs, result["given"]))
    proofs["runs"] = [{k: r[k] for k in ("mode", "wind", "script", "thrown", "score", "stars", "margin", "outcome")}
                      for r in runs]
    manifest.write_proofs(n, proofs)
    winds = [{"wind": r["wind"], "script": r["script"]} for r in runs if r["mode"] == "wind"]
    entry = {"hash": result["hash"], "monkeys": result["given"], "difficulty": None,
             "scripts": {"normal": next(r["script"] for r in runs if r["mode"] == "normal"),
                         "strong": next(r["script"] for r in runs if r["mode"] == "strong"),
                         "wind": winds}}
    manifest.set_entry(n, entry, tuning)
    # Scripts of this stage no run names any more (a corner the Normal script now serves).
    named = {manifest.absolute(r["script"]) for r in runs}
    for folder in ("wind", "strong"):
        base = os.path.join(manifest.SOLUTIONS, folder)
        for f in os.listdir(base) if os.path.isdir(base) else []:
            full = os.path.join(base, f)
            if f.startswith(f"map{n:04d}") and f.endswith(".json") and full not in named:
                os.unlink(full)
    return (f"map{n:04d}: proved (* new) {summary}; needs {proofs['needed']}, give {proofs['give']}")


def up_to_date(n, m, tuning):
    e = m["stages"].get(str(n))
    if not e or not e.get("scripts") or e.get("hash") is None or m.get("tuning") != tuning:
        return False
    path = os.path.join(manifest.ROOT, "assets", "Resources", "Data", f"map{n:04d}.json")
    if not os.path.exists(path) or manifest.file_hash(path) != e["hash"]:
        return False
    paths = [e["scripts"]["normal"], e["scripts"]["strong"]] + [w["script"] for w in e["scripts"]["wind"]]
    return all(os.path.exists(manifest.absolute(p)) for p in paths) and manifest.load_proofs(n) is not None


def clock(seconds):
    seconds = int(seconds)
    return f"{seconds // 3600}:{seconds % 3600 // 60:02d}:{seconds % 60:02d}"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--stages", required=True, help="a range or list: 31-80 or 7,12")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build-content", "canopysling"))
    ap.add_argument("--jobs", type=int, default=3, help="stages proved at once")
    ap.add_argument("--workers", type=int, default=2, help="games played at once for each stage (even)")
    ap.add_argument("--minutes", type=float, default=3, help="search time for each run before giving up")
    ap.add_argument("--redo", action="store_true", help="prove stages whose manifest entry is up to date too")
    ap.add_argument("--verbose", action="store_true", help="print the search's own lines")
    a = ap.parse_args()
    tuning = manifest.tuning_hash()
    m = manifest.load()
    stages = parse_stages(a.stages)
    todo = [n for n in stages if a.redo or not up_to_date(n, m, tuning)]
    skipped = len(stages) - len(todo)
    print(f"{len(todo)} stages to prove ({skipped} up to date), {a.jobs} at once", file=sys.stderr, flush=True)
    t0 = time.time()
    done = unproven = 0
    # Two trial processes for each stage, so the margin's small requests run side by side.
    jobs = [(n, a.binary, a.minutes, 2, max(1, a.workers // 2)) for n in todo]
    with mp.Pool(max(1, a.jobs)) as pool:
        for result in pool.imap_unordered(prove_stage, jobs):
            line = store(result, tuning)
            done += 1
            unproven += "UNPROVEN" in line or "failed" in line
            rate = (time.time() - t0) / done
            eta = rate * (len(todo) - done)
            print(f"[{done:4d}/{len(todo)} | {unproven} unproven | {rate:5.0f} s a stage | ETA {clock(eta)}] "
                  f"{line}  ({result['seconds']:.0f} s, {result.get('plays', 0)} plays)", file=sys.stderr,
                  flush=True)
            if a.verbose:
                for ln in result.get("log", []):
                    print("    " + ln, file=sys.stderr)
    sys.exit(1 if unproven else 0)


if __name__ == "__main__":
    main()
