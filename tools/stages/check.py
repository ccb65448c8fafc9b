"""Checks that stage layouts stand on their own until the first throw, and how varied they are.

For every stage:
  1. no two pieces overlap (blocks, ground, pads and targets, from the file's shapes and the
     templates' colliders in Data/tuning.json; monkeys aside, they move to the band);
  2. every piece lies inside the playfield (|x| <= 9.5, |y| <= 5.3);
  3. played 6 s from the start of play without a throw, every body is still within 0.05
     units and 2 degrees of where the file puts it; hinged links within 0.3 units, and what
     rests on a hinged bridge (up to 3 units above one of its links and within 1.5 units to
     its side) within 0.15 units and 8 degrees, so every block is supported and nothing
     settles, slides or breaks.
Over all the stages checked it prints the variety figures: the launcher's places, how many
stages have pads, hinges and iron, how many hand over each species, and any two stages with
the same layout.

    python3 tools/stages/check.py [--binary build-content/canopysling] [--dir DIR] [--stages 1-550]

Prints one line per stage and every problem under it; exit status 1 when any stage fails.
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TUNING = os.path.join(ROOT, "assets", "Resources", "Data", "tuning.json")
BLOCK_TAGS = ("IceObject", "WoodObject", "StoneObject", "IronObject")
STILL, TURN = 0.05, 2.0
LINK_STILL, LINK_TURN = 0.3, 30.0
RIDER_STILL, RIDER_TURN = 0.15, 8.0
RIDE_ABOVE, RIDE_SIDE = 3.0, 1.5
HALF_W, HALF_H = 9.5, 5.3
OVERLAP = 0.01  # deeper than this counts; touching faces do not


# -- shapes ---------------------------------------------------------------------------------
def collider_outline(c):
    """A convex outline (list of points) for a tuning collider, circles as 24-gons."""
    if "box" in c:
        w, h = c["box"]
        return [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]
    if "polygon" in c:
        return [tuple(p) for p in c["polygon"]]
    if "circle" in c:
        r = c["circle"]
        return [(r * math.cos(2 * math.pi * i / 24), r * math.sin(2 * math.pi * i / 24)) for i in range(24)]
    r = c["quarter"]
    return [(-r / 2, -r / 2)] + [(-r / 2 + r * math.cos(math.pi / 2 * i / 8), -r / 2 + r * math.sin(math.pi / 2 * i / 8))
                                 for i in range(9)]


def placed(outline, x, y, deg, sx=1.0, sy=1.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(x + c * px * sx - s * py * sy, y + s * px * sx + c * py * sy) for px, py in outline]


def overlap_depth(p, q):
    """Smallest penetration along the separating axes of two convex polygons (0 if apart)."""
    best = float("inf")
    for poly in (p, q):
        for i in range(len(poly)):
            ax, ay = poly[i]
            bx, by = poly[(i + 1) % len(poly)]
            nx, ny = by - ay, ax - bx
            ln = math.hypot(nx, ny)
            if ln < 1e-9:
                continue
            nx, ny = nx / ln, ny / ln
            pa = [px * nx + py * ny for px, py in p]
            qa = [qx * nx + qy * ny for qx, qy in q]
            d = min(max(pa), max(qa)) - max(min(pa), min(qa))
            if d <= 0:
                return 0.0
            best = min(best, d)
    return best


def pieces(records, tuning):
    """(label, outline) of every solid piece the file places."""
    shapes = [collider_outline(s["collider"]) for s in tuning["blockShapes"]]
    ground = [collider_outline(g["collider"]) for g in tuning["ground"]]
    floor = collider_outline(tuning["mainFloor"]["collider"])
    target_sizes = [t["size"] for t in tuning["targets"]]
    out = []
    for i, r in enumerate(records):
        tag, t = r["objectTag"], r["objectType"]
        x, y, d = float(r["posX"]), float(r["posY"]), float(r["dir"])
        label = f"record {i + 1} {tag}[{t}] at ({x:g}, {y:g})"
        if tag in BLOCK_TAGS:
            out.append((label, placed(shapes[t], x, y, d)))
        elif tag == "GroundObject":
            outline = floor if t == tuning["mainFloor"]["index"] else ground[t % len(ground)]
            out.append((label, placed(outline, x, y, d, float(r["sizeX"]), float(r["sizeY"]))))
        elif tag == "TargetObject":
            w, h = target_sizes[t]
            out.append((label, placed(collider_outline({"box": [w, h]}), x, y, d)))
        elif tag == "ReflectionObject":
            n = max(1, t)
            box = [(-0.5, -0.5), (n - 0.5, -0.5), (n - 0.5, 0.5), (-0.5, 0.5)]
            out.append((label, placed(box, x, y, d)))
    return out


def overlaps(records, tuning):
    found = []
    ps = pieces(records, tuning)
    for i in range(len(ps)):
        for j in range(i + 1, len(ps)):
            d = overlap_depth(ps[i][1], ps[j][1])
            if d > OVERLAP:
                found.append(f"{ps[i][0]} overlaps {ps[j][0]} by {d:.3f}")
    return found


# -- standing still -------------------------------------------------------------------------
def idle_report(binary, stage, path, seconds=6):
    work = tempfile.mkdtemp(prefix="canopy-check-")
    try:
        steps = [{"until": "state:PLAY"}, {"key": "back", "if": "popup:TUTORIAL"}, {"wait": seconds}]
        sp = os.path.join(work, "s.json")
        with open(sp, "w") as f:
            json.dump(steps, f)
        out = subprocess.run([binary, "--headless", "--stage", str(stage), "--stage-file", path, "--script", sp,
                              "--report", "--data-dir", os.path.join(work, "d"), "--seed", "1"],
                             capture_output=True, text=True).stdout
        lines = [l for l in out.splitlines() if l.startswith("{")]
        return json.loads(lines[-1]) if lines else None
    finally:
        shutil.rmtree(work, ignore_errors=True)


def turned(a, b):
    return abs((a - b + 180) % 360 - 180)


def hinged(r):
    return bool(r.get("name")) and bool(r.get("jointName")) and r["objectTag"] != "GroundObject"


def riding(records):
    """Indices of what rests on a hinged bridge: up to 3 units above one of its links and
    within 1.5 units to its side. A bridge gives a little under its load and the load with it."""
    links = [i for i, r in enumerate(records) if hinged(r)]
    out = set()
    for i, r in enumerate(records):
        if i in links or r["objectTag"] not in BLOCK_TAGS + ("TargetObject",):
            continue
        x, y = float(r["posX"]), float(r["posY"])
        for j in links:
            lx, ly = float(records[j]["posX"]), float(records[j]["posY"])
            if 0 <= y - ly <= RIDE_ABOVE and abs(x - lx) <= RIDE_SIDE:
                out.add(i)
                break
    return out


def solid_indices(records):
    return [i for i, r in enumerate(records)
            if r["objectTag"] in BLOCK_TAGS + ("GroundObject", "TargetObject", "ReflectionObject")]


def movements(records, report, tuning):
    """Bodies that moved, matched to the file's records tag by tag in file order."""
    problems = []
    riders = riding(records)
    watched = BLOCK_TAGS + ("TargetObject",)
    for tag in watched:
        placed_ = [(i, r) for i, r in enumerate(records) if r["objectTag"] == tag]
        bodies = [b for b in report["bodies"] if b["tag"] == tag]
        if len(bodies) != len(placed_):
            problems.append(f"{len(placed_) - len(bodies)} of {len(placed_)} {tag} gone (broken, fallen or collected)")
            continue
        for (i, r), b in zip(placed_, bodies):
            still, turn = ((LINK_STILL, LINK_TURN) if hinged(r) else
                           (RIDER_STILL, RIDER_TURN) if i in riders else (STILL, TURN))
            dx, dy = b["x"] - float(r["posX"]), b["y"] - float(r["posY"])
            da = turned(b["angle"], float(r["dir"]))
            if math.hypot(dx, dy) > still or da > turn:
                problems.append(f"record {i + 1} {tag}[{r['objectType']}] at ({r['posX']}, {r['posY']}) moved "
                                f"({dx:+.3f}, {dy:+.3f}) and turned {da:.1f} degrees")
    if report["score"] != 0:
        problems.append(f"score {report['score']} before any throw")
    return problems


def outside(records, tuning):
    found = []
    for label, poly in pieces(records, tuning):
        if "GroundObject[26]" in label:
            continue
        if any(abs(x) > HALF_W + 1e-6 or abs(y) > HALF_H + 1e-6 for x, y in poly):
            found.append(f"{label} reaches outside the playfield")
    import queueslots
    return found + queueslots.in_view(records)


def check(binary, stage, path, tuning):
    with open(path) as f:
        records = json.load(f)
    problems = overlaps(records, tuning) + outside(records, tuning)
    report = idle_report(binary, stage, path)
    if not report:
        return problems + ["no report (the game did not run the stage)"]
    return problems + movements(records, report, tuning)


def layout_key(records):
    """What two stages must not share: every placed piece, to a quarter unit."""
    return tuple(sorted((r["objectTag"], r["objectType"], round(float(r["posX"]) * 4), round(float(r["posY"]) * 4))
                        for r in records if r["objectTag"] not in ("Monkey", "BackgroundType", "MaxScore",
                                                                  "TwoStarScore", "ThreeStarScore", "BonusObject")))


def variety(files):
    """The variety figures over {stage: records}."""
    places, pads, hinges, iron, species, layouts = set(), 0, 0, 0, {t: 0 for t in range(1, 8)}, {}
    for n, records in files.items():
        tree = next((r for r in records if r["objectTag"] == "ShootingTree"), None)
        places.add(round(float(tree["posX"]) * 2) / 2 if tree else -7.0)
        pads += any(r["objectTag"] == "ReflectionObject" for r in records)
        hinges += any(r["objectTag"] != "GroundObject" and r.get("jointName") for r in records)
        iron += any(r["objectTag"] == "IronObject" for r in records)
        for t in {r["objectType"] for r in records if r["objectTag"] == "Monkey"}:
            if t in species:
                species[t] += 1
        layouts.setdefault(layout_key(records), []).append(n)
    same = [v for v in layouts.values() if len(v) > 1]
    return {"launcher_places": sorted(places), "pads": pads, "hinges": hinges, "iron": iron, "species": species,
            "same_layout": same}


SPECIES_NAMES = ["", "Cercopithecus", "Papio", "Macaca", "Lemur", "Nasalis", "Hylobatidae", "Gorilla"]


def parse_stages(text):
    out = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out += range(int(lo), int(hi or lo) + 1)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build-content", "canopysling"))
    ap.add_argument("--dir", default=os.path.join(ROOT, "assets", "Resources", "Data"))
    ap.add_argument("--stages", default="1-550")
    ap.add_argument("--workers", type=int, default=4)
    ap.add_argument("--no-play", action="store_true", help="only the checks that need no game run")
    a = ap.parse_args()
    with open(TUNING) as f:
        tuning = json.load(f)
    stages = [n for n in parse_stages(a.stages) if os.path.exists(os.path.join(a.dir, f"map{n:04d}.json"))]
    binary = os.path.abspath(a.binary)

    def one(n):
        path = os.path.join(a.dir, f"map{n:04d}.json")
        if a.no_play:
            with open(path) as f:
                records = json.load(f)
            return overlaps(records, tuning) + outside(records, tuning)
        return check(binary, n, path, tuning)

    import concurrent.futures as cf
    bad = 0
    with cf.ThreadPoolExecutor(a.workers) as pool:
        for n, problems in zip(stages, pool.map(one, stages)):
            bad += bool(problems)
            print(f"map{n:04d}: {'stands' if not problems else 'FAILS'}", flush=True)
            for p in problems:
                print("  " + p)
    files = {}
    for n in stages:
        with open(os.path.join(a.dir, f"map{n:04d}.json")) as f:
            files[n] = json.load(f)
    v = variety(files)
    print(f"{len(stages)} stages, {bad} failing")
    print(f"launcher at {len(v['launcher_places'])} places: {', '.join(f'{x:g}' for x in v['launcher_places'])}")
    print(f"pads on {v['pads']}, hinges on {v['hinges']}, iron on {v['iron']} stages")
    print("species: " + ", ".join(f"{SPECIES_NAMES[t]} {c}" for t, c in v["species"].items()))
    for same in v["same_layout"]:
        print(f"same layout: {', '.join(map(str, same))}")
        bad += 1
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
