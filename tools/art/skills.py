"""Skill art: the effect rigs shown when a species uses its skill, the gibbon's rock, the
dashed trail texture and the HUD's skill pictures (one per monkey kind)."""
import json
import math
import os
from common import *


def save_json(rel, obj):
    path_ = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with open(path_, 'w') as fh:
        json.dump(obj, fh, indent=1)


# ------------------------------------------------------------------ pictures

def sparkle_star(size, core, edge):
    """A four-pointed sparkle."""
    W = size * PX
    doc = Doc(W, W)
    c = W / 2
    g = doc.rad([(0, '#ffffff'), (0.35, core), (1, edge)], 0.5, 0.5, 0.5)
    p = []
    for k in range(8):
        a = math.pi / 4 * k - math.pi / 2
        r = c * (0.96 if k % 2 == 0 else 0.3)
        p.append((c + r * math.cos(a), c + r * math.sin(a)))
    doc.add(polygon(p, fill=g, stroke=mix(edge, '#000000', 0.3), sw=1.6))
    doc.add(circle(c, c, c * 0.16, fill='#ffffff', op=0.9))
    return doc


def ring(size, color, width):
    W = size * PX
    doc = Doc(W, W)
    doc.add(circle(W / 2, W / 2, W / 2 - width * 0.6, stroke=color, sw=width))
    doc.add(circle(W / 2, W / 2, W / 2 - width * 1.4, stroke='#ffffff', sw=width * 0.3, op=0.6))
    return doc


def arc_wave(w, h, color):
    """One curved sound wave, opening to the right."""
    doc = Doc(w * PX, h * PX)
    W, H = w * PX, h * PX
    d = f"M{f(W*0.2)},{f(H*0.06)} Q{f(W*0.95)},{f(H*0.5)} {f(W*0.2)},{f(H*0.94)}"
    doc.add(path(d, stroke=mix(color, '#000000', 0.35), sw=W * 0.22))
    doc.add(path(d, stroke=color, sw=W * 0.14))
    doc.add(path(d, stroke='#ffffff', sw=W * 0.04, op=0.7))
    return doc


def speed_streak(w, h, color):
    """A tapered streak, thick at the right end."""
    W, H = w * PX, h * PX
    doc = Doc(W, H)
    g = doc.lin([(0, color, 0), (0.7, color, 0.85), (1, '#ffffff', 1)], 0, 0, 1, 0)
    d = f"M2,{f(H/2)} Q{f(W*0.6)},{f(H*0.15)} {f(W-H/2)},{f(H*0.12)} A{f(H*0.38)},{f(H*0.38)} 0 0 1 {f(W-H/2)},{f(H*0.88)} Q{f(W*0.6)},{f(H*0.85)} 2,{f(H/2)}Z"
    doc.add(path(d, fill=g))
    return doc


def dust_puff(size, color):
    W = size * PX
    doc = Doc(W, W * 0.6)
    H = W * 0.6
    g = doc.rad([(0, '#ffffff'), (0.5, color), (1, mix(color, '#000000', 0.25))], 0.45, 0.35, 0.7)
    blobs = [(0.25, 0.62, 0.2), (0.45, 0.45, 0.26), (0.68, 0.55, 0.22), (0.52, 0.7, 0.2)]
    for bx, by, br in blobs:
        doc.add(circle(W * bx, H * by, W * br, fill=mix(color, '#000000', 0.35)))
    for bx, by, br in blobs:
        doc.add(circle(W * bx, H * by, W * br - 2.5, fill=g))
    return doc


def rock():
    W = 0.72 * PX
    doc = Doc(W, W)
    g = doc.rad([(0, '#c9c2b6'), (0.55, '#8f877b'), (1, '#5a544c')], 0.38, 0.32, 0.7)
    p = [(0.5, 0.06), (0.82, 0.16), (0.96, 0.48), (0.84, 0.84), (0.5, 0.96), (0.16, 0.86), (0.05, 0.5), (0.18, 0.16)]
    p = [(W * x, W * y) for x, y in p]
    doc.add(path(smooth_closed(p), fill=g, stroke='#2e2a26', sw=3))
    doc.add(path(f"M{f(W*0.3)},{f(W*0.55)} Q{f(W*0.45)},{f(W*0.62)} {f(W*0.55)},{f(W*0.78)}", stroke='#4a443e', sw=2, op=0.7))
    doc.add(path(f"M{f(W*0.6)},{f(W*0.3)} L{f(W*0.72)},{f(W*0.42)}", stroke='#4a443e', sw=1.6, op=0.6))
    doc.add(ellipse(W * 0.36, W * 0.28, W * 0.14, W * 0.07, rot=-25, fill='#ffffff', op=0.35))
    return doc


def trail_dashes():
    """One period of the flight trail: a rounded dash over the middle of the tile (phases 0.3
    to 0.7), gaps at both ends, so a trail cut at phase 0.3 or 0.7 never ends in half a dash."""
    doc = Doc(64, 16)
    x0, x1 = 64 * 0.3, 64 * 0.7
    doc.add(rect(x0, 3, x1 - x0, 10, rx=5, fill='#ffffff', stroke='#3a3a3a', sw=1.4, op=0.9))
    doc.add(rect(x0 + 3, 5, x1 - x0 - 8, 2.5, rx=1.2, fill='#ffffff', op=0.8))
    return doc


# ------------------------------------------------------------------ effect rigs

def K(t, **kw):
    d = {'t': round(t, 3)}
    for a, b in kw.items():
        d[a] = round(b, 3) if isinstance(b, float) else b
    return d


def part(name, sprite, x, y, w, h, rot=0, order=0, parent='root', px=0.5, py=0.5):
    return dict(name=name, sprite=sprite, parent=parent, x=round(x, 3), y=round(y, 3), w=round(w, 3),
                h=round(h, 3), pivotX=px, pivotY=py, rot=rot, order=order)


def fx_split():
    """Golden sparkles bursting outwards from the monkey as it splits."""
    parts, keys = [], {}
    for i in range(6):
        a = math.pi / 3 * i + 0.3
        name = f'spark{i}'
        parts.append(part(name, 'Sprites/Effects/spark_gold', 0, 0, 0.34, 0.34, order=i))
        dx, dy = math.cos(a) * 0.9, math.sin(a) * 0.9
        keys[name] = [K(0, x=0.0, y=0.0, sx=0.3, sy=0.3, alpha=1.0, rot=0),
                      K(0.25, x=dx * 0.7, y=dy * 0.7, sx=1.1, sy=1.1, rot=60),
                      K(0.55, x=dx, y=dy, sx=0.6, sy=0.6, alpha=0.0, rot=120)]
    parts.append(part('ring', 'Sprites/Effects/ring_gold', 0, 0, 0.9, 0.9, order=8))
    keys['ring'] = [K(0, sx=0.4, sy=0.4, alpha=1.0), K(0.35, sx=1.6, sy=1.6, alpha=0.0)]
    return dict(parts=parts, skins={'default': {}},
                animations={'play': dict(duration=0.6, loop=False, keys=keys)})


def fx_roar():
    """Three sound waves rolling forward from the baboon's mouth (the skill's push cone)."""
    parts, keys = [], {}
    for i in range(3):
        name = f'wave{i}'
        parts.append(part(name, 'Sprites/Effects/wave', 0.3, 0, 0.5, 1.2, order=i))
        t0 = i * 0.12
        keys[name] = [K(0, x=0.3, sx=0.3, sy=0.3, alpha=0.0), K(t0, x=0.3, sx=0.4, sy=0.4, alpha=1.0),
                      K(t0 + 0.45, x=2.0, sx=1.3, sy=1.8, alpha=0.0), K(0.8, x=2.0, alpha=0.0)]
    return dict(parts=parts, skins={'default': {}},
                animations={'play': dict(duration=0.8, loop=False, keys=keys)})


def fx_dash():
    """Fiery speed streaks behind the macaque while it races (loops until it lands)."""
    parts, keys = [], {}
    for i, (y, l) in enumerate(((0.18, 1.1), (0.0, 1.4), (-0.2, 1.0))):
        name = f'streak{i}'
        parts.append(part(name, 'Sprites/Effects/streak', -0.75, y, l, 0.22, order=i))
        keys[name] = [K(0, x=-0.7, sx=0.8, alpha=0.9), K(0.12, x=-0.85, sx=1.1, alpha=1.0), K(0.25, x=-0.7, sx=0.8, alpha=0.9)]
    return dict(parts=parts, skins={'default': {}},
                animations={'play': dict(duration=0.25, loop=True, keys=keys)})


def fx_slam():
    """The gorilla's plunge: a shock ring under its fists and dust thrown up (loops in the fall)."""
    parts = [part('ring', 'Sprites/Effects/ring_grey', 0, -0.45, 1.1, 0.5, order=0),
             part('puffL', 'Sprites/Effects/puff', -0.45, -0.3, 0.6, 0.36, order=1),
             part('puffR', 'Sprites/Effects/puff', 0.45, -0.3, 0.6, 0.36, order=1)]
    keys = {'ring': [K(0, sx=0.6, sy=0.6, alpha=0.9), K(0.2, sx=1.2, sy=1.2, alpha=0.3), K(0.3, sx=0.6, sy=0.6, alpha=0.9)],
            'puffL': [K(0, x=-0.35, y=-0.25, alpha=0.8), K(0.15, x=-0.55, y=-0.1, alpha=0.4), K(0.3, x=-0.35, y=-0.25, alpha=0.8)],
            'puffR': [K(0, x=0.35, y=-0.25, alpha=0.8), K(0.15, x=0.55, y=-0.1, alpha=0.4), K(0.3, x=0.35, y=-0.25, alpha=0.8)]}
    return dict(parts=parts, skins={'default': {}},
                animations={'play': dict(duration=0.3, loop=True, keys=keys)})


# ------------------------------------------------------------------ HUD skill pictures

ICON_BG = {'baby': ('#c8a070', '#7a5230'), 'cercopithecus': ('#ffd24a', '#a8780a'), 'papio': ('#f08a90', '#9a3a44'),
           'macaca': ('#ff8a4a', '#a84010'), 'lemur': ('#dfe3e8', '#5e646c'), 'nasalis': ('#ffb070', '#a85a1a'),
           'hylobatidae': ('#a8a0b8', '#3e3848'), 'gorilla': ('#9aa0ac', '#2e3038')}


def icon(kind):
    """A round badge with the skill drawn as a symbol; the plain monkey's badge is empty."""
    W = 96
    doc = Doc(W, W)
    light, dark = ICON_BG[kind]
    g = doc.rad([(0, '#ffffff'), (0.45, light), (1, dark)], 0.4, 0.35, 0.7)
    doc.add(circle(48, 48, 44, fill=g, stroke='#2a1a0a', sw=4))
    doc.add(circle(48, 48, 38, stroke='#ffffff', sw=2, op=0.5))
    ink = '#2a1a0a'
    if kind == 'cercopithecus':  # one arrow splitting into three
        doc.add(path("M18,48 L46,48", stroke=ink, sw=7))
        for dy in (-18, 0, 18):
            doc.add(path(f"M46,48 L72,{48 + dy}", stroke=ink, sw=6))
            doc.add(circle(74, 48 + dy, 7, fill='#ffe680', stroke=ink, sw=3))
    elif kind == 'papio':  # a cone of waves
        for r in (18, 30, 42):
            doc.add(path(f"M{f(24 + r * 0.7)},{f(48 - r * 0.7)} Q{f(24 + r * 1.05)},48 {f(24 + r * 0.7)},{f(48 + r * 0.7)}", stroke=ink, sw=6))
        doc.add(circle(24, 48, 7, fill=ink))
    elif kind == 'macaca':  # a fast flat arrow with speed lines
        doc.add(path("M30,48 L70,48 M58,36 L72,48 L58,60", stroke=ink, sw=7))
        for y in (34, 48, 62):
            doc.add(path(f"M14,{y} L{26 if y != 48 else 22},{y}", stroke=ink, sw=5, op=0.7))
    elif kind == 'lemur':  # a spinning striped tail
        doc.add(path("M48,48 m-24,0 a24,24 0 1,1 24,24", stroke=ink, sw=12))
        doc.add(path("M48,48 m-24,0 a24,24 0 1,1 24,24", stroke='#ffffff', sw=7, extra='stroke-dasharray="7 7"', cap='butt'))
        doc.add(path("M42,64 L50,74 L56,62", fill=ink))
    elif kind == 'nasalis':  # a dive arrow down and forward
        doc.add(path("M22,24 Q40,30 62,66", stroke=ink, sw=8))
        doc.add(path("M48,66 L66,72 L66,52", stroke=ink, sw=7))
        for x in (34, 50, 66):
            doc.add(path(f"M{x - 8},80 L{x + 8},80", stroke=ink, sw=4, op=0.6))
    elif kind == 'hylobatidae':  # a rock falling straight down
        doc.add(path("M48,18 L48,50", stroke=ink, sw=6, extra='stroke-dasharray="6 5"'))
        doc.add(circle(48, 62, 16, fill='#a09888', stroke=ink, sw=4))
        doc.add(path("M40,60 Q48,66 54,58", stroke=ink, sw=2.5))
    elif kind == 'gorilla':  # a fist smashing down with a burst
        doc.add(path("M48,14 L48,44", stroke=ink, sw=8))
        doc.add(path("M38,36 L48,48 L58,36", stroke=ink, sw=7))
        for a in range(-60, 241, 60):
            r = math.radians(a)
            doc.add(path(f"M{f(48 + 14 * math.cos(r))},{f(66 - 10 * math.sin(r))} L{f(48 + 28 * math.cos(r))},{f(66 - 20 * math.sin(r))}", stroke=ink, sw=5))
    else:  # the plain monkey: no skill
        doc.add(circle(48, 48, 10, fill=dark, op=0.5))
    return doc


KINDS = ['baby', 'cercopithecus', 'papio', 'macaca', 'lemur', 'nasalis', 'hylobatidae', 'gorilla']


def main():
    sparkle_star(0.34, '#ffe066', '#c88a10').save('Sprites/Effects/spark_gold.svg')
    ring(0.9, '#ffd040', 8).save('Sprites/Effects/ring_gold.svg')
    ring(1.1, '#d8d4cc', 10).save('Sprites/Effects/ring_grey.svg')
    arc_wave(0.5, 1.2, '#ffe2b8').save('Sprites/Effects/wave.svg')
    speed_streak(1.4, 0.22, '#ff8a2a').save('Sprites/Effects/streak.svg')
    dust_puff(0.6, '#d8c8a8').save('Sprites/Effects/puff.svg')
    rock().save('Sprites/Monkeys/rock.svg')
    trail_dashes().save('Sprites/Objects/trail_dashes.svg')
    for name, rig in (('fx_split', fx_split()), ('fx_roar', fx_roar()), ('fx_dash', fx_dash()), ('fx_slam', fx_slam())):
        save_json(f'Skeletons/{name}.json', rig)
    for k in KINDS:
        icon(k).save(f'Sprites/UI/skill_{k}.svg')


if __name__ == '__main__':
    main()
