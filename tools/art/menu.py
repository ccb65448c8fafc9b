"""Main-menu pictures (pixel sizes for a 1280x720 screen, Sprites/Menu/*): the stage map (sky,
background tiles and roads per mode, the front layer), stage buttons with stars and locks,
mode tabs, the top-bar buttons and counters, the shop, the side panels and the notices.

The map's tiles are 1280 wide and sit under the pages of stage buttons: the road runs
through the nine button places of a page (x = 1280 / 9 * (j + 0.5), y = 230 - 62 sin(4 pi x /
1280) from the tile's top) and meets the next tile at the seam."""
import math
from common import *
from objects import gold_coin, monkey_face, sparkle
from monkeys import save_json

OUT = '#2a1606'
W_TILE, H_TILE = 1280, 760

MODES = {
    # sky-facing far hills, near hills, ground, ground shade, road, road edge, trees
    'normal': dict(far='#8fd07a', near='#4fae3c', ground='#3f9330', shade='#2a6e22', road='#e8c88a',
                   edge='#9a6a30', stones='#c8a060', leaf='#3c9a2e', leaf2='#2a7a22', trunk='#7a4a22'),
    'hard': dict(far='#b06a5a', near='#7a3a30', ground='#5a2a24', shade='#3a1814', road='#6a5a56',
                 edge='#2a1a18', stones='#ff7a30', leaf='#6a3a2a', leaf2='#4a2418', trunk='#3a2014'),
    'wind': dict(far='#b8d4e0', near='#8ab8a4', ground='#78a890', shade='#507a68', road='#d8dcd4',
                 edge='#7a8a84', stones='#b0b8b0', leaf='#6aa890', leaf2='#4a8a74', trunk='#6a5a4a'),
    'strong': dict(far='#6aa058', near='#2e7a30', ground='#245e26', shade='#163e18', road='#9a8a6a',
                   edge='#4a3a20', stones='#6a9a3a', leaf='#1e6a22', leaf2='#124a16', trunk='#4a3018'),
}

STAGE_COLORS = {
    # plate light, mid, dark, rim
    'normal': ('#a8ec70', '#58b834', '#2e7a18', '#8a5a26'),
    'hard': ('#ff9a7a', '#d84a30', '#8a1e12', '#4a2a1a'),
    'strong': ('#c8a870', '#8a6a3a', '#5a3e1a', '#2e6a22'),
    'wind': ('#a8e4ff', '#44a8e8', '#1a64a8', '#5a7a8a'),
}


def road_y(x):
    return 230 - 62 * math.sin(4 * math.pi * x / 1280)


def periodic(x, terms, base):
    y = base
    for a, k, p in terms:
        y += a * math.sin(2 * math.pi * k * x / 1280 + p)
    return y


def ridge_path(W, H, fn, step=40):
    p = [(x, fn(x)) for x in range(0, W + 1, step)]
    return smooth_open(p) + f" L{W},{H} L0,{H}Z"


# --- The map ---

def sky():
    doc = Doc(1280, 720)
    doc.add(rect(0, 0, 1280, 720, fill=doc.lin([(0, '#4fb4ef'), (0.55, '#9adcf8'), (1, '#e6f8ff')], 0, 0, 0, 1)))
    g = doc.rad([(0, '#fff6c0', 0.8), (0.5, '#fff2b0', 0.25), (1, '#fff2b0', 0)], 0.5, 0.5, 0.5)
    doc.add(circle(1040, 150, 260, fill=g))
    doc.add(circle(1040, 150, 70, fill=doc.rad([(0, '#ffffff'), (0.6, '#fff6a0'), (1, '#ffd84a')], 0.4, 0.4, 0.6)))
    r = rng('menu-sky')
    for (x, y, s) in [(180, 120, 1.1), (520, 70, 0.8), (760, 190, 0.9), (320, 260, 0.7), (1180, 300, 0.8)]:
        for (dx, dy, rr) in [(0, 0, 46), (54, -22, 60), (120, 0, 46), (60, 14, 52), (-46, 14, 34), (166, 14, 34)]:
            doc.add(circle(x + dx * s, y + dy * s, rr * s, fill='#ffffff', op=0.85))
    return doc


def tree(doc, x, y, s, c):
    doc.add(path(f"M{f(x-6*s)},{f(y)} Q{f(x-2*s)},{f(y-60*s)} {f(x+4*s)},{f(y-110*s)} L{f(x+14*s)},{f(y-108*s)} "
                 f"Q{f(x+8*s)},{f(y-60*s)} {f(x+10*s)},{f(y)}Z", fill=c['trunk'], stroke=OUT, sw=4))
    cx, cy = x + 9 * s, y - 112 * s
    for a in (-150, -115, -70, -30, 10, 200):
        ang = math.radians(a)
        L = 70 * s
        ex, ey = cx + math.cos(ang) * L, cy + math.sin(ang) * L * 0.7 + 18 * s
        mx, my = cx + math.cos(ang) * L * 0.5, cy + math.sin(ang) * L * 0.5 - 16 * s
        doc.add(path(f"M{f(cx)},{f(cy)} Q{f(mx)},{f(my)} {f(ex)},{f(ey)} Q{f(mx+6*s)},{f(my+18*s)} {f(cx)},{f(cy+8*s)}Z",
                     fill=c['leaf'], stroke=OUT, sw=3.5))


def bush(doc, x, y, s, c):
    blobs = [(x, y - 18 * s, 26 * s), (x + 30 * s, y - 28 * s, 32 * s), (x + 62 * s, y - 16 * s, 24 * s)]
    for (bx, by, br) in blobs:
        doc.add(circle(bx, by, br, fill=OUT, stroke=OUT, sw=6))
    for (bx, by, br) in blobs:
        doc.add(circle(bx, by, br, fill=c['leaf2']))
        doc.add(ellipse(bx - br * 0.3, by - br * 0.35, br * 0.4, br * 0.22, rot=-25, fill='#ffffff', op=0.2))


def tile(mode):
    c = MODES[mode]
    doc = Doc(W_TILE, H_TILE)
    far = lambda x: periodic(x, [(26, 1, 0.4), (14, 3, 1.3)], 84)
    near = lambda x: periodic(x, [(22, 2, 2.1), (10, 5, 0.2)], 142)
    doc.add(path(ridge_path(W_TILE, H_TILE, far), fill=doc.lin([(0, c['far']), (1, mix(c['far'], c['near'], 0.6))], 0, 0, 0, 1)))
    if mode == 'hard':
        # smoke over the far ridge
        for x in (240, 880):
            doc.add(ellipse(x, far(x) - 30, 80, 26, fill='#3a2a2a', op=0.25))
    for x, s in ((150, 0.9), (470, 1.05), (820, 0.8), (1110, 1.0)):
        tree(doc, x, near(x) + 6, s, c)
    doc.add(path(ridge_path(W_TILE, H_TILE, near), fill=doc.lin([(0, c['near']), (0.4, c['ground']), (1, c['shade'])], 0, 0, 0, 1)))
    # The outline runs along the ridge only, so neighbouring tiles meet without a seam.
    doc.add(path(smooth_open([(x, near(x)) for x in range(0, W_TILE + 1, 40)]), stroke=mix(c['near'], OUT, 0.5), sw=4))
    # grass tufts and flowers along the near ridge (not across the seams)
    r = rng('menu-tile-' + mode)
    for i in range(16):
        x = 40 + i * 76 + r.uniform(-10, 10)
        y = near(x) + 4
        doc.add(path(f"M{f(x-8)},{f(y)} L{f(x-4)},{f(y-14)} L{f(x)},{f(y)} L{f(x+5)},{f(y-16)} L{f(x+9)},{f(y)}",
                     fill=mix(c['near'], '#ffffff', 0.25)))
    for x, s in ((60, 0.9), (400, 1.1), (700, 0.8), (1000, 1.0)):
        bush(doc, x, near(x) + 90 + 40 * s, s, c)
    if mode == 'strong':
        for x in (300, 900):
            y = near(x) + 200
            doc.add(path(f"M{x-90},{y} Q{x-40},{y-50} {x},{y} T{x+90},{y}", stroke='#1a4a12', sw=9))
            doc.add(path(f"M{x-90},{y} Q{x-40},{y-50} {x},{y} T{x+90},{y}", stroke='#4a9a30', sw=4))
    if mode == 'wind':
        for (x, y) in ((200, 420), (640, 560), (1080, 470)):
            doc.add(path(f"M{x-70},{y} Q{x},{y-30} {x+70},{y} Q{x+100},{y+12} {x+80},{y+30}", stroke='#ffffff', sw=6, op=0.45))
    # rocks low down
    for x in (230, 760, 1180):
        y = 640 + r.uniform(-20, 30)
        doc.add(ellipse(x, y, 34, 20, fill=mix(c['shade'], '#808080', 0.35), stroke=OUT, sw=3))
        doc.add(ellipse(x - 10, y - 7, 12, 5, fill='#ffffff', op=0.25))
    return doc


def road(mode):
    c = MODES[mode]
    doc = Doc(W_TILE, H_TILE)
    pts_ = [(x, road_y(x)) for x in range(-20, W_TILE + 21, 20)]
    d = smooth_open(pts_)
    doc.add(path(d, stroke='#000000', sw=82, op=0.18, extra='transform="translate(0,8)"'))
    doc.add(path(d, stroke=c['edge'], sw=80))
    doc.add(path(d, stroke=c['road'], sw=64))
    doc.add(path(d, stroke=mix(c['road'], '#ffffff', 0.3), sw=18, op=0.5))
    # stepping stones along the road
    r = rng('menu-road-' + mode)
    x = 8
    while x < W_TILE - 8:
        y = road_y(x) + r.uniform(-14, 14)
        doc.add(ellipse(x, y, 9, 5, fill=c['stones'], op=0.8))
        x += 38
    return doc


def vine_frame(doc, dark):
    lc = ('#3a7a2a', '#1e4a14') if not dark else ('#4a3a30', '#24160e')
    lg = doc.lin([(0, '#8ee060' if not dark else '#8a5a40'), (1, lc[0])], 0, 0, 0.3, 1)
    for side in (1, -1):
        x0 = 0 if side == 1 else 1280
        for k, (L, y0) in enumerate(((220, 0), (150, 0), (300, 0))):
            x = x0 + side * (30 + 70 * k)
            doc.add(path(f"M{x},{y0} Q{x + side * 18},{y0 + L * 0.5} {x - side * 6},{y0 + L}", stroke=lc[1], sw=7))
            doc.add(path(f"M{x},{y0} Q{x + side * 18},{y0 + L * 0.5} {x - side * 6},{y0 + L}", stroke=lc[0], sw=3.5))
            for t in (0.3, 0.6, 0.9):
                lx = x + side * 14 * math.sin(t * 3)
                ly = y0 + L * t
                dd = f"M{f(lx)},{f(ly)} q{f(side*26)},{-6} {f(side*34)},{12} q{f(-side*18)},{6} {f(-side*34)},{-12}Z"
                doc.add(path(dd, fill=lg, stroke=lc[1], sw=2.5))
        # corner leaves
        for (a, L) in ((10, 150), (35, 120), (60, 100), (-10, 110)):
            ang = math.radians(a)
            ex, ey = x0 + side * math.cos(ang) * L, math.sin(ang) * L + 10
            dd = f"M{x0},{-10} Q{f(x0 + side * L * 0.6)},{f(ey - 50)} {f(ex)},{f(ey)} Q{f(x0 + side * L * 0.3)},{f(ey + 10)} {x0},{-10}Z"
            doc.add(path(dd, fill=lg, stroke=lc[1], sw=3))
    # grass along the bottom corners
    for side in (1, -1):
        x0 = 0 if side == 1 else 1280
        for i in range(9):
            x = x0 + side * (i * 22)
            h = 60 - i * 5
            doc.add(path(f"M{x - 10},{720} Q{x + side * 8},{720 - h * 0.6} {x + side * 16},{720 - h} Q{x + side * 6},{720 - h * 0.5} {x + 14},{720}Z",
                         fill=lc[0], stroke=lc[1], sw=2))


def front(dark):
    doc = Doc(1280, 720)
    if dark:
        # a dusky vignette over the whole view
        doc.add(rect(0, 0, 1280, 720, fill=doc.rad([(0, '#000000', 0), (0.7, '#1a0a08', 0.1), (1, '#1a0a08', 0.45)], 0.5, 0.45, 0.75)))
    vine_frame(doc, dark)
    return doc


# --- Stage buttons ---

def star_points(cx, cy, R, r, n=5):
    return [(cx + (R if k % 2 == 0 else r) * math.cos(-math.pi / 2 + k * math.pi / n),
             cy + (R if k % 2 == 0 else r) * math.sin(-math.pi / 2 + k * math.pi / n)) for k in range(2 * n)]


def small_star(doc, cx, cy, R, on):
    P = star_points(cx, cy, R, R * 0.45)
    if on:
        doc.add(polygon(P, fill=doc.lin([(0, '#fff6a0'), (0.5, '#ffd21e'), (1, '#f08a00')], 0, 0, 0.3, 1), stroke='#5a2a04', sw=3))
        doc.add(ellipse(cx - R * 0.25, cy - R * 0.2, R * 0.2, R * 0.12, rot=-30, fill='#ffffff', op=0.7))
    else:
        doc.add(polygon(P, fill='#4a3e36', stroke='#1e1410', sw=3, op=0.85))


def padlock(doc, cx, cy, s):
    doc.add(path(f"M{f(cx-9*s)},{f(cy-2*s)} L{f(cx-9*s)},{f(cy-10*s)} A{f(9*s)},{f(9*s)} 0 0 1 {f(cx+9*s)},{f(cy-10*s)} L{f(cx+9*s)},{f(cy-2*s)}",
                 stroke=OUT, sw=8 * s))
    doc.add(path(f"M{f(cx-9*s)},{f(cy-2*s)} L{f(cx-9*s)},{f(cy-10*s)} A{f(9*s)},{f(9*s)} 0 0 1 {f(cx+9*s)},{f(cy-10*s)} L{f(cx+9*s)},{f(cy-2*s)}",
                 stroke='#c8ccd4', sw=4 * s))
    doc.add(rect(cx - 14 * s, cy - 4 * s, 28 * s, 22 * s, rx=5 * s, fill=doc.lin([(0, '#ffe070'), (1, '#c8881a')], 0, 0, 0, 1),
                 stroke=OUT, sw=3 * s))
    doc.add(circle(cx, cy + 5 * s, 3.5 * s, fill=OUT))
    doc.add(rect(cx - 1.5 * s, cy + 6 * s, 3 * s, 7 * s, fill=OUT))


def stage_button(mode, stars):
    W, H = 124, 132
    doc = Doc(W, H)
    l, m, d, rim = STAGE_COLORS[mode]
    locked = stars is None
    if locked:
        l, m, d = '#d0d2d4', '#9a9ea4', '#5e6268'
    cx, cy, R = 62, 50, 44
    doc.add(circle(cx + 2, cy + 5, R + 4, fill='#000000', op=0.25))
    doc.add(circle(cx, cy, R + 4, fill=rim if not locked else '#5a5e64', stroke=OUT, sw=4))
    doc.add(circle(cx, cy, R - 3, fill=doc.lin([(0, l), (0.55, m), (1, d)], 0, 0, 0, 1), stroke=OUT, sw=3))
    doc.add(circle(cx, cy, R - 9, stroke='#ffffff', sw=2, op=0.3))
    doc.add(ellipse(cx - 14, cy - 24, 16, 8, rot=-20, fill='#ffffff', op=0.45))
    if mode == 'strong' and not locked:
        # a vine wound round the rim
        for a in range(0, 360, 45):
            ang = math.radians(a)
            x, y = cx + math.cos(ang) * (R + 2), cy + math.sin(ang) * (R + 2)
            doc.add(ellipse(x, y, 7, 4, rot=a + 60, fill='#4aa030', stroke='#123a0a', sw=1.5))
    if locked:
        padlock(doc, cx, 112, 1.05)
    else:
        for i, (dx, dy, r) in enumerate(((-34, 108, 13), (0, 114, 15), (34, 108, 13))):
            small_star(doc, cx + dx, dy, r, i < stars)
    return doc


def arrow():
    doc = Doc(64, 72)
    P = [(20, 4), (44, 4), (44, 34), (60, 34), (32, 68), (4, 34), (20, 34)]
    doc.add(polygon([(x + 2, y + 3) for x, y in P], fill='#000000', op=0.25))
    doc.add(polygon(P, fill=doc.lin([(0, '#fff08a'), (0.5, '#ffb21e'), (1, '#e8600a')], 0, 0, 0, 1), stroke=OUT, sw=4))
    doc.add(rect(25, 9, 6, 22, rx=3, fill='#ffffff', op=0.5))
    return doc


def soon_badge():
    doc = Doc(132, 34)
    doc.add(rect(2, 4, 128, 28, rx=13, fill='#000000', op=0.3))
    doc.add(rect(2, 2, 128, 28, rx=13, fill=doc.lin([(0, '#7a5a9a'), (1, '#4a2a6a')], 0, 0, 0, 1), stroke='#1e0e2a', sw=3))
    return doc


# --- Top bar ---

def counter_bg(W):
    H = 70
    doc = Doc(W, H)
    doc.add(rect(3, 5, W - 6, H - 8, rx=34, fill='#000000', op=0.25))
    doc.add(rect(3, 3, W - 6, H - 8, rx=34, fill='#1a0e06', fop=0.6, stroke='#ffffff', sw=3, sop=0.6))
    doc.add(rect(30, 9, W - 60, 10, rx=5, fill='#ffffff', op=0.15))
    return doc


def round_button(W, col, pressed=False):
    doc = Doc(W, W)
    l, m, d, o = BTN_COLORS[col]
    if pressed:
        l, m, d = mix(l, '#000000', 0.15), mix(m, '#000000', 0.18), mix(d, '#000000', 0.18)
    s = W / 112
    c = W / 2
    dy = 4 * s if pressed else 0
    R = W / 2 - 6 * s
    doc.add(circle(c, c + 4 * s, R, fill=o, stroke=o, sw=4 * s))
    doc.add(circle(c, c - 2 * s + dy, R, fill=doc.lin([(0, l), (0.55, m), (1, d)], 0, 0, 0, 1), stroke=o, sw=4 * s))
    doc.add(circle(c, c - 2 * s + dy, R - 5 * s, stroke='#ffffff', sw=2 * s, op=0.35))
    doc.add(ellipse(c - 12 * s, c - 26 * s + dy, 24 * s, 11 * s, rot=-15, fill='#ffffff', op=0.45))
    return doc, c, c - 2 * s + dy, s


def stroke_icon(doc, d, w):
    doc.add(path(d, stroke=OUT, sw=w + 6))
    doc.add(path(d, stroke='#ffffff', sw=w))


def fill_icon(doc, d, w=3):
    doc.add(path(d, fill='#ffffff', stroke=OUT, sw=w + 3))


def icon(doc, name, cx, cy, s):
    def T(x, y):
        return f"{f(cx + x * s)},{f(cy + y * s)}"
    if name == 'plus':
        stroke_icon(doc, f"M{T(0,-18)} L{T(0,18)} M{T(-18,0)} L{T(18,0)}", 10 * s)
    elif name == 'exit':
        fill_icon(doc, f"M{T(-20,-24)} L{T(6,-24)} L{T(6,24)} L{T(-20,24)}Z", 3 * s)
        doc.add(circle(cx + 0 * s, cy + 2 * s, 3 * s, fill=OUT))
        stroke_icon(doc, f"M{T(8,0)} L{T(26,0)} M{T(18,-9)} L{T(27,0)} L{T(18,9)}", 6 * s)
    elif name == 'games':
        fill_icon(doc, f"M{T(-16,-22)} L{T(16,-22)} L{T(14,-2)} Q{T(12,10)} {T(0,12)} Q{T(-12,10)} {T(-14,-2)}Z", 3 * s)
        stroke_icon(doc, f"M{T(-16,-16)} Q{T(-28,-16)} {T(-24,-4)} Q{T(-20,4)} {T(-12,2)} M{T(16,-16)} Q{T(28,-16)} {T(24,-4)} Q{T(20,4)} {T(12,2)}", 4 * s)
        fill_icon(doc, f"M{T(-4,12)} L{T(4,12)} L{T(6,20)} L{T(12,20)} L{T(12,26)} L{T(-12,26)} L{T(-12,20)} L{T(-6,20)}Z", 2.5 * s)
    elif name == 'options':
        pts_ = []
        for k in range(16):
            a = k * math.pi / 8
            r = 26 if k % 2 == 0 else 19
            pts_.append((cx + math.cos(a + 0.2) * r * s, cy + math.sin(a + 0.2) * r * s))
        doc.add(polygon(pts_, fill='#ffffff', stroke=OUT, sw=4 * s))
        doc.add(circle(cx, cy, 9 * s, fill=BTN_COLORS['grey'][2], stroke=OUT, sw=3 * s))
    elif name == 'shop':
        fill_icon(doc, f"M{T(-26,-8)} L{T(26,-8)} L{T(18,22)} L{T(-18,22)}Z", 3 * s)
        stroke_icon(doc, f"M{T(-14,-8)} Q{T(-12,-28)} {T(0,-28)} Q{T(12,-28)} {T(14,-8)}", 5 * s)
        for x in (-10, 0, 10):
            doc.add(path(f"M{T(x,-2)} L{T(x*0.8,16)}", stroke=OUT, sw=2.5 * s))
    elif name == 'advert':
        fill_icon(doc, f"M{T(-26,-18)} L{T(26,-18)} L{T(26,16)} L{T(-26,16)}Z", 3 * s)
        doc.add(path(f"M{T(-6,-9)} L{T(-6,7)} L{T(8,-1)}Z", fill=BTN_COLORS['purple'][1], stroke=OUT, sw=2 * s))
        doc.add(path(f"M{T(-10,16)} L{T(-16,26)} M{T(10,16)} L{T(16,26)}", stroke=OUT, sw=4 * s))
        doc.add(circle(cx + 22 * s, cy - 20 * s, 13 * s, fill='#ffd23a', stroke='#6a3a06', sw=3 * s))
        doc.add(path(f"M{T(22,-27)} L{T(22,-13)} M{T(15,-20)} L{T(29,-20)}", stroke='#6a3a06', sw=3.5 * s))
    elif name == 'tutorial':
        fill_icon(doc, f"M{T(-26,-20)} Q{T(-12,-26)} {T(0,-18)} Q{T(12,-26)} {T(26,-20)} L{T(26,20)} Q{T(12,14)} {T(0,22)} Q{T(-12,14)} {T(-26,20)}Z", 3 * s)
        doc.add(path(f"M{T(0,-18)} L{T(0,22)}", stroke=OUT, sw=2.5 * s))
        doc.add(path(f"M{T(-19,-8)} L{T(-6,-10)} M{T(-19,0)} L{T(-6,-2)} M{T(-19,8)} L{T(-6,6)} M{T(6,-10)} L{T(19,-8)} M{T(6,-2)} L{T(19,0)}",
                     stroke=BTN_COLORS['teal'][2], sw=2.5 * s))
    elif name == 'music':
        fill_icon(doc, f"M{T(-6,-22)} L{T(20,-28)} L{T(20,10)} M{T(-6,-22)} L{T(-6,16)}", 3 * s)
        stroke_icon(doc, f"M{T(-6,-22)} L{T(20,-28)} L{T(20,10)} M{T(-6,-22)} L{T(-6,16)}", 4 * s)
        doc.add(ellipse(cx - 12 * s, cy + 16 * s, 9 * s, 7 * s, rot=-20, fill='#ffffff', stroke=OUT, sw=3 * s))
        doc.add(ellipse(cx + 14 * s, cy + 10 * s, 9 * s, 7 * s, rot=-20, fill='#ffffff', stroke=OUT, sw=3 * s))
    elif name == 'sound':
        fill_icon(doc, f"M{T(-24,-8)} L{T(-12,-8)} L{T(4,-22)} L{T(4,22)} L{T(-12,8)} L{T(-24,8)}Z", 3 * s)
        stroke_icon(doc, f"M{T(12,-10)} Q{T(18,0)} {T(12,10)} M{T(18,-18)} Q{T(28,0)} {T(18,18)}", 4 * s)
    elif name == 'coupon':
        fill_icon(doc, f"M{T(-26,-14)} L{T(26,-14)} L{T(26,-5)} Q{T(20,0)} {T(26,5)} L{T(26,14)} L{T(-26,14)} L{T(-26,5)} Q{T(-20,0)} {T(-26,-5)}Z", 3 * s)
        doc.add(path(f"M{T(-8,-12)} L{T(-8,12)}", stroke=OUT, sw=2 * s, extra='stroke-dasharray="3 3"'))
        doc.add(circle(cx + 8 * s, cy, 6 * s, fill='#ffd23a', stroke=OUT, sw=2 * s))
    elif name == 'review':
        doc.add(polygon(star_points(cx, cy + 2 * s, 25 * s, 11 * s), fill='#ffffff', stroke=OUT, sw=4 * s))
    elif name == 'help':
        stroke_icon(doc, f"M{T(-11,-10)} Q{T(-11,-24)} {T(0,-24)} Q{T(12,-24)} {T(12,-12)} Q{T(12,-4)} {T(2,0)} L{T(0,8)}", 7 * s)
        doc.add(circle(cx, cy + 19 * s, 5 * s, fill='#ffffff', stroke=OUT, sw=3 * s))
    elif name == 'share':
        nodes = [(-14, 0), (14, -16), (14, 16)]
        stroke_icon(doc, f"M{T(-14,0)} L{T(14,-16)} M{T(-14,0)} L{T(14,16)}", 4 * s)
        for (x, y) in nodes:
            doc.add(circle(cx + x * s, cy + y * s, 8 * s, fill='#ffffff', stroke=OUT, sw=3 * s))
    elif name == 'social':
        fill_icon(doc, f"M{T(-24,-18)} L{T(24,-18)} L{T(24,10)} L{T(-2,10)} L{T(-14,22)} L{T(-12,10)} L{T(-24,10)}Z", 3 * s)
        monkey_face(doc, cx, cy - 4 * s, 11 * s, OUT, '#96602e', '#f5d0a6')
    elif name == 'video':
        doc.add(rect(cx - 26 * s, cy - 18 * s, 52 * s, 36 * s, rx=10 * s, fill='#ffffff', stroke=OUT, sw=3 * s))
        doc.add(path(f"M{T(-7,-10)} L{T(-7,10)} L{T(11,0)}Z", fill=BTN_COLORS['red'][1], stroke=OUT, sw=2 * s))
    elif name == 'more':
        for (x, y) in ((-12, -12), (12, -12), (-12, 12), (12, 12)):
            doc.add(rect(cx + (x - 9) * s, cy + (y - 9) * s, 18 * s, 18 * s, rx=5 * s, fill='#ffffff', stroke=OUT, sw=3 * s))
    elif name == 'language':
        doc.add(circle(cx, cy, 24 * s, fill='#ffffff', stroke=OUT, sw=4 * s))
        doc.add(ellipse(cx, cy, 10 * s, 24 * s, stroke=OUT, sw=3 * s))
        doc.add(path(f"M{T(-24,0)} L{T(24,0)} M{T(-20,-12)} Q{T(0,-8)} {T(20,-12)} M{T(-20,12)} Q{T(0,8)} {T(20,12)}", stroke=OUT, sw=3 * s))
    elif name == 'privacy':
        fill_icon(doc, f"M{T(0,-26)} L{T(22,-18)} Q{T(22,10)} {T(0,26)} Q{T(-22,10)} {T(-22,-18)}Z", 3 * s)
        stroke_icon(doc, f"M{T(-9,0)} L{T(-2,8)} L{T(11,-8)}", 4 * s)
    elif name == 'access':
        # the figure with open arms in a ring: options for every player
        doc.add(circle(cx, cy, 25 * s, stroke=OUT, sw=7 * s))
        doc.add(circle(cx, cy, 25 * s, stroke='#ffffff', sw=3.5 * s))
        doc.add(circle(cx, cy - 13 * s, 5 * s, fill='#ffffff', stroke=OUT, sw=2.5 * s))
        stroke_icon(doc, f"M{T(-15,-5)} L{T(15,-5)} M{T(0,-5)} L{T(0,6)} L{T(-8,19)} M{T(0,6)} L{T(8,19)}", 4 * s)
    elif name == 'back':
        stroke_icon(doc, f"M{T(18,0)} L{T(-14,0)} M{T(-2,-14)} L{T(-16,0)} L{T(-2,14)}", 6 * s)


def icon_button(name, col, W=96, pressed=False):
    doc, cx, cy, s = round_button(W, col, pressed)
    icon(doc, name, cx, cy, s * 1.15)
    return doc


def advert_pill(pressed):
    # Shown only where the language's own advert button picture is missing.
    W, H = 176, 64
    doc = Doc(W, H)
    l, m, d, o = BTN_COLORS['purple']
    if pressed:
        l, m, d = mix(l, '#000000', 0.15), mix(m, '#000000', 0.18), mix(d, '#000000', 0.18)
    doc.add(rect(4, 8, W - 8, H - 10, rx=26, fill=o))
    doc.add(rect(4, 4, W - 8, H - 10, rx=26, fill=doc.lin([(0, l), (0.55, m), (1, d)], 0, 0, 0, 1), stroke=o, sw=3))
    icon(doc, 'advert', 52, 30, 0.8)
    stroke_icon(doc, "M112,30 L140,30 M126,16 L126,44", 6)
    return doc


def badge_new():
    doc = Doc(44, 44)
    doc.add(circle(22, 24, 18, fill='#000000', op=0.25))
    doc.add(circle(22, 22, 18, fill=doc.lin([(0, '#ff8a7a'), (1, '#d01e14')], 0, 0, 0, 1), stroke='#ffffff', sw=3))
    doc.add(circle(22, 22, 20, stroke='#4a0806', sw=2))
    sparkle(doc, 22, 22, 11, '#ffffff')
    return doc


def mode_icon(doc, mode, cx, cy, s, col):
    if mode == 'Normal':
        dd = f"M{f(cx-20*s)},{f(cy+14*s)} Q{f(cx-22*s)},{f(cy-18*s)} {f(cx+20*s)},{f(cy-20*s)} Q{f(cx+18*s)},{f(cy+16*s)} {f(cx-20*s)},{f(cy+14*s)}Z"
        doc.add(path(dd, fill='#8ee65a', stroke=OUT, sw=3))
        doc.add(path(f"M{f(cx-20*s)},{f(cy+14*s)} L{f(cx+10*s)},{f(cy-10*s)}", stroke='#2e7a18', sw=2.5))
    elif mode == 'Hard':
        dd = f"M{f(cx)},{f(cy-24*s)} Q{f(cx+18*s)},{f(cy-4*s)} {f(cx+14*s)},{f(cy+10*s)} Q{f(cx+10*s)},{f(cy+22*s)} {f(cx)},{f(cy+22*s)} Q{f(cx-14*s)},{f(cy+22*s)} {f(cx-14*s)},{f(cy+8*s)} Q{f(cx-12*s)},{f(cy-4*s)} {f(cx-4*s)},{f(cy-10*s)} Q{f(cx-2*s)},{f(cy-2*s)} {f(cx+2*s)},{f(cy)} Q{f(cx+4*s)},{f(cy-12*s)} {f(cx)},{f(cy-24*s)}Z"
        doc.add(path(dd, fill='#ffb03a', stroke=OUT, sw=3))
        doc.add(ellipse(cx, cy + 12 * s, 6 * s, 8 * s, fill='#fff0a0'))
    elif mode == 'Wind':
        for (y, L) in ((-12, 30), (0, 40), (12, 24)):
            dd = f"M{f(cx-20*s)},{f(cy+y*s)} L{f(cx+(L-28)*s)},{f(cy+y*s)} q{f(10*s)},{f(-1*s)} {f(8*s)},{f(-8*s)}"
            doc.add(path(dd, stroke=OUT, sw=8 * s))
            doc.add(path(dd, stroke='#ffffff', sw=4 * s))
    elif mode == 'Strong':
        dd = f"M{f(cx-20*s)},{f(cy+16*s)} C{f(cx-30*s)},{f(cy-10*s)} {f(cx+6*s)},{f(cy-2*s)} {f(cx)},{f(cy-22*s)}"
        doc.add(path(dd, stroke=OUT, sw=9 * s))
        doc.add(path(dd, stroke='#4aa030', sw=5 * s))
        for (x, y, a) in ((-14, 2, -40), (-2, -12, 30), (4, 8, 60)):
            doc.add(ellipse(cx + x * s, cy + y * s, 9 * s, 5 * s, rot=a, fill='#8ee65a', stroke=OUT, sw=2))


MODE_COLS = {'Normal': 'green', 'Hard': 'red', 'Wind': 'blue', 'Strong': 'wood'}


def mode_tab(mode, state):
    W, H = 170, 86
    doc = Doc(W, H)
    col = MODE_COLS[mode] if state != 'locked' else 'grey'
    l, m, d, o = BTN_COLORS[col]
    if state == 'off':
        l, m, d = mix(l, '#6a6a6a', 0.45), mix(m, '#5a5a5a', 0.45), mix(d, '#3a3a3a', 0.45)
    if state == 'on':
        doc.add(rect(1, 1, W - 2, H - 2, rx=24, fill='#fff6a0', op=0.9))
    doc.add(rect(5, 10, W - 10, H - 13, rx=20, fill=o))
    doc.add(rect(5, 5, W - 10, H - 15, rx=20, fill=doc.lin([(0, l), (0.55, m), (1, d)], 0, 0, 0, 1), stroke=o, sw=4))
    doc.add(rect(16, 10, W - 32, 12, rx=6, fill='#ffffff', op=0.3))
    if state == 'locked':
        padlock(doc, 36, 36, 1.0)
    else:
        mode_icon(doc, mode, 36, 36, 0.9, col)
    return doc


# --- Shop ---

def wood_panel(W, H, inner_pad=40):
    doc = Doc(W, H)
    doc.add(rect(8, 14, W - 16, H - 18, rx=48, fill='#000000', op=0.3))
    wg = doc.lin([(0, '#d9924e'), (0.5, '#b06a30'), (1, '#7a4420')], 0, 0, 0, 1)
    doc.add(rect(4, 4, W - 8, H - 16, rx=48, fill=wg, stroke='#3a1c08', sw=5))
    for y in (18, 30, H - 40, H - 28):
        doc.add(path(f"M60,{y} Q{W/2},{y+4} {W-60},{y-2}", stroke='#6a3a16', sw=2, op=0.5))
    pg = doc.rad([(0, '#fffaf0'), (0.7, '#f6e4bc'), (1, '#e6c88e')], 0.5, 0.45, 0.7)
    doc.add(rect(inner_pad, inner_pad, W - 2 * inner_pad, H - 2 * inner_pad - 12, rx=30, fill=pg, stroke='#5a3210', sw=4))
    for (x, y) in [(22, 22), (W - 22, 22), (22, H - 34), (W - 22, H - 34)]:
        doc.add(circle(x, y, 6, fill='#b0b8c0', stroke='#2a2e34', sw=2))
    return doc


def ribbon():
    W, H = 380, 96
    doc = Doc(W, H)
    for s in (1, -1):
        x0 = 10 if s == 1 else W - 10
        doc.add(polygon([(x0, 34), (x0 + s * 70, 34), (x0 + s * 70, 88), (x0, 88), (x0 + s * 24, 61)], fill='#2e7a1c', stroke='#133a08', sw=4))
    doc.add(path(f"M50,16 Q190,0 330,16 L330,72 Q190,56 50,72Z", fill=doc.lin([(0, '#8ee65a'), (0.5, '#4fb030'), (1, '#2e7a1c')], 0, 0, 0, 1),
                 stroke='#133a08', sw=5))
    doc.add(path("M60,26 Q190,10 320,26", stroke='#ffffff', sw=3, op=0.45))
    return doc


def tab(on):
    W, H = 220, 70
    doc = Doc(W, H)
    if on:
        g = doc.lin([(0, '#fff8e0'), (1, '#f2d9a0')], 0, 0, 0, 1)
        doc.add(rect(4, 4, W - 8, H - 6, rx=24, fill=g, stroke='#5a3210', sw=4))
        doc.add(rect(20, H - 14, W - 40, 6, rx=3, fill='#ffb21e'))
    else:
        g = doc.lin([(0, '#b07a46'), (1, '#7a4a22')], 0, 0, 0, 1)
        doc.add(rect(4, 8, W - 8, H - 10, rx=24, fill=g, stroke='#3a1c08', sw=4))
    return doc


def card(W, H, tint='#fffaf0'):
    doc = Doc(W, H)
    doc.add(rect(4, 8, W - 8, H - 10, rx=22, fill='#5a3210', op=0.25))
    doc.add(rect(4, 4, W - 8, H - 10, rx=22, fill=doc.lin([(0, tint), (1, mix(tint, '#e6c88e', 0.7))], 0, 0, 0, 1), stroke='#8a5a26', sw=3))
    doc.add(rect(12, 10, W - 24, 10, rx=5, fill='#ffffff', op=0.5))
    return doc


def stock_bar():
    W, H = 640, 52
    doc = Doc(W, H)
    doc.add(rect(3, 3, W - 6, H - 6, rx=24, fill='#e6c88e', stroke='#8a5a26', sw=3))
    return doc


def coin_at(doc, x, y, R):
    doc.add(ellipse(x, y + R * 0.35, R, R * 0.45, fill='#b06a10', stroke='#5a3004', sw=2.5))
    doc.add(ellipse(x, y, R, R * 0.45, fill=doc.lin([(0, '#fff4a0'), (1, '#f0b020')], 0, 0, 0, 1), stroke='#5a3004', sw=2.5))


def pack(n):
    W, H = 150, 100
    doc = Doc(W, H)
    doc.add(ellipse(75, 90, 60, 8, fill='#000000', op=0.2))
    if n <= 2:
        stacks = [[(75, 0)], [(55, 0), (95, 0)], [(40, 0), (75, 0), (110, 0)]][n]
        heights = [3, 4, 5][n]
        for (x, _) in stacks:
            for k in range(heights + (1 if x == 75 else 0)):
                coin_at(doc, x, 80 - k * 9, 20)
    elif n == 3:
        # a sack of gold
        doc.add(path("M40,90 Q20,60 50,40 L100,40 Q130,60 110,90Z", fill=doc.lin([(0, '#d8a060'), (1, '#8a5a26')], 0, 0, 0, 1), stroke=OUT, sw=4))
        doc.add(path("M52,40 Q75,30 98,40", stroke=OUT, sw=6))
        for (x, y) in ((62, 30), (80, 26), (96, 32)):
            coin_at(doc, x, y, 14)
    else:
        # a chest, bigger for the last pack
        s = 1.0 if n == 4 else 1.15
        x0, y0 = 75 - 55 * s, 92 - 50 * s
        doc.add(rect(x0, y0, 110 * s, 48 * s, rx=6, fill=doc.lin([(0, '#b06a30'), (1, '#6a3a16')], 0, 0, 0, 1), stroke=OUT, sw=4))
        for k in range(6 if n == 4 else 9):
            coin_at(doc, x0 + 14 * s + (k % 5) * 20 * s, y0 - 4 - (k // 5) * 10, 13 * s)
        doc.add(rect(x0 + 48 * s, y0 + 10 * s, 14 * s, 16 * s, rx=3, fill='#ffd23a', stroke=OUT, sw=2.5))
        sparkle(doc, 122, 18, 9)
        if n == 5:
            sparkle(doc, 28, 24, 7)
    return doc


def gift():
    doc = Doc(170, 170)
    doc.add(ellipse(85, 160, 70, 9, fill='#000000', op=0.2))
    doc.add(rect(25, 70, 120, 86, rx=8, fill=doc.lin([(0, '#ff8a7a'), (1, '#c01e14')], 0, 0, 0, 1), stroke=OUT, sw=4))
    doc.add(rect(15, 50, 140, 30, rx=8, fill=doc.lin([(0, '#ffa090'), (1, '#d02a1c')], 0, 0, 0, 1), stroke=OUT, sw=4))
    doc.add(rect(73, 50, 24, 106, fill='#ffd23a', stroke=OUT, sw=3))
    for s in (1, -1):
        doc.add(path(f"M85,50 Q{85 + s * 50},{0} {85 + s * 40},{40} Q{85 + s * 20},{52} 85,50Z", fill='#ffd23a', stroke=OUT, sw=3.5))
    doc.add(circle(85, 48, 9, fill='#ffe070', stroke=OUT, sw=3))
    sparkle(doc, 145, 30, 12)
    sparkle(doc, 24, 36, 8)
    return doc


def side_panel(right, lines=True):
    W, H = 506, 720
    doc = Doc(W, H)
    wg = doc.lin([(0, '#c8843e'), (1, '#8a5220')], 0, 0, 1 if right else 0, 0 if right else 1)
    doc.add(rect(0, 0, W, H, fill=wg))
    edge = 0 if right else W
    doc.add(rect(edge - 8 if not right else 0, 0, 8, H, fill='#3a1c08'))
    pg = doc.lin([(0, '#fffaf0'), (1, '#f0dcae')], 0, 0, 0, 1)
    doc.add(rect(28, 24, W - 56, H - 48, rx=26, fill=pg, stroke='#5a3210', sw=4))
    for y in range(90, H - 60, 120) if lines else ():
        doc.add(path(f"M40,{y} L{W - 40},{y}", stroke='#c8a070', sw=1.5, op=0.5, extra='stroke-dasharray="8 8"'))
    return doc


def switch(on):
    W, H = 132, 68
    doc = Doc(W, H)
    col = ('#a8f060', '#52b830', '#2e7a18') if on else ('#c8cacc', '#8a8e94', '#5a5e64')
    doc.add(rect(4, 8, W - 8, H - 10, rx=28, fill='#000000', op=0.25))
    doc.add(rect(4, 4, W - 8, H - 10, rx=28, fill=doc.lin([(0, col[0]), (1, col[2])], 0, 0, 0, 1), stroke=OUT, sw=4))
    kx = W - 34 if on else 34
    doc.add(circle(kx, 30, 22, fill=doc.lin([(0, '#ffffff'), (1, '#d8d8d8')], 0, 0, 0, 1), stroke=OUT, sw=3.5))
    mx = 40 if on else W - 40
    if on:
        stroke_icon(doc, f"M{mx-10},{30} L{mx-2},{38} L{mx+10},{22}", 4)
    else:
        stroke_icon(doc, f"M{mx-8},{22} L{mx+8},{38} M{mx+8},{22} L{mx-8},{38}", 4)
    return doc


def language_button():
    W, H = 300, 64
    doc = Doc(W, H)
    doc.add(rect(3, 6, W - 6, H - 8, rx=26, fill='#5a3210', op=0.25))
    doc.add(rect(3, 3, W - 6, H - 8, rx=26, fill=doc.lin([(0, '#fffaf0'), (1, '#f0d8a0')], 0, 0, 0, 1), stroke='#8a5a26', sw=3))
    doc.add(path(f"M{W - 40},18 L{W - 24},30 L{W - 40},42Z", fill='#ff9a26', stroke=OUT, sw=3))
    return doc


def tutorial_tab(on):
    W, H = 88, 80
    doc = Doc(W, H)
    top = ('#fff6c0', '#ffb21e') if on else ('#d9924e', '#8a5220')
    doc.add(rect(4, 6, W - 8, H - 4, rx=18, fill='#000000', op=0.25))
    doc.add(rect(4, 2, W - 8, H - 4, rx=18, fill=doc.lin([(0, top[0]), (1, top[1])], 0, 0, 0, 1), stroke='#3a1c08', sw=4))
    doc.add(rect(14, 8, W - 28, 8, rx=4, fill='#ffffff', op=0.35))
    return doc


def games_status(signed_in):
    doc = Doc(200, 200)
    doc.add(circle(100, 104, 90, fill='#000000', op=0.2))
    doc.add(circle(100, 100, 90, fill=doc.rad([(0, '#fff6c0'), (1, '#f0c060')], 0.45, 0.4, 0.7), stroke='#8a5a26', sw=5))
    icon(doc, 'games', 100, 96, 2.2)
    if signed_in:
        doc.add(circle(160, 150, 26, fill='#52b830', stroke=OUT, sw=4))
        stroke_icon(doc, "M148,150 L157,160 L172,140", 5)
    else:
        monkey_face(doc, 160, 152, 22, OUT, '#96602e', '#f5d0a6')
    return doc


# --- Flyers ---

BIRDS = {'a': ('#5ac8f0', '#1a6aa8', '#ffd23a'), 'b': ('#ff7a5a', '#b8301a', '#ffe070'),
         'c': ('#ffd84a', '#c88a10', '#ff8a3a')}


def facing_left(doc):
    # The flyers face left; the menu mirrors the ones flying right.
    doc.body = [f'<g transform="translate({f(doc.w)},0) scale(-1,1)">'] + doc.body + ['</g>']
    return doc


def bird_body(k):
    light, dark, beak = BIRDS[k]
    doc = Doc(140, 80)
    doc.add(ellipse(66, 44, 54, 28, fill=doc.lin([(0, light), (1, dark)], 0, 0, 0, 1), stroke=OUT, sw=4))
    doc.add(ellipse(60, 54, 34, 14, fill='#ffffff', op=0.35))
    doc.add(circle(106, 30, 22, fill=light, stroke=OUT, sw=4))
    doc.add(path("M124,26 L138,32 L124,38Z", fill=beak, stroke=OUT, sw=3))
    doc.add(circle(110, 26, 6, fill='#ffffff', stroke=OUT, sw=2))
    doc.add(circle(112, 26, 3, fill=OUT))
    return doc


def bird_wing(k):
    light, dark, _ = BIRDS[k]
    doc = Doc(90, 58)
    doc.add(path("M8,50 Q10,8 60,4 Q88,4 84,16 Q70,20 74,30 Q56,34 60,44 Q36,48 8,50Z",
                 fill=doc.lin([(0, mix(light, '#ffffff', 0.2)), (1, dark)], 0, 0, 1, 1), stroke=OUT, sw=3.5))
    return doc


def bird_tail(k):
    light, dark, _ = BIRDS[k]
    doc = Doc(64, 38)
    doc.add(path("M62,19 L8,4 Q16,19 4,34Z", fill=dark, stroke=OUT, sw=3.5))
    return doc


def bird_rig():
    parts = [
        dict(name='wing_back', sprite='Sprites/Menu/bird_a_wing', parent='root', x=-0.05, y=0.08, w=0.72, h=0.46,
             pivotX=0.88, pivotY=0.12, rot=-10, order=0),
        dict(name='tail', sprite='Sprites/Menu/bird_a_tail', parent='root', x=0.42, y=0.02, w=0.5, h=0.3,
             pivotX=0, pivotY=0.5, rot=0, order=1),
        dict(name='body', sprite='Sprites/Menu/bird_a_body', parent='root', x=0, y=0, w=1.1, h=0.63,
             pivotX=0.5, pivotY=0.5, rot=0, order=2),
        dict(name='wing_front', sprite='Sprites/Menu/bird_a_wing', parent='root', x=0.0, y=0.04, w=0.72, h=0.46,
             pivotX=0.88, pivotY=0.12, rot=0, order=3),
    ]
    skins = {'default': {}}
    for k in BIRDS:
        skins['skin_' + k] = {'body': f'Sprites/Menu/bird_{k}_body', 'wing_front': f'Sprites/Menu/bird_{k}_wing',
                             'wing_back': f'Sprites/Menu/bird_{k}_wing', 'tail': f'Sprites/Menu/bird_{k}_tail'}
    fly = {'duration': 0.5, 'loop': True, 'keys': {
        'wing_front': [{'t': 0, 'rot': 0}, {'t': 0.15, 'rot': -55}, {'t': 0.35, 'rot': 35}, {'t': 0.5, 'rot': 0}],
        'wing_back': [{'t': 0, 'rot': -10}, {'t': 0.15, 'rot': -45}, {'t': 0.35, 'rot': 25}, {'t': 0.5, 'rot': -10}],
        'body': [{'t': 0, 'y': 0}, {'t': 0.2, 'y': 0.05}, {'t': 0.5, 'y': 0}],
        'tail': [{'t': 0, 'rot': 0}, {'t': 0.25, 'rot': 8}, {'t': 0.5, 'rot': 0}],
    }}
    return {'parts': parts, 'skins': skins, 'animations': {'fly': fly}}


def glider(kind):
    doc = Doc(128, 80)
    if kind == 'bat':
        d = "M64,30 Q40,4 8,14 Q20,24 14,36 Q28,32 34,44 Q46,36 56,44 Q60,40 64,44 Q68,40 72,44 Q82,36 94,44 Q100,32 114,36 Q108,24 120,14 Q88,4 64,30Z"
        doc.add(path(d, fill=doc.lin([(0, '#6a4a7a'), (1, '#2a1a3a')], 0, 0, 0, 1), stroke='#120a1a', sw=3.5))
        doc.add(ellipse(64, 38, 10, 14, fill='#3a2a4a', stroke='#120a1a', sw=3))
        doc.add(path("M57,26 L60,18 L63,26 M65,26 L68,18 L71,26", fill='#3a2a4a', stroke='#120a1a', sw=2.5))
        doc.add(circle(60, 34, 2.5, fill='#ffd23a'))
        doc.add(circle(68, 34, 2.5, fill='#ffd23a'))
    else:
        # a hornbill gliding, its great beak first
        doc.add(path("M20,40 Q50,10 70,34 Q50,42 20,40Z", fill='#2a3a2a', stroke=OUT, sw=3.5))
        doc.add(ellipse(64, 44, 30, 16, fill='#3a4a3a', stroke=OUT, sw=3.5))
        doc.add(path("M18,46 L4,40 L6,52Z", fill='#f0f0e0', stroke=OUT, sw=3))
        doc.add(circle(90, 38, 13, fill='#3a4a3a', stroke=OUT, sw=3.5))
        doc.add(path("M100,32 Q124,36 124,46 Q110,46 100,44Z", fill='#ffb21e', stroke=OUT, sw=3))
        doc.add(path("M98,30 Q110,24 118,34 Q108,34 100,34Z", fill='#ff7a1e', stroke=OUT, sw=2.5))
        doc.add(circle(92, 35, 3, fill='#ffffff'))
    return doc


def leaf_sprite(col):
    doc = Doc(48, 28)
    doc.add(path("M4,14 Q20,-2 44,14 Q20,30 4,14Z", fill=col, stroke='#1d4a14', sw=2.5))
    doc.add(path("M6,14 L40,14", stroke='#1d4a14', sw=1.5))
    return doc


def wind_rig():
    r = rng('menu-wind')
    parts, keys = [], {}
    for i in range(7):
        name = f'leaf{i}'
        parts.append(dict(name=name, sprite=f'Sprites/Menu/leaf_{i % 3}', parent='root', x=-1.5, y=0, w=0.07, h=0.04,
                          pivotX=0.5, pivotY=0.5, rot=0, order=i))
        start = i * 0.8
        y0 = r.uniform(-0.3, 0.3)
        k = [{'t': 0, 'x': -1.5, 'y': y0, 'alpha': 0}]
        if start > 0:
            k.append({'t': start, 'x': -1.2, 'y': y0, 'alpha': 0, 'rot': 0})
        k.append({'t': start + 0.2, 'x': -1.0, 'y': y0, 'alpha': 1})
        k.append({'t': start + 1.6, 'x': 0.0, 'y': y0 + r.uniform(-0.12, 0.12), 'rot': 360})
        k.append({'t': start + 3.0, 'x': 1.0, 'y': y0 + r.uniform(-0.15, 0.15), 'rot': 720, 'alpha': 1})
        k.append({'t': start + 3.2, 'x': 1.2, 'alpha': 0})
        keys[name] = k
    return {'parts': parts, 'skins': {'default': {}}, 'animations': {'blow': {'duration': 8.8, 'loop': True, 'keys': keys}}}


def main():
    sky().save('Sprites/Menu/sky.svg')
    for mode in MODES:
        tile(mode).save(f'Sprites/Menu/tile_{mode}.svg')
        road(mode).save(f'Sprites/Menu/road_{mode}.svg')
        for n in range(4):
            stage_button(mode, n).save(f'Sprites/Menu/stage_{mode}_{n}.svg')
        stage_button(mode, None).save(f'Sprites/Menu/stage_{mode}_lock.svg')
    front(False).save('Sprites/Menu/front_normal.svg')
    front(True).save('Sprites/Menu/front_hard.svg')
    arrow().save('Sprites/Menu/arrow.svg')
    soon_badge().save('Sprites/Menu/soon_badge.svg')
    counter_bg(250).save('Sprites/Menu/counter_gold.svg')
    counter_bg(160).save('Sprites/Menu/counter_star.svg')
    badge_new().save('Sprites/Menu/badge_new.svg')
    advert_pill(False).save('Sprites/Menu/btn_advert.svg')
    advert_pill(True).save('Sprites/Menu/btn_advert_pressed.svg')
    for name, col in (('plus', 'green'), ('exit', 'red'), ('games', 'orange'), ('options', 'grey'), ('shop', 'green'),
                      ('tutorial', 'teal'), ('coupon', 'orange'), ('review', 'orange'),
                      ('help', 'blue'), ('share', 'green'), ('social', 'blue'), ('video', 'red'), ('privacy', 'purple'), ('more', 'blue'),
                      ('access', 'teal'), ('back', 'grey')):
        icon_button(name, col).save(f'Sprites/Menu/btn_{name}.svg')
        icon_button(name, col, pressed=True).save(f'Sprites/Menu/btn_{name}_pressed.svg')
    language_button().save('Sprites/Menu/language_button.svg')
    tutorial_tab(False).save('Sprites/Menu/tutorial_tab.svg')
    tutorial_tab(True).save('Sprites/Menu/tutorial_tab_on.svg')
    for name, col in (('music', 'purple'), ('sound', 'blue'), ('language', 'green')):
        icon_button(name, col, W=76).save(f'Sprites/Menu/icon_{name}.svg')
    for mode in MODE_COLS:
        mode_tab(mode, 'on').save(f'Sprites/Menu/mode_{mode}_on.svg')
        mode_tab(mode, 'off').save(f'Sprites/Menu/mode_{mode}_off.svg')
        if mode != 'Normal':
            mode_tab(mode, 'locked').save(f'Sprites/Menu/mode_{mode}_locked.svg')
    wood_panel(940, 640).save('Sprites/Menu/shop_panel.svg')
    ribbon().save('Sprites/Menu/ribbon.svg')
    tab(True).save('Sprites/Menu/tab_on.svg')
    tab(False).save('Sprites/Menu/tab_off.svg')
    card(260, 250).save('Sprites/Menu/offer_card.svg')
    card(430, 150, '#fff4d8').save('Sprites/Menu/bundle_card.svg')
    stock_bar().save('Sprites/Menu/stock_bar.svg')
    for n in range(6):
        pack(n).save(f'Sprites/Menu/pack_{n}.svg')
    gift().save('Sprites/Menu/gift.svg')
    side_panel(True).save('Sprites/Menu/side_panel_right.svg')
    side_panel(False).save('Sprites/Menu/side_panel_left.svg')
    # The options' second page lays out rows of its own.
    side_panel(True, lines=False).save('Sprites/Menu/side_panel_plain.svg')
    switch(True).save('Sprites/Menu/switch_on.svg')
    switch(False).save('Sprites/Menu/switch_off.svg')
    for k in BIRDS:
        facing_left(bird_body(k)).save(f'Sprites/Menu/bird_{k}_body.svg')
        facing_left(bird_wing(k)).save(f'Sprites/Menu/bird_{k}_wing.svg')
        facing_left(bird_tail(k)).save(f'Sprites/Menu/bird_{k}_tail.svg')
    save_json('Skeletons/menu_bird.json', bird_rig())
    glider('bat').save('Sprites/Menu/glider_bat.svg')
    facing_left(glider('hornbill')).save('Sprites/Menu/glider_hornbill.svg')
    for i, col in enumerate(('#8ee65a', '#f0b030', '#c8e060')):
        leaf_sprite(col).save(f'Sprites/Menu/leaf_{i}.svg')
    save_json('Skeletons/menu_wind.json', wind_rig())
    games_status(False).save('Sprites/Menu/games_signed_out.svg')
    games_status(True).save('Sprites/Menu/games_signed_in.svg')


if __name__ == '__main__':
    main()
