"""The proofs' manifest, tests/solutions/manifest.json:

    {"stages": {"N": {"hash": H, "monkeys": M, "difficulty": D,
                      "scripts": {"normal": PATH, "strong": PATH,
                                  "wind": [{"wind": [ANGLE, POWER], "script": PATH}, ... 8]}}},
     "tuning": T}

H is the SHA-256 of the stage file's bytes, M the monkeys the stage gives, D the stage
generator's difficulty figure (null until it sets one), PATH a script relative to the
repository (the same file may serve several modes and winds; Hard replays the Normal script), and
T the SHA-256 of the tuning data and the sources the play depends on (PHYSICS_SOURCES).

Beside it, tests/solutions/proofs/mapNNNN.json keeps what each proof needs and leaves: per
script the monkeys thrown and, throw by throw, the targets counted and the score once that throw
was over (what --verify compares), and the stars advice (see prove.py).

Every write replaces the file whole by rename, under a lock, so a stopped run leaves each file
either as it was or as it was meant to be."""
import contextlib
import fcntl
import hashlib
import json
import os
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOLUTIONS = os.path.join(ROOT, "tests", "solutions")
MANIFEST = os.path.join(SOLUTIONS, "manifest.json")
PROOFS = os.path.join(SOLUTIONS, "proofs")
UNPROVEN = os.path.join(ROOT, "tools", "solver", "unproven.json")
# What decides how a script plays out: the tuning data, the engine's clocks, sequences, random
# numbers and physics, the game's objects, monkeys, stage building and stage rules, and how a
# script's throws and taps reach the game. A change to any of them may change a replay.
PHYSICS_SOURCES = ("assets/Resources/Data/tuning.json", "engine/core", "engine/physics", "game/content",
                   "game/monkeys", "game/objects", "game/stage", "game/manager/GameData.h",
                   "game/manager/GameData.cpp", "game/manager/GameManager.h", "game/manager/GameManager.cpp",
                   "game/manager/StageManager.h", "game/manager/StageManager.cpp", "app/ScriptRunner.h",
                   "app/ScriptRunner.cpp")


def rel(path):
    return os.path.relpath(os.path.abspath(path), ROOT)


def absolute(path):
    return os.path.join(ROOT, path)


def file_hash(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        h.update(f.read())
    return h.hexdigest()


def physics_files():
    out = []
    for entry in PHYSICS_SOURCES:
        full = absolute(entry)
        if os.path.isdir(full):
            for base, _, files in os.walk(full):
                out += [rel(os.path.join(base, f)) for f in files if f.endswith((".h", ".cpp", ".json"))]
        elif os.path.exists(full):
            out.append(entry)
    return sorted(out)


def tuning_hash():
    """SHA-256 over each physics source's path and bytes, in path order."""
    h = hashlib.sha256()
    for path in physics_files():
        h.update(path.encode() + b"\0")
        with open(absolute(path), "rb") as f:
            h.update(f.read())
        h.update(b"\0")
    return h.hexdigest()


@contextlib.contextmanager
def locked(path):
    """Holds a lock named after `path` (in the temporary folder, outside the repository)."""
    name = hashlib.sha256(os.path.abspath(path).encode()).hexdigest()[:16]
    with open(os.path.join(tempfile.gettempdir(), f"canopy-{name}.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            yield
        finally:
            fcntl.flock(lock, fcntl.LOCK_UN)


def write_atomic(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), prefix=".tmp-")
    try:
        with os.fdopen(fd, "w") as f:
            f.write(text)
        os.replace(tmp, path)
    except BaseException:
        with contextlib.suppress(OSError):
            os.unlink(tmp)
        raise


def read_json(path, default):
    try:
        with open(path) as f:
            return json.load(f)
    except FileNotFoundError:
        return default


def load():
    m = read_json(MANIFEST, None) or {}
    m.setdefault("stages", {})
    m.setdefault("tuning", None)
    return m


def dumps(m):
    """One stage a line, in stage order, so changes to one stage touch one line."""
    keys = sorted(m["stages"], key=int)
    lines = [f"    {json.dumps(k)}: {json.dumps(m['stages'][k])}" for k in keys]
    body = ",\n".join(lines)
    return '{\n  "stages": {\n' + body + ("\n" if body else "") + '  },\n  "tuning": ' + json.dumps(m["tuning"]) + "\n}\n"


def update(change):
    """Reads the manifest, lets change(m) alter it and writes it back, all under the lock."""
    with locked(MANIFEST):
        m = load()
        change(m)
        write_atomic(MANIFEST, dumps(m))
        return m


def set_entry(stage, entry, tuning):
    def change(m):
        old = m["stages"].get(str(stage), {})
        if entry.get("difficulty") is None:
            entry["difficulty"] = old.get("difficulty")
        m["stages"][str(stage)] = entry
        m["tuning"] = tuning
    return update(change)


def set_difficulty(stage, difficulty):
    """For the stage generator: records its difficulty figure for a proved stage (a later
    proof of the same stage keeps it)."""
    def change(m):
        if str(stage) not in m["stages"]:
            raise KeyError(f"stage {stage} is not in {rel(MANIFEST)}: prove it first")
        m["stages"][str(stage)]["difficulty"] = difficulty
    return update(change)


def remove_entry(stage):
    return update(lambda m: m["stages"].pop(str(stage), None))


def proofs_path(stage):
    return os.path.join(PROOFS, f"map{stage:04d}.json")


def load_proofs(stage):
    return read_json(proofs_path(stage), None)


def write_proofs(stage, proofs):
    """One member a line, one run a line."""
    lines = [f"  {json.dumps(k)}: {json.dumps(v)}" for k, v in proofs.items() if k != "runs"]
    runs = ",\n".join("    " + json.dumps(r) for r in proofs.get("runs", []))
    lines.append('  "runs": [\n' + runs + "\n  ]")
    write_atomic(proofs_path(stage), "{\n" + ",\n".join(lines) + "\n}\n")


def script_text(steps):
    return "[\n" + ",\n".join("  " + json.dumps(s) for s in steps) + "\n]\n"


def write_script(path, steps):
    write_atomic(absolute(path), script_text(steps))


def set_unproven(stage, entries):
    """Replaces the stage's lines in tools/solver/unproven.json with `entries` (none: proven)."""
    with locked(UNPROVEN):
        rows = [r for r in read_json(UNPROVEN, []) if r["stage"] != stage] + entries
        rows.sort(key=lambda r: (r["stage"], r["mode"], r.get("wind") or []))
        write_atomic(UNPROVEN, "[\n" + ",\n".join("  " + json.dumps(r) for r in rows) + ("\n" if rows else "")
                     + "]\n")
