"""Interface pictures (pixel sizes for a 1280x720 screen)."""
import math
from common import *
from objects import gold_coin, monkey_face, sparkle
from targets import banana_shape, place

DARK = '#2a1606'


def star_path(cx, cy, R, r, n=5):
    p = []
    for k in range(2 * n):
        a = -math.pi / 2 + k * math.pi / n
        rr = R if k % 2 == 0 else r
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return p


def star(size, on):
    doc = Doc(size, size)
    s = size / 96.0
    c = size / 2
    P = star_path(c, c + 3 * s, 44 * s, 20 * s)
    sw = max(2.5, 5 * s)
    if on:
        doc.add(polygon([(x + 2 * s, y + 3 * s) for x, y in P], fill='#000000', op=0.25, stroke='#000000', sw=sw))
        g = doc.lin([(0, '#fff6a0'), (0.45, '#ffd21e'), (1, '#f08a00')], 0, 0, 0.3, 1)
        doc.add(polygon(P, fill=g, stroke='#6a3204', sw=sw))
        Pi = star_path(c, c + 3 * s, 30 * s, 13 * s)
        doc.add(polygon(Pi, fill='#fff8c0', op=0.35))
        doc.add(ellipse(c - 12 * s, c - 8 * s, 9 * s, 5 * s, rot=-30, fill='#ffffff', op=0.75))
    else:
        g = doc.lin([(0, '#6a6e78'), (1, '#3a3e48')], 0, 0, 0, 1)
        doc.add(polygon(P, fill=g, stroke='#1a1c22', sw=sw))
        Pi = star_path(c, c + 5 * s, 32 * s, 14 * s)
        doc.add(polygon(Pi, fill='#000000', op=0.25))
    return doc


def round_base(doc, col, pressed, W=112):
    l, m, d, o = BTN_COLORS[col]
    if pressed:
        l, m, d = mix(l, '#000000', 0.15), mix(m, '#000000', 0.18), mix(d, '#000000', 0.18)
    c = W / 2
    dy = 4 if pressed else 0
    R = W / 2 - 6
    doc.add(circle(c, c + 4, R, fill=o, stroke=o, sw=4))
    g = doc.lin([(0, l), (0.55, m), (1, d)], 0, 0, 0, 1)
    doc.add(circle(c, c - 2 + dy, R, fill=g, stroke=o, sw=4))
    doc.add(circle(c, c - 2 + dy, R - 5, stroke='#ffffff', sw=2, op=0.35))
    doc.add(ellipse(c - 12, c - 26 + dy, 24, 11, rot=-15, fill='#ffffff', op=0.45))
    return c, c - 2 + dy


def icon_stroke(doc, d, w=9, fill=False):
    if fill:
        doc.add(path(d, fill=DARK, stroke=DARK, sw=w + 6))
        doc.add(path(d, fill='#ffffff', stroke='#ffffff', sw=w))
    else:
        doc.add(path(d, stroke=DARK, sw=w + 6))
        doc.add(path(d, stroke='#ffffff', sw=w))


def icon(doc, name, cx, cy):
    def T(x, y):
        return f"{f(cx + x)},{f(cy + y)}"
    if name == 'pause':
        icon_stroke(doc, f"M{T(-10,-16)} L{T(-10,16)} M{T(10,-16)} L{T(10,16)}", 11)
    elif name == 'play':
        icon_stroke(doc, f"M{T(-10,-18)} L{T(-10,18)} L{T(18,0)}Z", 6, fill=True)
    elif name == 'next':
        icon_stroke(doc, f"M{T(-18,0)} L{T(14,0)} M{T(0,-15)} L{T(16,0)} L{T(0,15)}", 9)
    elif name == 'retry':
        r = 17
        a0, a1 = math.radians(-40), math.radians(225)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        d = f"M{f(x0)},{f(y0)} A{r},{r} 0 1 1 {f(x1)},{f(y1)}"
        icon_stroke(doc, d, 8)
        # arrow head at start
        hx, hy = x0, y0
        head = f"M{f(hx-12)},{f(hy-9)} L{f(hx+4)},{f(hy-4)} L{f(hx+3)},{f(hy-20)}Z"
        icon_stroke(doc, head, 3, fill=True)
    elif name == 'menu':
        icon_stroke(doc, f"M{T(-15,-14)} L{T(15,-14)} M{T(-15,0)} L{T(15,0)} M{T(-15,14)} L{T(15,14)}", 8)
    elif name == 'skip':
        icon_stroke(doc, f"M{T(-20,-15)} L{T(-2,0)} L{T(-20,15)}Z M{T(0,-15)} L{T(18,0)} L{T(0,15)}Z", 5, fill=True)
    elif name == 'close':
        icon_stroke(doc, f"M{T(-14,-14)} L{T(14,14)} M{T(14,-14)} L{T(-14,14)}", 10)


BUTTONS = {'pause': 'orange', 'retry': 'orange', 'next': 'green', 'menu': 'blue', 'play': 'green', 'skip': 'blue', 'close': 'red'}


def button(name, pressed):
    doc = Doc(112, 112)
    cx, cy = round_base(doc, BUTTONS[name], pressed)
    icon(doc, name, cx, cy)
    return doc


def btn_wide(pressed):
    W, H = 320, 96
    doc = Doc(W, H)
    l, m, d, o = BTN_COLORS['green']
    if pressed:
        l, m, d = mix(l, '#000000', 0.15), mix(m, '#000000', 0.18), mix(d, '#000000', 0.18)
    dy = 4 if pressed else 0
    doc.add(rect(5, 12, W - 10, H - 18, rx=36, fill=o, stroke=o, sw=4))
    g = doc.lin([(0, l), (0.55, m), (1, d)], 0, 0, 0, 1)
    doc.add(rect(5, 5 + dy, W - 10, H - 20, rx=36, fill=g, stroke=o, sw=4))
    doc.add(rect(12, 11 + dy, W - 24, H - 32, rx=30, stroke='#ffffff', sw=2, op=0.3))
    doc.add(rect(40, 12 + dy, W - 80, 16, rx=8, fill='#ffffff', op=0.35))
    return doc


def item_base(doc):
    return round_base(doc, 'purple', False)


def item(name):
    doc = Doc(112, 112)
    cx, cy = item_base(doc)
    if name == 'earthquake':
        g = doc.lin([(0, '#c88a4a'), (1, '#7a4a22')], 0, 0, 0, 1)
        doc.add(path(f"M{f(cx-30)},{f(cy+4)} L{f(cx-4)},{f(cy+2)} L{f(cx-10)},{f(cy+26)} L{f(cx-30)},{f(cy+22)}Z", fill=g, stroke=DARK, sw=3.5))
        doc.add(path(f"M{f(cx+2)},{f(cy-2)} L{f(cx+30)},{f(cy)} L{f(cx+30)},{f(cy+20)} L{f(cx-2)},{f(cy+26)} L{f(cx+6)},{f(cy+10)}Z", fill=g, stroke=DARK, sw=3.5))
        doc.add(path(f"M{f(cx-30)},{f(cy+4)} L{f(cx-4)},{f(cy+2)} L{f(cx-6)},{f(cy-2)} L{f(cx-30)},{f(cy)}Z", fill='#6ac23a', stroke=DARK, sw=2.5))
        doc.add(path(f"M{f(cx+2)},{f(cy-2)} L{f(cx+30)},{f(cy)} L{f(cx+30)},{f(cy-5)} L{f(cx+3)},{f(cy-7)}Z", fill='#6ac23a', stroke=DARK, sw=2.5))
        # jolt lines
        for (x, y) in [(-22, -22), (0, -30), (22, -22)]:
            icon_stroke(doc, f"M{f(cx+x-4)},{f(cy+y-6)} L{f(cx+x+3)},{f(cy+y)} L{f(cx+x-3)},{f(cy+y+4)} L{f(cx+x+4)},{f(cy+y+10)}", 3)
    elif name == 'snowstorm':
        for a in range(6):
            ang = a * math.pi / 3
            ex, ey = cx + 28 * math.cos(ang), cy + 28 * math.sin(ang)
            mx, my = cx + 17 * math.cos(ang), cy + 17 * math.sin(ang)
            b1 = (mx + 9 * math.cos(ang + 0.8), my + 9 * math.sin(ang + 0.8))
            b2 = (mx + 9 * math.cos(ang - 0.8), my + 9 * math.sin(ang - 0.8))
            doc.add(path(f"M{f(cx)},{f(cy)} L{f(ex)},{f(ey)} M{f(mx)},{f(my)} L{f(b1[0])},{f(b1[1])} M{f(mx)},{f(my)} L{f(b2[0])},{f(b2[1])}", stroke='#0a2a52', sw=11))
        for a in range(6):
            ang = a * math.pi / 3
            ex, ey = cx + 28 * math.cos(ang), cy + 28 * math.sin(ang)
            mx, my = cx + 17 * math.cos(ang), cy + 17 * math.sin(ang)
            b1 = (mx + 9 * math.cos(ang + 0.8), my + 9 * math.sin(ang + 0.8))
            b2 = (mx + 9 * math.cos(ang - 0.8), my + 9 * math.sin(ang - 0.8))
            doc.add(path(f"M{f(cx)},{f(cy)} L{f(ex)},{f(ey)} M{f(mx)},{f(my)} L{f(b1[0])},{f(b1[1])} M{f(mx)},{f(my)} L{f(b2[0])},{f(b2[1])}", stroke='#e8f8ff', sw=5))
        doc.add(circle(cx, cy, 6, fill='#bfe8ff', stroke='#0a2a52', sw=2.5))
    elif name == 'target':
        doc.add(place(banana_shape(doc, 40, sw=3), cx - 18, cy - 2, 10))
        doc.add(circle(cx, cy, 24, stroke=DARK, sw=9))
        doc.add(circle(cx, cy, 24, stroke='#ff5a3a', sw=4))
        for a in range(4):
            ang = a * math.pi / 2
            x1, y1 = cx + math.cos(ang) * 15, cy + math.sin(ang) * 15
            x2, y2 = cx + math.cos(ang) * 34, cy + math.sin(ang) * 34
            doc.add(line(x1, y1, x2, y2, stroke=DARK, sw=8))
            doc.add(line(x1, y1, x2, y2, stroke='#ffffff', sw=3.5))
    return doc


def leaf(doc, x, y, L, rot):
    g = doc.lin([(0, '#a6ec6a'), (1, '#2f8f2c')], 0, 0, 0.3, 1)
    d = f"M0,0 Q{f(L*0.45)},{f(-L*0.4)} {f(L)},0 Q{f(L*0.45)},{f(L*0.4)} 0,0Z"
    doc.add(f'<g transform="translate({f(x)},{f(y)}) rotate({f(rot)})">' + path(d, fill=g, stroke='#1d4a14', sw=3) +
            path(f"M{f(L*0.08)},0 L{f(L*0.85)},0", stroke='#1d5a18', sw=1.6) + '</g>')


def panel():
    W, H = 720, 480
    doc = Doc(W, H)
    doc.add(rect(8, 14, W - 16, H - 18, rx=48, fill='#000000', op=0.3))
    wg = doc.lin([(0, '#d9924e'), (0.5, '#b06a30'), (1, '#7a4420')], 0, 0, 0, 1)
    doc.add(rect(4, 4, W - 8, H - 16, rx=48, fill=wg, stroke='#3a1c08', sw=5))
    # grain on the frame
    for y in (18, 30, H - 40, H - 28):
        doc.add(path(f"M60,{y} Q{W/2},{y+4} {W-60},{y-2}", stroke='#6a3a16', sw=2, op=0.5))
    for x in (18, 30, W - 30, W - 18):
        doc.add(path(f"M{x},70 Q{x+3},{H/2} {x-1},{H-80}", stroke='#6a3a16', sw=2, op=0.5))
    pg = doc.rad([(0, '#fffaf0'), (0.7, '#f6e4bc'), (1, '#e6c88e')], 0.5, 0.45, 0.7)
    doc.add(rect(40, 40, W - 80, H - 92, rx=30, fill=pg, stroke='#5a3210', sw=4))
    doc.add(rect(48, 48, W - 96, H - 108, rx=24, stroke='#c8a070', sw=2, op=0.6, extra='stroke-dasharray="10 7"'))
    for (x, y) in [(22, 22), (W - 22, 22), (22, H - 34), (W - 22, H - 34)]:
        doc.add(circle(x, y, 6, fill='#b0b8c0', stroke='#2a2e34', sw=2))
        doc.add(circle(x - 2, y - 2, 2, fill='#ffffff'))
    for (x, y, L, rot) in [(30, 30, 70, 20), (30, 30, 60, 65), (30, 30, 50, -15), (W - 30, 30, 70, 160), (W - 30, 30, 60, 115), (W - 30, 30, 50, 195)]:
        leaf(doc, x, y, L, rot)
    doc.add(circle(30, 30, 9, fill='#ff8a3a', stroke='#5a2004', sw=3))
    doc.add(circle(W - 30, 30, 9, fill='#ffd23a', stroke='#5a3004', sw=3))
    return doc


def banner(clear):
    W, H = 800, 200
    doc = Doc(W, H)
    if clear:
        l, m, d, o = '#8ee65a', '#4fb030', '#2e7a1c', '#133a08'
    else:
        l, m, d, o = '#e07a5a', '#b8402a', '#7a2416', '#3a0c06'
    # tails
    for s in (1, -1):
        x0 = 20 if s == 1 else W - 20
        pts_ = [(x0, 80), (x0 + s * 130, 80), (x0 + s * 130, 178), (x0, 178), (x0 + s * 42, 129)]
        doc.add(polygon(pts_, fill=d, stroke=o, sw=5))
        doc.add(polygon([(x0 + s * 100, 150), (x0 + s * 150, 178), (x0 + s * 130, 178)], fill=mix(d, '#000000', 0.35), stroke=o, sw=4))
    g = doc.lin([(0, l), (0.5, m), (1, d)], 0, 0, 0, 1)
    dd = f"M100,40 Q400,10 700,40 L700,150 Q400,120 100,150Z"
    doc.add(path(dd, fill=g, stroke=o, sw=6))
    doc.add(path("M112,56 Q400,28 688,56", stroke='#ffffff', sw=4, op=0.45))
    doc.add(path("M112,136 Q400,108 688,136", stroke=o, sw=2, op=0.5, extra='stroke-dasharray="12 8"'))
    doc.add(path("M112,54 Q400,26 688,54", stroke='#ffffff', sw=1.5, op=0.4, extra='stroke-dasharray="12 8"'))
    if clear:
        for (x, y, L, rot) in [(96, 40, 56, 200), (96, 40, 50, 240), (704, 40, 56, -20), (704, 40, 50, -60)]:
            leaf(doc, x, y, L, rot)
        sparkle(doc, 150, 30, 14)
        sparkle(doc, 660, 28, 11)
    else:
        doc.add(polyline([(250, 34), (262, 60), (252, 80), (266, 104)], stroke=o, sw=3, op=0.7))
        doc.add(polyline([(560, 30), (548, 56), (560, 74)], stroke=o, sw=3, op=0.7))
    return doc


def hud_banana():
    doc = Doc(64, 64)
    doc.add(place(banana_shape(doc, 50, sw=3.2), 8, 26, 20))
    return doc


def hud_score_bg():
    W, H = 360, 72
    doc = Doc(W, H)
    doc.add(rect(3, 3, W - 6, H - 6, rx=32, fill='#1a0e06', fop=0.45, stroke='#ffffff', sw=3, sop=0.55))
    doc.add(rect(24, 8, W - 48, 12, rx=6, fill='#ffffff', op=0.15))
    return doc


def gold():
    doc = Doc(56, 56)
    gold_coin(doc, 56, sparkle=False)
    return doc


DIGITS = {
    '0': "M24,9 C35,9 38,21 38,32 C38,43 35,55 24,55 C13,55 10,43 10,32 C10,21 13,9 24,9Z",
    '1': "M15,17 L26,9 L26,55",
    '2': "M11,19 C12,9 36,7 36,20 C36,31 20,38 11,55 L38,55",
    '3': "M11,14 C18,6 37,8 36,20 C35,29 26,31 21,31 C28,31 38,33 38,43 C38,56 16,58 10,50",
    '4': "M31,55 L31,9 L9,40 L39,40",
    '5': "M36,9 L15,9 L13,29 C19,25 38,23 38,40 C38,56 16,58 10,50",
    '6': "M34,12 C22,6 10,16 10,36 C10,50 16,55 24,55 C33,55 38,49 38,41 C38,32 31,28 24,28 C17,28 11,33 10,38",
    '7': "M10,9 L38,9 L20,55",
    '8': "M24,31 C15,31 12,26 12,20 C12,13 17,9 24,9 C31,9 36,13 36,20 C36,26 33,31 24,31 C15,31 10,36 10,43 C10,51 16,55 24,55 C32,55 38,51 38,43 C38,36 33,31 24,31Z",
    '9': "M14,52 C26,58 38,48 38,28 C38,14 32,9 24,9 C15,9 10,15 10,23 C10,32 17,36 24,36 C31,36 37,31 38,26",
    'slash': "M34,9 L14,55",
    'x': "M13,22 L35,50 M35,22 L13,50",
    'plus': "M24,18 L24,50 M8,34 L40,34",
}


def bar(fill):
    W, H = 480, 40
    doc = Doc(W, H)
    if not fill:
        doc.add(rect(2, 2, W - 4, H - 4, rx=18, fill='#2a1a0e', fop=0.75, stroke='#1a0e06', sw=3))
        doc.add(rect(6, 6, W - 12, 8, rx=4, fill='#000000', op=0.35))
        doc.add(rect(8, H - 12, W - 16, 4, rx=2, fill='#ffffff', op=0.15))
    else:
        g = doc.lin([(0, '#d8ff80'), (0.5, '#7ad030'), (1, '#3a8a18')], 0, 0, 0, 1)
        doc.add(rect(5, 5, W - 10, H - 10, rx=15, fill=g, stroke='#1e4a0a', sw=2.5))
        doc.add(rect(14, 9, W - 28, 7, rx=3.5, fill='#ffffff', op=0.5))
    return doc


def main():
    star(96, True).save('Sprites/UI/star_on.svg')
    star(96, False).save('Sprites/UI/star_off.svg')
    star(40, True).save('Sprites/UI/star_small_on.svg')
    star(40, False).save('Sprites/UI/star_small_off.svg')
    for b in BUTTONS:
        button(b, False).save(f'Sprites/UI/btn_{b}.svg')
        button(b, True).save(f'Sprites/UI/btn_{b}_pressed.svg')
    btn_wide(False).save('Sprites/UI/btn_wide.svg')
    btn_wide(True).save('Sprites/UI/btn_wide_pressed.svg')
    for it in ('earthquake', 'snowstorm', 'target'):
        item(it).save(f'Sprites/UI/item_{it}.svg')
    panel().save('Sprites/UI/panel.svg')
    banner(True).save('Sprites/UI/banner_clear.svg')
    banner(False).save('Sprites/UI/banner_fail.svg')
    hud_banana().save('Sprites/UI/hud_banana.svg')
    hud_score_bg().save('Sprites/UI/hud_score_bg.svg')
    gold().save('Sprites/UI/gold.svg')
    bar(False).save('Sprites/UI/bar_bg.svg')
    bar(True).save('Sprites/UI/bar_fill.svg')


if __name__ == '__main__':
    main()
