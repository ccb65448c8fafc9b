"""The curve: what each of the 550 stages is for.

Every stage gets a row: its set (the stages that share a background), its role in the set, the
mechanic it features, the species its key needs, the spare monkeys it plans for, the band of
difficulty it should land in and a seed for its layout. generate.py builds each stage to its
row; curve.csv is the same table written out for people.

    python3 tools/stages/curve.py            # writes tools/stages/curve.csv

Difficulty is counted in bits: a lock whose key opens it on a share p of a fixed grid of first
throws costs -log2(p) bits, and a stage costs the sum over its locks (measure.py). So a stage of
difficulty D is cleared by about one grid throw in 2^D when thrown at random, and every bit more
halves that.
"""
import csv
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CSV = os.path.join(HERE, "curve.csv")
LAST = 550
TUTORIALS = {1: "baby", 3: "cercopithecus", 6: "papio", 9: "macaca", 12: "lemur", 15: "nasalis",
             18: "hylobatidae", 20: "gorilla"}
SPECIES = ["cercopithecus", "papio", "macaca", "lemur", "nasalis", "hylobatidae", "gorilla"]

# The stage numbers where the star fractions or the wind band change start a chapter.
CHAPTER_STARTS = [1, 6, 11, 31, 51, 61, 101, 151, 201, 251, 301, 401]
# Base difficulty (bits) of a practise stage in each chapter.
CHAPTER_BITS = [5.5, 6.0, 6.4, 6.8, 7.2, 7.6, 8.0, 8.5, 9.0, 9.5, 10.0, 10.5]
ROLE_BITS = {"teach": -2.0, "relief": -1.5, "practise": 0.0, "twist": 0.8, "combine": 1.5, "boss": 3.0}
BAND = 1.0  # half width of a slot's band, bits

# What each set features, in the order the player meets it: first the species one by one (their
# tutorials), then one new mechanic (or a new use of a species) every set, then combinations.
# Each mechanic names the lock templates that show it (templates/__init__.py).
MECHANICS = [
    ("throw-split-roar", "the plain throw, the golden monkey's split, the baboon's roar"),
    ("race-bat-dive", "the macaque races, the lemur bats, the proboscis monkey dives"),
    ("rock-plunge", "the gibbon drops its rock, the gorilla plunges"),
    ("floor-pads", "bank shots off pads on the floor"),
    ("bridge", "hinge bridges: cut a link and the load falls"),
    ("dominoes", "a row of planks falls into the shelter"),
    ("slope-ball", "a ball on a slope rolls where no throw reaches"),
    ("cage", "iron cages with one weak side"),
    ("tough", "tough crates: only a heavy hit opens them"),
    ("wall-pads", "a wall of pads throws monkeys back"),
    ("hanging", "pieces hanging on chains over the crates"),
    ("far", "far targets past the reach of a plain throw"),
    ("high", "high perches above the canopy"),
    ("mid-launcher", "the launcher in the middle of the field"),
    ("quake-tower", "towers hinged to the ground (the earthquake cuts them)"),
    ("stone-keep", "stone keeps (the snow storm softens them)"),
    ("slope-pads", "pads on slopes bend the throw"),
    ("tunnel", "long low tunnels for the macaque"),
    ("well", "narrow wells for the gibbon's rock"),
    ("iron-keep", "iron keeps with stone hearts"),
    ("cliff-launcher", "the launcher high on a cliff"),
    ("split-spread", "three shelters, one split throw"),
    ("lemur-gap", "perches across a gap for the lemur's tail"),
    ("dive-overhang", "crates under overhangs for the dive"),
    ("gorilla-bridge", "the gorilla's blast under bridges"),
    ("roar-ball", "the baboon's roar sets a ball rolling"),
    ("pad-bridge", "bank shots onto bridges"),
    ("domino-keep", "dominoes into keeps"),
    ("hanging-cage", "hanging weights over cages"),
    ("far-tough", "far tough crates"),
]
SPECIES_SETS = 3  # the sets that bring in the species


def set_of(n):
    return int(n * 0.125)


def background(n):
    return max(0, set_of(n) % 8)


def chapter(n):
    return max(i for i, s in enumerate(CHAPTER_STARTS) if n >= s)


def set_stages(k):
    return [n for n in range(max(1, 8 * k), min(LAST, 8 * k + 7) + 1)]


def roles_of_set(k):
    """Role of each stage of set k: a relief after the last set's boss, a teach stage for the
    set's mechanic, practise, a twist, a combination and a boss at the end (moved one stage
    earlier when the set ends on a tutorial)."""
    stages = set_stages(k)
    roles = {}
    plan = ["relief", "teach", "practise", "practise", "twist", "practise", "combine", "boss"]
    if k == 0:
        plan = [None, "teach", "practise", "teach", "practise", "twist", "teach", "boss"]
    for n in stages:
        roles[n] = plan[n - 8 * k]
    for t in TUTORIALS:
        if t in roles:
            roles[t] = "teach"
    last = stages[-1]
    if last in TUTORIALS:
        roles[last - 1] = "boss"
    elif roles[last] != "boss":
        roles[last] = "boss"
    if k < SPECIES_SETS or k >= len(MECHANICS):
        # The first sets teach their species on the tutorial stages only, and the late sets
        # teach nothing new: their teach slot becomes a practise.
        for n in stages:
            if roles[n] == "teach" and n not in TUTORIALS:
                roles[n] = "practise"
    return roles


def mechanic_of(n, k):
    if k < len(MECHANICS):
        return MECHANICS[k][0]
    # Combination sets pair two mechanics met before, cycling so that all come back.
    late = [m for m, _ in MECHANICS[SPECIES_SETS:]]
    i = (k - len(MECHANICS)) * 7
    return late[i % len(late)] + "+" + late[(i + 3 + k) % len(late)]


def species_of(n, k, role, mech):
    """The species the key of this stage needs (the tutorial's species on a tutorial)."""
    if n in TUTORIALS:
        return TUTORIALS[n]
    met = [s for t, s in sorted(TUTORIALS.items()) if t <= n and s != "baby"]
    if not met:
        return "baby"
    # Stages within a set take turns over the species met so far, the newest most often.
    newest = met[-1]
    pool = met + [newest] * (1 if n < 30 else 0)
    return pool[(n * 5 + k * 3) % len(pool)]


def spare_of(role):
    return 0 if role == "boss" else 1


def rows():
    out = []
    for k in range(set_of(LAST) + 1):
        roles = roles_of_set(k)
        for n in set_stages(k):
            role = roles[n]
            mech = mechanic_of(n, k)
            bits = CHAPTER_BITS[chapter(n)] + ROLE_BITS[role]
            out.append({"stage": n, "set": k + 1, "background": background(n), "chapter": chapter(n) + 1,
                        "role": role, "mechanic": mech, "species": species_of(n, k, role, mech),
                        "spare": spare_of(role), "bits_lo": round(max(0.3, bits - BAND), 2),
                        "bits_hi": round(bits + BAND, 2), "seed": 7919 * n + 104729})
    teach_easier(out)
    return out


def teach_easier(out):
    """A teach stage must be easier than every other stage within 8 stage numbers: its band
    ends below the lowest band start around it."""
    by = {r["stage"]: r for r in out}
    for r in out:
        if r["role"] != "teach":
            continue
        near = [by[m]["bits_lo"] for m in range(r["stage"] - 8, r["stage"] + 9)
                if m in by and by[m]["role"] != "teach"]
        if near and r["bits_hi"] >= min(near):
            r["bits_hi"] = round(min(near) - 0.1, 2)
            r["bits_lo"] = round(max(0.3, min(r["bits_lo"], r["bits_hi"] - 1.0)), 2)
            r["bits_hi"] = max(r["bits_hi"], round(r["bits_lo"] + 0.5, 2))


FIELDS = ["stage", "set", "background", "chapter", "role", "mechanic", "species", "spare", "bits_lo", "bits_hi",
          "seed"]


def write(path=CSV):
    with open(path, "w", newline="") as f:
        w = csv.DictWriter(f, FIELDS)
        w.writeheader()
        for r in rows():
            w.writerow(r)


def load(path=CSV):
    with open(path) as f:
        out = {}
        for r in csv.DictReader(f):
            for k in ("stage", "set", "background", "chapter", "spare", "seed"):
                r[k] = int(r[k])
            for k in ("bits_lo", "bits_hi"):
                r[k] = float(r[k])
            out[r["stage"]] = r
        return out


if __name__ == "__main__":
    write()
    print(f"wrote {CSV}")
