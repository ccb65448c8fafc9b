"""Tutorial pages: small drawn scenes of how to throw, collect and use each monkey's skill
(640x360 px, Tutorial/tutorial_popup_*). Each page is built from one kit: sky and ground,
the launcher tree, monkeys, blocks, bananas, a pointing hand and motion marks."""
import math
from common import *
from objects import monkey_face, sparkle
from targets import banana_shape, place

W, H = 640, 360
GROUND = 296
DARK = '#2a1606'

# fur (dark, mid, light) by species, for the flying monkey of each skill page
FUR = {
    'gold': ('#2e3222', '#7f8c5c', '#d9dcc6'),
    'baboon': ('#3a3218', '#a39354', '#ea98a0'),
    'macaque': ('#4a2e10', '#c8903f', '#ec7a70'),
    'lemur': ('#25282c', '#a3a8ae', '#f4f4f0'),
    'proboscis': ('#4a2208', '#dc7a2c', '#f5c9a0'),
    'gibbion': ('#121014', '#3e3a41', '#f3efe8'),
    'gorilla': ('#141316', '#45444c', '#c3c7cf'),
    'plain': ('#3a2210', '#96602e', '#f5d0a6'),
}


def scene():
    doc = Doc(W, H)
    sky = doc.lin([(0, '#7cc8f0'), (1, '#d8f2ff')], 0, 0, 0, 1)
    doc.add(rect(0, 0, W, H, fill=sky))
    for (x, y, s) in [(120, 60, 1), (420, 40, 0.8), (560, 90, 0.6)]:
        doc.add(ellipse(x, y, 46 * s, 16 * s, fill='#ffffff', op=0.85))
        doc.add(ellipse(x + 24 * s, y - 8 * s, 28 * s, 14 * s, fill='#ffffff', op=0.85))
    doc.add(path(f"M0,{GROUND-30} Q160,{GROUND-70} 320,{GROUND-34} T640,{GROUND-40} L640,{GROUND} L0,{GROUND}Z", fill='#8fd06a', op=0.7))
    g = doc.lin([(0, '#6ac23a'), (0.25, '#4a9a2a'), (0.3, '#8a5a32'), (1, '#5a3a1e')], 0, 0, 0, 1)
    doc.add(rect(0, GROUND, W, H - GROUND, fill=g))
    doc.add(line(0, GROUND, W, GROUND, stroke='#2e5a18', sw=4))
    return doc


def tree(doc, x=110, base=GROUND):
    bark = doc.lin([(0, '#a0683a'), (1, '#6a3e1e')], 0, 0, 1, 0)
    d = (f"M{x-20},{base} L{x-14},{base-92} L{x-46},{base-160} L{x-32},{base-168} L{x},{base-118} "
         f"L{x+32},{base-168} L{x+46},{base-160} L{x+14},{base-92} L{x+20},{base}Z")
    for (lx, ly) in [(x - 52, base - 150), (x + 52, base - 150), (x - 40, base - 126), (x + 40, base - 126)]:
        doc.add(circle(lx, ly, 16, fill='#4fae34', stroke='#1d4a14', sw=3))
    doc.add(path(d, fill=bark, stroke='#3a1c08', sw=5))
    return (x - 39, base - 164), (x + 39, base - 164)


def band(doc, tips, at=None):
    (lx, ly), (rx, ry) = tips
    if at is None:
        doc.add(path(f"M{lx},{ly} Q{(lx+rx)/2},{ly+14} {rx},{ry}", stroke='#5a2e14', sw=6))
    else:
        doc.add(polyline([(lx, ly), at, (rx, ry)], stroke='#5a2e14', sw=6))


def monkey(doc, x, y, s=1.45, fur='plain', rot=0):
    dark, mid, light = FUR[fur]
    g = []
    saved = doc.body
    doc.body = g
    doc.add(ellipse(x, y + 16 * s, 16 * s, 13 * s, fill=mid, stroke=dark, sw=3))
    monkey_face(doc, x, y - 4 * s, 20 * s, dark, mid, light)
    doc.body = saved
    doc.add(f'<g transform="rotate({f(rot)} {f(x)} {f(y)})">' + ''.join(g) + '</g>')


def blocks(doc, x=470, base=GROUND, kinds=('wood', 'wood', 'ice'), tumble=0):
    cols = {'wood': ('#e0a060', '#9a5a28', '#4a2208'), 'ice': ('#e8fbff', '#9ad8f0', '#3a7a9a'),
            'stone': ('#c8ccd2', '#8a9098', '#3a3e44')}
    tops = []
    y = base
    for i, k in enumerate(kinds):
        l, m, o = cols[k]
        g = doc.lin([(0, l), (1, m)], 0, 0, 0, 1)
        w, h = (120, 28) if i % 2 == 0 else (32, 76)
        dx = tumble * (i + 1) * 14
        rot = tumble * (i + 1) * 12
        if i % 2 == 0:
            doc.add(f'<g transform="rotate({f(rot)} {f(x+dx)} {f(y-h/2)})">' + rect(x + dx - w / 2, y - h, w, h, rx=4, fill=g, stroke=o, sw=3) + '</g>')
        else:
            for sx in (-42, 42):
                doc.add(f'<g transform="rotate({f(rot)} {f(x+dx+sx)} {f(y-h/2)})">' + rect(x + dx + sx - w / 2, y - h, w, h, rx=4, fill=g, stroke=o, sw=3) + '</g>')
        y -= h
        tops.append((x + dx, y))
    return tops[-1]


def banana(doc, x, y, s=1.4, rot=10):
    doc.add(place(banana_shape(doc, 48 * s, sw=3.5), x - 20 * s, y, rot))


def hand(doc, x, y, s=1.3, pressing=True):
    """A pointing hand whose fingertip is at (x, y)."""
    skin, out = '#ffe0c0', '#5a3210'
    d = (f"M{f(x)},{f(y)} C{f(x+6*s)},{f(y)} {f(x+8*s)},{f(y+4*s)} {f(x+8*s)},{f(y+10*s)} L{f(x+8*s)},{f(y+30*s)} "
         f"C{f(x+14*s)},{f(y+26*s)} {f(x+22*s)},{f(y+28*s)} {f(x+22*s)},{f(y+34*s)} C{f(x+28*s)},{f(y+31*s)} {f(x+36*s)},{f(y+34*s)} {f(x+36*s)},{f(y+40*s)} "
         f"C{f(x+42*s)},{f(y+38*s)} {f(x+48*s)},{f(y+42*s)} {f(x+48*s)},{f(y+48*s)} L{f(x+46*s)},{f(y+66*s)} C{f(x+44*s)},{f(y+76*s)} {f(x+34*s)},{f(y+82*s)} {f(x+22*s)},{f(y+82*s)} "
         f"L{f(x+10*s)},{f(y+82*s)} C{f(x)},{f(y+82*s)} {f(x-8*s)},{f(y+74*s)} {f(x-12*s)},{f(y+64*s)} L{f(x-20*s)},{f(y+44*s)} C{f(x-22*s)},{f(y+38*s)} {f(x-14*s)},{f(y+34*s)} {f(x-8*s)},{f(y+40*s)} "
         f"L{f(x-6*s)},{f(y+44*s)} L{f(x-6*s)},{f(y+10*s)} C{f(x-6*s)},{f(y+4*s)} {f(x-4*s)},{f(y)} {f(x)},{f(y)}Z")
    doc.add(path(d, fill=skin, stroke=out, sw=3.5))
    doc.add(rect(x - 2 * s, y + 4 * s, 6 * s, 8 * s, rx=3 * s, fill='#ffffff', op=0.6))
    if pressing:
        for r, op in ((14, 0.9), (24, 0.5)):
            doc.add(circle(x, y, r * s, stroke='#ffffff', sw=4, op=op))


def arrow(doc, pts_, col='#ff8a1e', sw=8, dashed=False):
    d = 'M' + ' L'.join(f"{f(x)},{f(y)}" for x, y in pts_)
    extra = 'stroke-dasharray="14 10"' if dashed else ''
    doc.add(path(d, stroke=DARK, sw=sw + 5, extra=extra))
    doc.add(path(d, stroke=col, sw=sw, extra=extra))
    (x1, y1), (x2, y2) = pts_[-2], pts_[-1]
    a = math.atan2(y2 - y1, x2 - x1)
    head = [(x2 + 8 * math.cos(a), y2 + 8 * math.sin(a)), (x2 - 18 * math.cos(a - 0.6), y2 - 18 * math.sin(a - 0.6)),
            (x2 - 18 * math.cos(a + 0.6), y2 - 18 * math.sin(a + 0.6))]
    doc.add(polygon(head, fill=col, stroke=DARK, sw=4))


def arc(x0, y0, x1, y1, lift, n=14):
    return [(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - lift * 4 * t * (1 - t)) for t in (i / n for i in range(n + 1))]


def guide(doc, pts_):
    for (x, y) in pts_[1::2]:
        doc.add(circle(x, y, 5, fill='#ffffff', stroke=DARK, sw=2, op=0.9))


def impact(doc, x, y, s=1.0):
    p = []
    for k in range(16):
        a = k * math.pi / 8
        r = (34 if k % 2 == 0 else 16) * s
        p.append((x + r * math.cos(a), y + r * math.sin(a)))
    doc.add(polygon(p, fill='#fff27a', stroke='#d06a10', sw=4))


def star(doc, x, y, R, on=True):
    P = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = R if k % 2 == 0 else R * 0.45
        P.append((x + r * math.cos(a), y + r * math.sin(a)))
    doc.add(polygon(P, fill='#ffd21e' if on else '#6a6e78', stroke='#6a3204' if on else '#1a1c22', sw=5))


def check(doc, x, y, s=1.0):
    doc.add(circle(x, y, 22 * s, fill='#52b830', stroke='#173f0a', sw=4))
    doc.add(path(f"M{f(x-10*s)},{f(y)} L{f(x-3*s)},{f(y+8*s)} L{f(x+11*s)},{f(y-9*s)}", stroke='#ffffff', sw=6 * s))


def queue(doc, n=2, fur='plain'):
    for i in range(n):
        monkey(doc, 40 - i * 44, GROUND - 34, 1.1, fur)


# ---------------------------------------------------------------- the first tutorial

def shot(page):
    doc = scene()
    tips = tree(doc)
    rest = (110, GROUND - 156)
    top = (470, GROUND - 132)
    if page[:2] in ('01', '02') or page == '03_02':
        top = blocks(doc, tumble=1 if page == '02_02' else 0)
    banana_at = (top[0], top[1] - 26)
    if page == '01_01':
        band(doc, tips, rest)
        monkey(doc, *rest)
        banana(doc, *banana_at)
        hand(doc, rest[0] + 6, rest[1] + 10)
    elif page == '01_02':
        pulled = (60, GROUND - 124)
        band(doc, tips, pulled)
        monkey(doc, *pulled, rot=-15)
        banana(doc, *banana_at)
        hand(doc, pulled[0] + 4, pulled[1] + 10)
        arrow(doc, [(rest[0] + 10, rest[1] + 4), (pulled[0] + 30, pulled[1] + 18)], '#ffffff', 6)
        guide(doc, arc(rest[0], rest[1], banana_at[0] - 40, banana_at[1], 70))
    elif page == '01_03':
        band(doc, tips)
        path_ = arc(rest[0], rest[1], banana_at[0] - 40, banana_at[1], 70)
        guide(doc, path_[:7])
        monkey(doc, *path_[7], rot=20)
        banana(doc, *banana_at)
        hand(doc, 60, GROUND - 70, pressing=False)
    elif page == '02_01':
        band(doc, tips)
        impact(doc, top[0] - 50, top[1] + 20)
        monkey(doc, top[0] - 56, top[1] + 10, rot=35)
        banana(doc, *banana_at)
    elif page == '02_02':
        band(doc, tips)
        banana(doc, banana_at[0] + 40, banana_at[1] + 60, rot=70)
        monkey(doc, top[0] - 80, GROUND - 20, rot=90)
        arrow(doc, [(banana_at[0] + 20, banana_at[1] + 10), (banana_at[0] + 60, banana_at[1] + 70)], '#ffffff', 5)
    elif page == '02_03':
        band(doc, tips)
        doc.add(rect(14, 12, 120, 50, rx=22, fill='#1a0e06', fop=0.5, stroke='#ffffff', sw=3, sop=0.6))
        banana(doc, 50, 46, 0.8)
        check(doc, 104, 37, 0.8)
        arrow(doc, arc(banana_at[0], banana_at[1], 150, 50, 60), '#ffe23a', 6, dashed=True)
    elif page == '03_01':
        band(doc, tips, rest)
        monkey(doc, *rest)
        for i, x in enumerate((360, 470, 580)):
            banana(doc, x, GROUND - 60 - (i % 2) * 40)
            check(doc, x + 4, GROUND - 110 - (i % 2) * 40, 0.7)
    elif page == '03_02':
        band(doc, tips, rest)
        monkey(doc, *rest)
        queue(doc, 2)
        arrow(doc, arc(60, GROUND - 70, rest[0] - 10, rest[1] + 20, 40), '#ffffff', 5)
        banana(doc, *banana_at)
    elif page == '03_03':
        band(doc, tips)
        for i, (x, R) in enumerate(((230, 40), (320, 54), (410, 40))):
            star(doc, x, 150 - (14 if i == 1 else 0), R)
        for (x, y) in ((180, 90), (460, 96), (320, 60)):
            sparkle(doc, x, y, 12)
    elif page == '03_04':
        band(doc, tips)
        queue(doc, 2)
        for i, x in enumerate((250, 320, 390)):
            star(doc, x, 110, 26)
        check(doc, 320, 200, 1.6)
    return doc


# ---------------------------------------------------------------- the skill tutorials

def skill_page(species, n):
    doc = scene()
    tips = tree(doc)
    band(doc, tips)
    kinds = ('stone', 'stone', 'stone') if species == 'gorilla' else (('ice', 'ice', 'wood') if species == 'macaque' else ('wood', 'wood', 'ice'))
    flight = arc(110, GROUND - 156, 430, GROUND - 150, 80)
    if n == 1:
        top = blocks(doc, kinds=kinds)
        banana(doc, top[0], top[1] - 26)
        guide(doc, flight[:9])
        mx, my = flight[9]
        monkey(doc, mx, my, fur=species, rot=15)
        hand(doc, mx + 30, my + 40)
        return doc
    if n == 2:
        top = blocks(doc, kinds=kinds)
        banana(doc, top[0], top[1] - 26)
        mx, my = flight[9]
        skill_effect(doc, species, mx, my)
        return doc
    top = blocks(doc, kinds=kinds, tumble=1)
    banana(doc, top[0] + 60, GROUND - 24, rot=80)
    impact(doc, 470, GROUND - 60, 1.2)
    sparkle(doc, 540, 120, 14, '#ffe23a')
    return doc


def skill_effect(doc, species, x, y):
    if species == 'gold':
        for a in (-30, 0, 30):
            r = math.radians(a)
            monkey(doc, x + 80 * math.cos(r), y - 80 * math.sin(r), 0.8, 'gold', -a)
            arrow(doc, [(x, y), (x + 60 * math.cos(r), y - 60 * math.sin(r))], '#c8e05a', 5)
    elif species == 'baboon':
        monkey(doc, x, y, fur='baboon')
        for R in (40, 62, 84):
            doc.add(path(f"M{f(x + R*math.cos(-0.78))},{f(y + R*math.sin(-0.78))} A{R},{R} 0 0 1 {f(x + R*math.cos(0.78))},{f(y + R*math.sin(0.78))}", stroke=DARK, sw=10))
            doc.add(path(f"M{f(x + R*math.cos(-0.78))},{f(y + R*math.sin(-0.78))} A{R},{R} 0 0 1 {f(x + R*math.cos(0.78))},{f(y + R*math.sin(0.78))}", stroke='#ffb43a', sw=5))
    elif species == 'macaque':
        for dy in (-16, 0, 16):
            doc.add(line(x - 110, y + dy, x - 30, y + dy, stroke='#ffffff', sw=5, op=0.9))
        monkey(doc, x, y, fur='macaque', rot=5)
        arrow(doc, [(x + 30, y), (x + 120, y + 10)], '#ff6a3a', 7)
    elif species == 'lemur':
        monkey(doc, x, y, fur='lemur')
        d = f"M{x},{y} m-10,0 a10,10 0 1,1 20,0 a22,22 0 1,1 -44,0 a34,34 0 1,1 68,0"
        doc.add(path(d, stroke=DARK, sw=9))
        doc.add(path(d, stroke='#e0e4ea', sw=4))
    elif species == 'proboscis':
        monkey(doc, x, y, fur='proboscis', rot=40)
        arrow(doc, [(x + 20, y + 20), (x + 110, y + 100)], '#ffb43a', 8)
    elif species == 'gibbion':
        monkey(doc, x, y, fur='gibbion')
        doc.add(polygon([(x - 16, y + 40), (x + 14, y + 36), (x + 22, y + 58), (x, y + 68), (x - 22, y + 58)], fill='#9aa0a8', stroke=DARK, sw=4))
        arrow(doc, [(x, y + 74), (x, y + 130)], '#ffffff', 6)
    elif species == 'gorilla':
        monkey(doc, x + 40, y - 10, 1.2, 'gorilla')
        arrow(doc, [(x + 40, y + 30), (x + 40, GROUND - 90)], '#ff4a2a', 9)


SKILL_SETS = ('gold', 'baboon', 'macaque', 'lemur', 'proboscis', 'gibbion', 'gorilla')


def main():
    for page in ('01_01', '01_02', '01_03', '02_01', '02_02', '02_03', '03_01', '03_02', '03_03', '03_04'):
        shot(page).save(f'Tutorial/tutorial_popup_shot{page}.svg')
    for species in SKILL_SETS:
        for n in (1, 2, 3):
            skill_page(species, n).save(f'Tutorial/tutorial_popup_skill_{species}_monkey_0{n}.svg')


if __name__ == '__main__':
    main()
