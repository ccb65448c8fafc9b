"""Banana targets: bunch looks, vine-wrapped looks, flying banana, marker and the target rig."""
import math
from common import *
from monkeys import save_json

OUT = '#4a2c0c'


def banana_shape(doc, L, bruise=0, r=None, sw=2.4, ripe_grad=None):
    """Banana in local coords: stem end at origin, body along +x curving down then up (smile)."""
    t = L * 0.2
    d = (f"M0,{f(-t*0.5)} Q{f(L*0.5)},{f(-L*0.02)} {f(L)},{f(-L*0.24)} "
         f"Q{f(L*1.04)},{f(-L*0.13)} {f(L*0.95)},{f(-L*0.05)} "
         f"Q{f(L*0.5)},{f(L*0.56)} 0,{f(t*0.6)}Z")
    g = ripe_grad or doc.lin([(0, '#fff59a'), (0.45, '#ffd83a'), (1, '#e09a12')], 0, 0, 0, 1)
    out = [path(d, fill=g, stroke=OUT, sw=sw)]
    # ridge line + gloss
    out.append(path(f"M{f(L*0.08)},{f(t*0.1)} Q{f(L*0.5)},{f(L*0.3)} {f(L*0.9)},{f(-L*0.1)}", stroke='#c98a10', sw=1.1, op=0.7))
    out.append(path(f"M{f(L*0.15)},{f(-t*0.2)} Q{f(L*0.5)},{f(L*0.06)} {f(L*0.8)},{f(-L*0.14)}", stroke='#ffffff', sw=2, op=0.6))
    # tip
    out.append(ellipse(L * 0.97, -L * 0.15, L * 0.035, L * 0.05, fill='#4a2c0c'))
    # stem nub
    out.append(rect(-L * 0.1, -t * 0.3, L * 0.14, t * 0.6, rx=1.5, fill='#9b7a2a', stroke=OUT, sw=1.4))
    if bruise and r:
        for k in range(bruise * 2):
            u = r.uniform(0.25, 0.8)
            out.append(ellipse(L * u, L * (0.18 * math.sin(math.pi * u)) + r.uniform(-1, 1.5), r.uniform(1.6, 3.2), r.uniform(1.2, 2.2),
                               fill='#7a4a14', op=0.75))
    return out


def place(items, x, y, rot, mirror=False):
    s = ' scale(-1,1)' if mirror else ''
    return f'<g transform="translate({f(x)},{f(y)}) rotate({f(rot)}){s}">' + ''.join(items) + '</g>'


def crate(doc, damage, r):
    W = 102.4
    x0, y0, x1, y1 = 16, 58, 86.4, 99
    g = doc.lin([(0, '#e2a15e'), (1, '#93552a')], 0, 0, 0, 1)
    doc.add(ellipse(51.2, 99.5, 40, 3, fill='#000000', op=0.2))
    doc.add(rect(x0, y0, x1 - x0, y1 - y0, rx=3, fill=g, stroke=OUT, sw=3))
    # planks
    for k in (1, 2):
        yy = y0 + (y1 - y0) * k / 3
        doc.add(line(x0 + 2, yy, x1 - 2, yy, stroke='#6a3a16', sw=1.8))
        doc.add(line(x0 + 3, yy + 1.6, x1 - 3, yy + 1.6, stroke='#ffd9a8', sw=1, op=0.5))
    for k in range(3):
        yy = y0 + (y1 - y0) * (k + 0.5) / 3
        doc.add(path(f"M{f(x0+8)},{f(yy-2)} Q{f(51)},{f(yy+1.5)} {f(x1-10)},{f(yy-2.5)}", stroke='#6a3a16', sw=0.9, op=0.6))
    # corner posts
    for xx in (x0 + 5, x1 - 5):
        doc.add(rect(xx - 4, y0 + 1.5, 8, y1 - y0 - 3, fill='#b97436', stroke=OUT, sw=1.6))
        for yy in (y0 + 6, y1 - 6):
            doc.add(circle(xx, yy, 1.6, fill='#a9b0b6', stroke='#3b3f44', sw=0.8))
    if damage >= 1:
        c = [(44, y0 + 1), (47, y0 + 8), (43, y0 + 14), (48, y0 + 21)]
        doc.add(polyline(c, stroke='#3a1d08', sw=2))
    if damage >= 2:
        c = [(64, y1 - 1), (60, y1 - 9), (66, y1 - 16), (61, y1 - 24)]
        doc.add(polyline(c, stroke='#3a1d08', sw=2))
        doc.add(polygon([(x1 - 10, y0 + 1.5), (x1 - 22, y0 + 1.5), (x1 - 14, y0 + 7)], fill='#3a1d08'))


def bunch(look, vine=False):
    W = H = 102.4
    doc = Doc(W, H)
    r = rng(f"bunch{look}{vine}")
    crate(doc, 3 - look, r)
    bruise = {3: 0, 2: 1, 1: 2}[look]
    L = 40
    cx, cy = 51.2, 30
    # which bananas remain
    sets = {3: [(22, True), (55, True), (82, False), (22, False), (55, False)],
            2: [(25, True), (58, True), (28, False), (62, False)],
            1: [(40, True), (45, False)]}
    g = doc.lin([(0, '#fff59a'), (0.45, '#ffd83a'), (1, '#e09a12')], 0, 0, 0, 1)
    if look == 1:
        g = doc.lin([(0, '#f3e07a'), (0.5, '#d9b23a'), (1, '#a8741a')], 0, 0, 0, 1)
    order = sorted(sets[look], key=lambda a: -abs(a[0]))
    for ang, mir in order:
        a = -ang if mir else ang
        rot = (180 - ang) if mir else ang
        items = banana_shape(doc, L, bruise, r, ripe_grad=g)
        if mir:
            doc.add(place(items, cx, cy, -ang, mirror=True))
        else:
            doc.add(place(items, cx, cy, ang))
    # crown + stem
    doc.add(path(f"M{f(cx-3)},{f(cy+4)} L{f(cx-2.5)},{f(12)} Q{f(cx+2)},{f(8.5)} {f(cx+4.5)},{f(12)} L{f(cx+3.5)},{f(cy+4)}Z", fill='#8a6a22', stroke=OUT, sw=2.2))
    doc.add(ellipse(cx, cy + 3, 7.5, 5, fill='#a8862e', stroke=OUT, sw=2.2))
    doc.add(ellipse(cx - 2, cy + 1.5, 3, 1.6, fill='#ffffff', op=0.35))
    if look <= 2:
        # a few flies-free bruise dents / missing-banana scars on crown
        doc.add(circle(cx + 4, cy + 5, 1.6, fill='#5a3a10'))
    if vine:
        vg = doc.lin([(0, '#8ee05a'), (1, '#2f8a2a')], 0, 0, 0, 1)
        d = "M4,96 C18,70 34,92 46,66 C56,44 80,64 72,40 C66,22 84,16 96,8"
        doc.add(path(d, stroke='#1d4a14', sw=9))
        doc.add(path(d, stroke=vg, sw=5.5))
        doc.add(path(d, stroke='#c8ff9a', sw=1.4, op=0.6))
        d2 = "M98,92 C84,74 70,88 60,72 C52,60 30,60 26,44 C22,30 10,28 6,18"
        doc.add(path(d2, stroke='#1d4a14', sw=7.5))
        doc.add(path(d2, stroke=vg, sw=4.2))
        for (x, y, a) in [(22, 80, -30), (58, 52, 40), (84, 22, -60), (40, 60, 200), (12, 26, 150), (80, 82, 20)]:
            doc.add(place(leaf_items(doc, 15), x, y, a))
    return doc


def leaf_items(doc, L):
    g = doc.lin([(0, '#a6ec6a'), (1, '#2f8f2c')], 0, 0, 0.3, 1)
    d = f"M0,0 Q{f(L*0.45)},{f(-L*0.45)} {f(L)},0 Q{f(L*0.45)},{f(L*0.45)} 0,0Z"
    return [path(d, fill=g, stroke='#1d4a14', sw=1.8), path(f"M{f(L*0.1)},0 L{f(L*0.85)},0", stroke='#1d5a18', sw=1, op=0.8)]


def leaf_sprite():
    W, H = 0.3 * PX, 0.2 * PX
    doc = Doc(W, H)
    # stem root at (0.1W, 0.8H)
    doc.add(place(leaf_items(doc, 30), W * 0.1, H * 0.8, -22))
    return doc


def flying_banana():
    W = H = 0.35 * PX
    doc = Doc(W, H)
    items = banana_shape(doc, 36, 0, None, sw=2.4)
    doc.add(place(items, 6, 16, 20))
    return doc


def mark():
    W = H = 64
    doc = Doc(W, H)
    c = 32
    doc.add(circle(c, c, 22, stroke='#3a1208', sw=8))
    ring = doc.lin([(0, '#ff8a5a'), (1, '#d42a1a')], 0, 0, 0, 1)
    doc.add(circle(c, c, 22, stroke=ring, sw=4.5))
    doc.add(circle(c, c, 22, stroke='#ffffff', sw=1.2, op=0.6))
    for a in range(4):
        ang = a * math.pi / 2
        x1, y1 = c + math.cos(ang) * 13, c + math.sin(ang) * 13
        x2, y2 = c + math.cos(ang) * 30, c + math.sin(ang) * 30
        doc.add(line(x1, y1, x2, y2, stroke='#3a1208', sw=7))
        doc.add(line(x1, y1, x2, y2, stroke='#ffffff', sw=3.2))
    doc.add(circle(c, c, 4.5, fill='#ffd83a', stroke='#3a1208', sw=2.5))
    return doc


def rig():
    parts = [
        dict(name='bunch', sprite='Sprites/Targets/bunch_3', parent='root', x=0, y=0, w=0.8, h=0.8, pivotX=0.5, pivotY=0.5, rot=0, order=1),
        dict(name='leaf', sprite='Sprites/Targets/leaf', parent='bunch', x=0.03, y=0.3, w=0.3, h=0.2, pivotX=0.1, pivotY=0.2, rot=10, order=2),
    ]
    skins = {'default': {}}
    for i in (1, 2, 3):
        skins[str(i)] = {'bunch': f'Sprites/Targets/bunch_{i}'}
        skins[str(i + 3)] = {'bunch': f'Sprites/Targets/bunch_vine_{i}'}
    anims = {
        'box_ef': dict(duration=0.8, loop=False, keys={
            'bunch': [dict(t=0, sx=1, sy=1, rot=0), dict(t=0.1, sx=1.14, sy=0.86, rot=0), dict(t=0.25, sx=0.92, sy=1.1, rot=5),
                      dict(t=0.4, sx=1.05, sy=0.96, rot=-4), dict(t=0.6, sx=0.99, sy=1.01, rot=1.5), dict(t=0.8, sx=1, sy=1, rot=0)],
            'leaf': [dict(t=0, rot=0), dict(t=0.2, rot=-25), dict(t=0.4, rot=18), dict(t=0.6, rot=-6), dict(t=0.8, rot=0)],
        }),
        'idle': dict(duration=2.4, loop=True, keys={
            'bunch': [dict(t=0, sx=1, sy=1), dict(t=1.2, sx=1.01, sy=1.025), dict(t=2.4, sx=1, sy=1)],
            'leaf': [dict(t=0, rot=0), dict(t=1.2, rot=9), dict(t=2.4, rot=0)],
        }),
    }
    return dict(parts=parts, skins=skins, animations=anims)


def main():
    for i in (1, 2, 3):
        bunch(i).save(f"Sprites/Targets/bunch_{i}.svg")
        bunch(i, True).save(f"Sprites/Targets/bunch_vine_{i}.svg")
    leaf_sprite().save("Sprites/Targets/leaf.svg")
    flying_banana().save("Sprites/Targets/banana.svg")
    mark().save("Sprites/Targets/banana_mark.svg")
    save_json("Skeletons/target.json", rig())
    save_json("Skeletons/mark.json", mark_rig())


def mark_rig():
    """The target-acquisition marker: it sits on each target in turn, and on the chosen one
    `animation` locks on (spins in from wide, snaps tight, pulses once)."""
    ring = dict(name='ring', sprite='Sprites/Targets/banana_mark', parent='root', x=0, y=0, w=1.1, h=1.1,
                pivotX=0.5, pivotY=0.5, rot=0, order=0)
    keys = [dict(t=0, rot=90, sx=1.8, sy=1.8, alpha=0.3), dict(t=0.25, rot=0, sx=0.85, sy=0.85, alpha=1),
            dict(t=0.35, rot=0, sx=1.05, sy=1.05), dict(t=0.45, rot=0, sx=0.95, sy=0.95),
            dict(t=0.6, rot=0, sx=1.15, sy=1.15, alpha=1), dict(t=0.7, rot=0, sx=1, sy=1, alpha=0.9)]
    return dict(parts=[ring], skins={'default': {}},
                animations={'animation': dict(duration=0.7, loop=False, keys={'ring': keys})})


if __name__ == '__main__':
    main()
