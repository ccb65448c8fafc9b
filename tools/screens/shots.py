#!/usr/bin/env python3
"""Takes the screenshot set of every screen: each screen in every language at 1280x720, and the
menu, a stage and every pop-up at the other window shapes (960x720, 1480x540, 1024x1024,
2520x1080). Each picture is a real window under Xvfb (no window manager), reached through a
script of the game's own steps, so it can be redone after any change:

    tools/screens/shots.py --out /tmp/shots            # everything
    tools/screens/shots.py --out /tmp/shots --langs de,ru --screens options,shop
    tools/screens/shots.py --list                      # the screens it knows
    tools/screens/shots.py --out /tmp/big --settings '{"CANOPY_UI_SCALE": 150}'   # with options

Pictures land as OUT/<screen>/<lang>_<W>x<H>.png; with --sheets it also tiles each screen's
pictures into OUT/<screen>.png (ImageMagick's montage) for looking at many at once. The PNGs
are not kept in the repository.
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
LANGS = "en ko ja zhs zht de fr es it pt id vi tr th ru hi".split()
SIZES = ["960x720", "1480x540", "1024x1024", "2520x1080"]
SOLUTIONS = ROOT / "tests" / "solutions"


def solution(stage):
    return json.loads((SOLUTIONS / f"map{stage:04d}.json").read_text())


MENU = ["--scene", "MainScene", "--today", "2024-01-01"]
DAY_CLOSED = [{"button": ["EveryDayPopUp", 0]}, {"waitReal": 0.3}]
# Both monkeys thrown backwards off the field: the stage fails.
FAIL = [{"until": "seconds:0.6"}, {"key": "back", "if": "popup:TUTORIAL"},
        {"throw": [1.6, -0.4]}, {"waitReal": 0.2}, {"throw": [1.6, -0.4]},
        {"until": "popup:GOON", "timeout": 40}, {"waitReal": 0.6}]
ACCESS = DAY_CLOSED + [{"button": ["MainManager", 2]}, {"waitReal": 0.9}, {"button": ["OptionPopUp", 12]},
                       {"waitReal": 0.4}]
ITEMS_SPENT = [{"until": "state:PLAY"}] + [s for _ in range(3) for s in ({"item": 0}, {"wait": 1.3})] + \
    [{"item": 0}, {"waitReal": 0.5}]

# name: (arguments, script steps, settings, whether the extra window shapes are taken too)
SCREENS = {
    "intro": ([], [{"waitReal": 1.0}], {}, False),
    "agree": ([], [{"until": "scene:AgreeScene", "timeout": 10}, {"waitReal": 0.5}], {}, False),
    "consent": ([], [{"button": ["AgreeScene", 0]}, {"waitReal": 0.8}], {"CANOPY_CONSENT_REGION": 1}, False),
    "daily": (MENU, [{"waitReal": 0.8}], {}, True),
    "menu": (MENU, DAY_CLOSED + [{"waitReal": 0.5}], {}, True),
    "options": (MENU, DAY_CLOSED + [{"button": ["MainManager", 2]}, {"waitReal": 0.9}], {}, True),
    # The options for every player at each interface size, and with reduced motion.
    **{f"access_{scale}": (MENU, ACCESS, {"CANOPY_UI_SCALE": scale}, True) for scale in (100, 125, 150)},
    "access_still": (MENU, ACCESS, {"CANOPY_REDUCED_MOTION": 1}, True),
    "languages": (MENU, DAY_CLOSED + [{"button": ["MainManager", 2]}, {"waitReal": 0.9},
                                      {"button": ["OptionPopUp", 11]}, {"waitReal": 0.5}], {}, False),
    "coupon": (MENU, DAY_CLOSED + [{"button": ["MainManager", 2]}, {"waitReal": 0.9},
                                   {"button": ["OptionPopUp", 6]}, {"waitReal": 0.5},
                                   {"type": "กขคฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมย"}, {"waitReal": 0.3}], {}, False),
    "games": (MENU, DAY_CLOSED + [{"button": ["MainManager", 3]}, {"waitReal": 0.9}], {}, True),
    "achievements": (MENU, DAY_CLOSED + [{"button": ["MainManager", 3]}, {"waitReal": 0.9},
                                         {"button": ["GameCenterPopUp", 2]}, {"waitReal": 0.5}], {}, False),
    "shop_gold": (MENU, DAY_CLOSED + [{"button": ["MainManager", 1]}, {"waitReal": 0.5}], {}, True),
    "shop_items": (MENU, DAY_CLOSED + [{"button": ["MainManager", 1]}, {"waitReal": 0.4},
                                       {"button": ["ShopPopUp", 1]}, {"waitReal": 0.4}], {}, True),
    "shop_short": (MENU, DAY_CLOSED + [{"button": ["MainManager", 1]}, {"waitReal": 0.4},
                                       {"button": ["ShopPopUp", 1]}, {"button": ["ShopPopUp", 14]},
                                       {"waitReal": 0.5}], {}, True),
    "store": (MENU, DAY_CLOSED + [{"button": ["MainManager", 1]}, {"waitReal": 0.4},
                                  {"button": ["ShopPopUp", -10]}, {"waitReal": 0.5}], {}, False),
    "menu_exit": (MENU, DAY_CLOSED + [{"button": ["MainManager", 0]}, {"waitReal": 0.5}], {}, True),
    "menu_tutorial": (MENU, DAY_CLOSED + [{"button": ["MainManager", 9]}, {"waitReal": 0.5}], {}, True),
    # The basics' second page, whose line is the longest in most languages.
    "menu_tutorial_2": (MENU, DAY_CLOSED + [{"button": ["MainManager", 9]}, {"waitReal": 0.5},
                                            {"button": ["TutorialPopUp", 0]}, {"waitReal": 0.3}], {}, False),
    "advert": (MENU, DAY_CLOSED + [{"button": ["MainManager", 8]}, {"waitReal": 0.6}], {}, False),
    "stage": (["--stage", "2"], [{"until": "state:PLAY"}, {"waitReal": 0.5}], {}, True),
    # Stages with blocks of every material and banana crates, plain and with the colour-blind-safe
    # markers (tools/art/colour_vision.py shows them as the common colour-vision deficiencies do).
    **{f"{look}_{n}": (["--stage", str(n)], [{"until": "seconds:0.6"}, {"key": "back", "if": "popup:TUTORIAL"},
                                            {"until": "state:PLAY"}, {"waitReal": 0.5}],
                       {"CANOPY_MARKERS": int(look == "markers")}, False)
       for n in (14, 22, 30) for look in ("plain", "markers")},
    # Every material in every block shape (held in place) and the crates, for the same look.
    **{f"materials_{look}": (["--stage", "30", "--stage-file", str(ROOT / "tools/screens/materials.json")],
                             [{"until": "state:PLAY"}, {"waitReal": 0.6}], {"CANOPY_MARKERS": int(look == "markers")},
                             False) for look in ("plain", "markers")},
    "stage_tutorial": (["--stage", "1"], [{"until": "popup:TUTORIAL"}, {"waitReal": 0.5}], {}, True),
    "pause": (["--stage", "2"], [{"until": "state:PLAY"}, {"pause": True}, {"waitReal": 0.5}], {}, True),
    "stage_exit": (["--stage", "2"], [{"until": "state:PLAY"}, {"pause": True}, {"waitReal": 0.4},
                                      {"button": ["PausePopUp", 2]}, {"waitReal": 0.4}], {}, True),
    "retry": (["--stage", "2"], [{"until": "state:PLAY"}, {"pause": True}, {"waitReal": 0.4},
                                 {"button": ["PausePopUp", 3]}, {"waitReal": 0.4}], {}, True),
    "item_fail": (["--stage", "2"], ITEMS_SPENT, {}, True),
    "continue": (["--stage", "2"], FAIL, {}, True),
    "result_fail": (["--stage", "2"], FAIL + [{"button": ["GoonPopUp", 3]}, {"waitReal": 1.2}], {}, True),
    "result_clear": (["--stage", "1"], solution(1) + [{"until": "popup:RESULT", "timeout": 30},
                                                     {"waitReal": 3}], {}, True),
    "stage_shop": (["--stage", "2"], FAIL + [{"button": ["GoonPopUp", 0]}, {"waitReal": 0.5}], {}, True),
    "review": (["--stage", "5"], solution(5) + [{"until": "popup:REVIEW", "timeout": 30},
                                               {"waitReal": 0.6}], {}, True),
    # The last stage's result (stage 1's layout played as stage 550).
    "last_result": (["--stage", "550", "--stage-file", str(ROOT / "assets/Resources/Data/map0001.json")],
                    solution(1) + [{"until": "popup:RESULT", "timeout": 30}, {"waitReal": 3}], {}, False),
    "item_note": (["--stage", "2"], [{"until": "state:PLAY"}, {"item": 1}, {"waitReal": 0.8}], {}, True),
    "map_tool": (["--map-tool"], [{"waitReal": 1.0}], {}, True),
    "map_tool_play": (["--map-tool", "--stage", "2"], [{"waitReal": 0.5}, {"tool": "load"}, {"waitReal": 0.3},
                                                       {"tool": "play"}, {"waitReal": 1.5}], {}, True),
}


def shoot(binary, out, screen, lang, size, display, extra_settings):
    args, steps, settings, _ = SCREENS[screen]
    settings = {**settings, **extra_settings}
    target = out / screen / f"{lang}_{size}.png"
    target.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="canopy-shot-") as data:
        if settings:
            (pathlib.Path(data) / "settings.json").write_text(json.dumps(settings))
        script = pathlib.Path(data) / "script.json"
        script.write_text(json.dumps(steps))
        cmd = [str(binary), "--data-dir", data, "--lang", lang, "--size", size, *args, "--script", str(script),
               "--screenshot", str(target), "--after", "60", "--timeout", "90"]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        if display:
            env["DISPLAY"] = display
            run = cmd
        else:
            w, h = size.split("x")
            run = ["xvfb-run", "-a", "-s", f"-screen 0 {max(int(w), 1280)}x{max(int(h), 720)}x24", *cmd]
        r = subprocess.run(run, env=env, capture_output=True, text=True, timeout=180)
        ok = r.returncode == 0 and target.exists()
        return target, ok, (r.stderr.strip().splitlines() or [""])[-1]


def sheet(out, screen):
    pictures = sorted((out / screen).glob("*.png"))
    if not pictures or not shutil.which("montage"):
        return
    subprocess.run(["montage", *map(str, pictures), "-tile", "4x", "-geometry", "640x+4+4", "-title", screen,
                    str(out / f"{screen}.png")], check=True)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default=str(ROOT / "build" / "canopysling"))
    p.add_argument("--out", default="/tmp/canopy-shots")
    p.add_argument("--langs", default=",".join(LANGS))
    p.add_argument("--screens", default="")
    p.add_argument("--sizes", default="1280x720," + ",".join(SIZES),
                   help="1280x720 is taken in every language; the others in English")
    p.add_argument("--display", default="", help="an X display to use instead of one xvfb-run per picture")
    p.add_argument("--settings", default="{}",
                   help='settings for every picture, as JSON: \'{"CANOPY_UI_SCALE": 150}\'')
    p.add_argument("--jobs", type=int, default=3)
    p.add_argument("--sheets", action="store_true")
    p.add_argument("--list", action="store_true")
    o = p.parse_args()
    if o.list:
        print("\n".join(SCREENS))
        return 0
    out = pathlib.Path(o.out)
    screens = o.screens.split(",") if o.screens else list(SCREENS)
    unknown = [s for s in screens if s not in SCREENS]
    if unknown:
        p.error("unknown screens: " + ", ".join(unknown))
    jobs = []
    for screen in screens:
        for size in o.sizes.split(","):
            langs = o.langs.split(",") if size == "1280x720" else ["en"]
            if size != "1280x720" and not SCREENS[screen][3]:
                continue
            jobs += [(screen, lang, size) for lang in langs]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=o.jobs) as pool:
        futures = [pool.submit(shoot, o.binary, out, *j, o.display, json.loads(o.settings)) for j in jobs]
        for f in concurrent.futures.as_completed(futures):
            target, ok, last = f.result()
            if not ok:
                failed += 1
                print(f"FAILED {target}: {last}", file=sys.stderr)
    if o.sheets:
        for screen in screens:
            sheet(out, screen)
    print(f"{len(jobs) - failed} of {len(jobs)} pictures in {out}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
