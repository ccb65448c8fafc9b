"""Writes the stage files assets/Resources/Data/mapNNNN.json to the curve (curve.csv).

Run from the repository root:

    python3 tools/stages/generate.py --stages 1-50 [--candidates 4] [--measure --binary B]

The tutorials (1, 3, 6, 9, 12, 15, 18, 20) are written by hand (tutorials.py); every other
stage is composed of lock templates (templates/) by compose.py from its row and seed. For each
stage several candidates are made; those that overlap, leave the playfield or do not stand
still are dropped; with --measure each lock is played over the grid of first throws
(measure.py) and a lock whose key share is nil, or whose plain share is not small, is dropped.
Of the rest the generator keeps the one nearest its row's difficulty band and least like the 16
stages before it (signature.py). What it chose, and why, goes to tools/stages/made.json; the
monkeys given are trimmed to what the proofs in tests/solutions/manifest.json need plus the
row's spare.
"""
import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check  # noqa: E402
import compose  # noqa: E402
import curve  # noqa: E402
import measure  # noqa: E402
import signature  # noqa: E402
import tutorials  # noqa: E402
from stagelib import MONKEY, num  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "Resources", "Data")
MADE = os.path.join(HERE, "made.json")
MANIFEST = os.path.join(ROOT, "tests", "solutions", "manifest.json")
NOVELTY = 4.0  # bits of distance from the band worth giving up for a stage quite unlike the last 16
TEACH_PENALTY = 100.0  # a candidate that breaks the teach rule loses to any that keeps it
PLAIN_MAX = 0.02  # the share of plain first throws a lock may let through


def load_json(path, default):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return default


def solver_manifest():
    sys.path.insert(0, os.path.join(ROOT, "tools", "solver"))
    import manifest
    return manifest


def band_distance(bits, row):
    if bits is None:
        return 0.0
    return max(0.0, row["bits_lo"] - bits, bits - row["bits_hi"])


def stands(binary, n, stage, tuning):
    records = stage.records()
    problems = check.overlaps(records, tuning) + check.outside(records, tuning)
    if problems or not binary:
        return problems
    path = measure.write_temp(stage)
    try:
        report = check.idle_report(binary, n, path)
        return ["no report"] if not report else check.movements(records, report, tuning)
    finally:
        os.unlink(path)


def bonus_on_arc(stage, winners, tree, rng_seed):
    """Bonus pick-ups on the path of a throw that opens the first lock, before any tap."""
    if not winners:
        return
    throws = sorted(winners, key=lambda t: (t[2] is None, t))
    dx, dy, tap = throws[len(throws) // 2]
    from stagelib import MONKEY_RADIUS
    tuning = load_json(os.path.join(OUT, "tuning.json"), {})
    speed = 4.6
    rx, ry = tree[0], tree[1] + 2.5
    d = math.hypot(dx, dy)
    vx, vy = -dx * d * speed, -dy * d * speed
    g = -9.81
    t = 0.35 if tap is None else min(0.35, tap * 0.6)
    stage.bonus(rx - dx + vx * t, ry - dy + vy * t + 0.5 * g * t * t)


def throws_in(path):
    try:
        with open(os.path.join(ROOT, path)) as f:
            return sum(1 for step in json.load(f) if "throw" in step)
    except (OSError, ValueError):
        return None


def need_of(entry):
    """The most monkeys any of a stage's stored proofs throws."""
    scripts = entry.get("scripts", {})
    paths = [scripts.get("normal"), scripts.get("strong")] + [w.get("script") for w in scripts.get("wind", [])]
    counts = [throws_in(p) for p in paths if p]
    return max(c for c in counts if c is not None) if any(c is not None for c in counts) else None


def three_stars_without_spare(binary, n, stage, script):
    """Whether the Normal script reaches three stars with no monkey left over."""
    path = measure.write_temp(stage)
    work = measure.tempfile.mkdtemp(prefix="canopy-stars-")
    try:
        out = measure.subprocess.run([binary, "--headless", "--stage", str(n), "--stage-file", path, "--script",
                                      os.path.join(ROOT, script), "--until", "result", "--report", "--data-dir",
                                      work, "--seed", "1"], capture_output=True, text=True, timeout=600).stdout
        lines = [l for l in out.splitlines() if l.startswith("{")]
        r = json.loads(lines[-1]) if lines else None
        return bool(r) and r["targets"]["collected"] == r["targets"]["total"] and r["score"] >= r["threeStarScore"]
    finally:
        os.unlink(path)
        measure.shutil.rmtree(work, ignore_errors=True)


def trim(stage, n, spare, manifest, binary):
    """Monkeys given: the most any proof needs plus the spare. A spare of 0 stays only where the
    Normal script earns three stars by breaking the structure alone."""
    entry = manifest.get("stages", {}).get(str(n))
    need = need_of(entry) if entry else None
    if not need:
        return None
    full = stage.monkeys
    proofs = load_json(os.path.join(ROOT, "tests", "solutions", "proofs", f"map{n:04d}.json"), {})
    if proofs.get("give") and proofs.get("needed") == need:
        # The prover's stars advice: it has seen every mode's proof.
        stage.monkeys = full[:min(len(full), proofs["give"])]
        return need
    if spare == 0:
        stage.monkeys = full[:need]
        if not three_stars_without_spare(binary, n, stage, entry["scripts"]["normal"]):
            spare = 1
    stage.monkeys = full[:min(len(full), need + spare)]
    return need


def remake(n, row, args, made, manifest):
    """The candidate made.json says was chosen, built again without measuring."""
    m = made[str(n)]
    s = tutorials.tutorial(n) if n in tutorials.HAND else compose.compose(row, compose.seed_of(row, m["candidate"]))
    if s is None:
        return None
    if not s.bonuses and m.get("bonus"):
        for x, y in m["bonus"]:
            s.bonus(x, y)
    m["need"] = trim(s, n, row["spare"], manifest, args.binary)
    return s


def make(n, row, args, runner, tuning, made, manifest):
    if args.reuse and str(n) in made and n not in args.reject:
        return remake(n, row, args, made, manifest)
    earlier = [made[str(m)]["signature"] for m in range(n - 16, n) if str(m) in made]
    if row["role"] != "teach":
        # Harder than every teach stage within 8 stage numbers (those are made first).
        near = [made[str(m)]["difficulty"] for m in range(n - 8, n + 9)
                if str(m) in made and made[str(m)]["role"] == "teach" and made[str(m)]["difficulty"] is not None]
        if near:
            row = dict(row, bits_lo=max(row["bits_lo"], max(near) + 0.3), above=max(near))
            row["bits_hi"] = max(row["bits_hi"], row["bits_lo"] + 1.0)
    else:
        # Easier than every stage within 8 stage numbers made before it (the later ones are
        # held above it as they are made).
        near = [made[str(m)]["difficulty"] for m in range(n - 8, n)
                if str(m) in made and made[str(m)]["role"] != "teach" and made[str(m)]["difficulty"] is not None]
        if near:
            row = dict(row, below=min(near))
    taken = {v.get("layout") for k, v in made.items() if k != str(n)}
    rejected = set(made.get(str(n), {}).get("rejected", []))
    if n in args.reject and "candidate" in made.get(str(n), {}):
        rejected.add(made[str(n)]["candidate"])
    best = fallback = None
    rounds = 1 if n in tutorials.HAND else 3
    for round_ in range(rounds):
        if n in tutorials.HAND:
            cands = [(0, tutorials.tutorial(n))]
        else:
            k = args.candidates
            cands = [(i, compose.compose(row, compose.seed_of(row, i))) for i in range(round_ * k, round_ * k + k)]
            cands = [(i, c) for i, c in cands if c is not None and i not in rejected]
        best, fallback = choose(n, row, args, runner, tuning, earlier, taken, cands, best, fallback)
        if best and best[0] < TEACH_PENALTY:
            break
    shut = best is not None
    if best is None and fallback is not None:
        # No candidate's locks passed the key check: keep the one whose key did best against
        # the plain throw, and say so.
        best = fallback[:8]
        print(f"  map{n:04d}: kept candidate {best[1]} whose lock is not shut to a plain throw", flush=True)
    if best is None:
        return None
    score, i, s, sig, bits, locks, like, winners = best
    if not s.bonuses:
        bonus_on_arc(s, winners, s.tree_pos, row["seed"])
    bonus = [[float(r["posX"]), float(r["posY"])] for r in s.bonuses]
    need = trim(s, n, row["spare"], manifest, args.binary)
    made[str(n)] = {"candidate": i, "difficulty": bits, "locks": locks, "likeness": round(like, 3), "need": need,
                    "signature": sig, "role": row["role"], "band": [row["bits_lo"], row["bits_hi"]],
                    "shut": shut, "layout": layout_hash(s), "bonus": bonus}
    if rejected:
        made[str(n)]["rejected"] = sorted(rejected)
    return s


def layout_hash(stage):
    import hashlib
    return hashlib.sha1(repr(check.layout_key(stage.records())).encode()).hexdigest()[:16]


def choose(n, row, args, runner, tuning, earlier, taken, cands, best, fallback):
    """The best of `cands` so far (and the best that failed only the key check)."""
    for i, s in cands:
        if layout_hash(s) in taken:
            print(f"  map{n:04d} candidate {i}: the same layout as a stage made before", flush=True)
            continue
        problems = stands(args.binary if args.play else None, n, s, tuning)
        if problems:
            print(f"  map{n:04d} candidate {i}: {problems[0]}", flush=True)
            continue
        sig = signature.signature(s)
        like = max([signature.likeness(sig, e) for e in earlier] or [0.0])
        if like > 0.95:
            print(f"  map{n:04d} candidate {i}: too like a stage before it ({like:.2f})", flush=True)
            continue
        bits, locks, ok = None, [], True
        if args.measure and runner:
            res, bits = measure.measure(runner, s)
            for lock, p, q, won in res:
                locks.append({"template": lock.template, "key": lock.key, "p": round(p, 3),
                              "q": None if q is None else round(q, 3)})
                if n not in tutorials.HAND and (p <= 0 or (q is not None and (q > PLAIN_MAX or q > p / 3))):
                    ok = False
            winners = res[0][3] if res else []
        else:
            winners = []
            locks = [{"template": l.template, "key": l.key} for l in s.locks]
        score = band_distance(bits, row) + NOVELTY * like
        if bits is not None and (bits <= row.get("above", -1.0) or bits >= row.get("below", 99.0)):
            # A teach stage must stay easier than its neighbours: kept only when nothing else is.
            print(f"  map{n:04d} candidate {i}: {bits} bits breaks the teach rule", flush=True)
            score += TEACH_PENALTY
        entry = (score, i, s, sig, bits, locks, like, winners)
        if not ok:
            print(f"  map{n:04d} candidate {i}: lock {locks}", flush=True)
            margin = min((l["p"] - (l["q"] or 0)) for l in locks) if locks else -1
            if margin > 0 and (fallback is None or margin > fallback[-1]):
                fallback = entry + (margin,)
            continue
        if best is None or score < best[0]:
            best = entry
    return best, fallback


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=OUT)
    ap.add_argument("--stages", default="1-550")
    ap.add_argument("--candidates", type=int, default=4)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build-content", "canopysling"))
    ap.add_argument("--no-play", dest="play", action="store_false", help="skip the stand-still run")
    ap.add_argument("--measure", action="store_true", help="measure every lock over the grid of first throws")
    ap.add_argument("--workers", type=int, default=4)
    ap.add_argument("--made", default=MADE, help="where the record of choices is kept")
    ap.add_argument("--reuse", action="store_true",
                    help="build each stage made.json already holds from its recorded choice, without measuring")
    ap.add_argument("--reject", default="", help="stages whose chosen candidate the prover could not prove "
                    "(tools/solver/unproven.json): each is made from another candidate, and that one is never taken again")
    a = ap.parse_args()
    a.reject = set(check.parse_stages(a.reject)) if a.reject else set()
    a.binary = os.path.abspath(a.binary)
    rows = {r["stage"]: r for r in curve.rows()}
    tuning = load_json(os.path.join(OUT, "tuning.json"), None)
    made = load_json(a.made, {})
    manifest = load_json(MANIFEST, {})
    runner = measure.Runner(a.binary, a.workers) if a.measure else None
    # A stopped run ends its trial processes too (what it made so far is kept).
    import signal
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        failed = run(a, rows, tuning, made, manifest, runner)
    finally:
        if runner:
            runner.trials.close()
    if failed:
        print(f"no stage made for {failed}")
    sys.exit(1 if failed else 0)


def run(a, rows, tuning, made, manifest, runner):
    os.makedirs(a.out, exist_ok=True)
    failed = []
    todo = check.parse_stages(a.stages)
    # Teach stages first: the stages around them are then held harder than they are.
    todo = [n for n in todo if rows[n]["role"] == "teach"] + [n for n in todo if rows[n]["role"] != "teach"]
    for n in todo:
        s = make(n, rows[n], a, runner, tuning, made, manifest)
        if s is None:
            failed.append(n)
            print(f"map{n:04d}: no candidate stands", flush=True)
            continue
        with open(os.path.join(a.out, f"map{n:04d}.json"), "w", encoding="utf-8") as f:
            f.write(s.text())
        m = made[str(n)]
        if str(n) in manifest.get("stages", {}) and m["difficulty"] is not None:
            # A proved stage carries its difficulty in the manifest (its next proof keeps it).
            solver_manifest().set_difficulty(n, m["difficulty"])
        print(f"map{n:04d}: {rows[n]['role']:8s} {'+'.join(l['template'] for l in m['locks']):30s} "
              f"bits {m['difficulty']} band {m['band']} like {m['likeness']}", flush=True)
        with open(a.made, "w") as f:
            json.dump(made, f, indent=1, sort_keys=True)
    return failed


if __name__ == "__main__":
    main()
