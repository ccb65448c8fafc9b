#!/usr/bin/env python3
"""Contact sheets: a picture of every stage of a set, tiled, to look at the sets side by side.

Each stage is shown in a real window under Xvfb one second after it starts
(`--stage N --screenshot F --after 1`) and the pictures of one set (the stages that share a
background) are tiled four to a row. Needs Debian's python3-pil (tools/install-deps.sh
--content) and xvfb-run.

    /usr/bin/python3 tools/stages/sheets.py --stages 1-63 [--dir DIR] [--out build-sheets]
"""
import argparse
import concurrent.futures as cf
import os
import subprocess
import tempfile

from PIL import Image, ImageDraw

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
W, H = 640, 360


def shot(binary, n, stage_dir, out):
    path = os.path.join(out, f"stage{n:04d}.png")
    with tempfile.TemporaryDirectory(prefix="canopy-sheet-") as work:
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", binary, "--stage", str(n), "--screenshot", path,
               "--after", "1", "--data-dir", work, "--size", f"{W}x{H}", "--mode", "normal"]
        if stage_dir:
            cmd += ["--stage-file", os.path.join(stage_dir, f"map{n:04d}.json")]
        subprocess.run(cmd, capture_output=True, timeout=120)
    return path if os.path.exists(path) else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build-content", "canopysling"))
    ap.add_argument("--stages", default="1-550")
    ap.add_argument("--dir", default=None, help="stage files to show instead of the shipped ones")
    ap.add_argument("--out", default=os.path.join(ROOT, "build-sheets"))
    ap.add_argument("--workers", type=int, default=4)
    a = ap.parse_args()
    lo, _, hi = a.stages.partition("-")
    stages = list(range(int(lo), int(hi or lo) + 1))
    os.makedirs(a.out, exist_ok=True)
    with cf.ThreadPoolExecutor(a.workers) as pool:
        shots = dict(zip(stages, pool.map(lambda n: shot(os.path.abspath(a.binary), n, a.dir, a.out), stages)))
    sets = {}
    for n in stages:
        sets.setdefault(int(n * 0.125), []).append(n)
    for k, ns in sets.items():
        sheet = Image.new("RGB", (4 * W // 2, 2 * H // 2), "black")
        for i, n in enumerate(ns):
            if not shots[n]:
                continue
            im = Image.open(shots[n]).convert("RGB").resize((W // 2, H // 2))
            ImageDraw.Draw(im).text((4, H // 2 - 14), f"{n}", fill="white")
            sheet.paste(im, ((i % 4) * W // 2, (i // 4) * H // 2))
        path = os.path.join(a.out, f"set{k + 1:02d}.png")
        sheet.save(path)
        print(path)


if __name__ == "__main__":
    main()
