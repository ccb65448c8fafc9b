"""Replays the proofs the manifest names and compares each with what its proof left: a table
of (stage, mode, wind) -> pass, or FAIL with the first throw whose outcome differs."""
import os

import manifest
from search import won
from stage import stage_path

FIELDS = ["popup", "targets", "score", "stars", "monkeys"]


def runs_of(n, entry):
    """(mode, wind, script path) of every replay a stage's entry asks for."""
    s = entry["scripts"]
    out = [("normal", None, s["normal"]), ("hard", None, s["normal"]), ("strong", None, s["strong"])]
    out += [("wind", w["wind"], w["script"]) for w in s["wind"]]
    return out


def expected(proofs, mode, wind):
    for r in (proofs or {}).get("runs", []):
        if r["mode"] == mode and (r.get("wind") or None) == (wind or None):
            return r.get("outcome")
    return None


def describe(t):
    return f"{t[0]} target{'s' if t[0] != 1 else ''}, {t[1]} points"


def compare(result, want):
    """None when the replay ends as its proof did, else why not."""
    r = result.get("report")
    if result.get("error") or not r:
        return f"no report ({result.get('error', 'the run gave none')})"
    got = [[t["targets"], t["score"]] for t in result.get("throws", [])]
    if want is not None:
        for i in range(max(len(got), len(want))):
            g = got[i] if i < len(got) else None
            w = want[i] if i < len(want) else None
            if g != w:
                return (f"throw {i + 1} left {describe(g) if g else 'nothing (not thrown)'}"
                        f" (stored: {describe(w) if w else 'no such throw'})")
    if not won(r):
        return (f"not cleared: {r['targets']['collected']}/{r['targets']['total']} targets, "
                f"popup {r.get('popup')}")
    return None


def verify(trials, stages, out=print):
    """Prints the table; returns the rows (stage, mode, wind, None or the failure)."""
    m = manifest.load()
    rows = []
    pending = []
    for n in stages:
        entry = m["stages"].get(str(n))
        path = stage_path(n)
        if not entry or not entry.get("scripts"):
            rows.append((n, "-", None, "no proof in the manifest"))
            continue
        if not os.path.exists(path) or manifest.file_hash(path) != entry["hash"]:
            rows.append((n, "-", None, "the stage file differs from the one proved (hash)"))
            continue
        proofs = manifest.load_proofs(n)
        for mode, wind, script in runs_of(n, entry):
            steps = manifest.read_json(manifest.absolute(script), None)
            if steps is None:
                rows.append((n, mode, wind, f"no script {script}"))
                continue
            wait = trials.play_async(n, [steps], mode=mode, seed=1, wind=wind, until="result", fields=FIELDS)
            pending.append((n, mode, wind, wait, expected(proofs, mode, wind)))
    for n, mode, wind, wait, want in pending:
        rows.append((n, mode, wind, compare(wait()[0], want)))
    rows.sort(key=lambda r: (r[0], ["-", "normal", "hard", "strong", "wind"].index(r[1]),
                             (r[2][0] < 0, abs(r[2][0]), r[2][1]) if r[2] else ()))
    out(f"{'stage':>5}  {'mode':<7} {'wind':<12} result")
    for n, mode, wind, why in rows:
        w = "-" if not wind else (f"{'up' if wind[0] >= 0 else 'down'}{abs(wind[0]):g}-{wind[1]:g}")
        out(f"{n:>5}  {mode:<7} {w:<12} {'pass' if why is None else 'FAIL: ' + why}")
    failed = sum(1 for r in rows if r[3] is not None)
    out(f"{len(rows) - failed} pass, {failed} FAIL")
    if m.get("tuning") != manifest.tuning_hash():
        out("note: the tuning or physics sources changed since the proofs were made: margins not rechecked "
            "(prove.py rechecks them)")
    return rows
