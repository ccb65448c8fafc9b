"""Checks that stage layouts stand on their own: plays each stage without a throw for a few
seconds and reports anything that broke or fell.

    python3 tools/stages/check.py --binary build-content/canopysling [--dir DIR] [--stages 1-30]
"""
import argparse
import json
import os
import shutil
import subprocess
import tempfile

TUTORIAL_STAGES = {1, 3, 6, 9, 12, 15, 18, 20}
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def idle(binary, stage, path, seconds=6):
    work = tempfile.mkdtemp(prefix="canopy-check-")
    try:
        steps = [{"until": "seconds:0.6"}, {"tap": [0, 0]}] if stage in TUTORIAL_STAGES else []
        steps.append({"wait": seconds})
        sp = os.path.join(work, "s.json")
        with open(sp, "w") as f:
            json.dump(steps, f)
        out = subprocess.run([binary, "--headless", "--stage", str(stage), "--stage-file", path, "--script", sp,
                              "--report", "--data-dir", os.path.join(work, "d"), "--seed", "1"],
                             capture_output=True, text=True).stdout
        return json.loads([l for l in out.splitlines() if l.startswith("{")][-1])
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build-content", "canopysling"))
    ap.add_argument("--dir", default=os.path.join(ROOT, "assets", "Resources", "Data"))
    ap.add_argument("--stages", default="1-30")
    a = ap.parse_args()
    lo, _, hi = a.stages.partition("-")
    bad = 0
    for n in range(int(lo), int(hi or lo) + 1):
        r = idle(os.path.abspath(a.binary), n, os.path.join(a.dir, f"map{n:04d}.json"))
        ok = r["score"] == 0 and r["targets"]["collected"] == 0
        bad += not ok
        print(f"map{n:04d}: {'stands' if ok else 'MOVES'}  score {r['score']} targets "
              f"{r['targets']['collected']}/{r['targets']['total']} state {r['state']}")
    raise SystemExit(1 if bad else 0)


if __name__ == "__main__":
    main()
