"""Launcher tree, band pieces, bonus, bouncing pad parts, effect pictures and the skill hint."""
import math
from common import *
from monkeys import save_json

BARK_OUT = '#3a2210'
LEAF_OUT = '#1c4a16'


def leaf_cluster(doc, blobs, light='#8fe05a', mid='#4fae34', dark='#2e7a24'):
    g = doc.rad([(0, light), (0.6, mid), (1, dark)], 0.35, 0.3, 0.75)
    for (x, y, r) in blobs:
        doc.add(circle(x, y, r, fill=LEAF_OUT, stroke=LEAF_OUT, sw=7))
    for (x, y, r) in blobs:
        doc.add(circle(x, y, r, fill=g))
    for (x, y, r) in blobs:
        doc.add(ellipse(x - r * 0.3, y - r * 0.35, r * 0.4, r * 0.22, rot=-30, fill='#d8ff9a', op=0.45))
        doc.add(path(f"M{f(x-r*0.55)},{f(y+r*0.35)} Q{f(x)},{f(y+r*0.75)} {f(x+r*0.6)},{f(y+r*0.3)}", stroke=dark, sw=2, op=0.6))


def prong_d(side):
    """Outline of a prong; side 'L' or 'R'. Returns (fill path, side-lines path)."""
    if side == 'L':
        # base inside trunk around x 120..170, y 250 -> tip at (102.4, 51.2)
        fill = "M128,262 C124,200 96,150 86,66 C84,50 94,38 104,38 C114,38 121,48 120,64 C124,130 152,180 168,236 L170,262Z"
        sides = "M128,262 C124,200 96,150 86,66 C84,50 94,38 104,38 C114,38 121,48 120,64 C124,130 152,180 168,236"
    else:
        fill = "M150,262 L152,236 C168,180 196,130 200,64 C199,48 206,38 216,38 C226,38 236,50 234,66 C224,150 196,200 192,262Z"
        sides = "M152,236 C168,180 196,130 200,64 C199,48 206,38 216,38 C226,38 236,50 234,66 C224,150 196,200 192,262"
    return fill, sides


def draw_prong(doc, side, bark):
    fill, sides = prong_d(side)
    doc.add(path(fill, fill=bark))
    # bark lines
    if side == 'L':
        doc.add(path("M112,210 C104,170 98,130 96,80", stroke='#6a3d1a', sw=2, op=0.7))
        doc.add(path("M140,200 C126,160 114,120 110,80", stroke='#6a3d1a', sw=1.6, op=0.6))
        doc.add(path("M92,70 C94,58 100,48 108,46", stroke='#ffd4a0', sw=2.5, op=0.5))
    else:
        doc.add(path("M206,210 C212,170 218,130 220,80", stroke='#6a3d1a', sw=2, op=0.7))
        doc.add(path("M178,200 C190,160 204,120 208,80", stroke='#6a3d1a', sw=1.6, op=0.6))
        doc.add(path("M206,70 C206,58 210,48 218,46", stroke='#ffd4a0', sw=2.5, op=0.5))
    doc.add(path(sides, stroke=BARK_OUT, sw=4))
    # vine binding near the tip where the band is tied
    tx = 102.4 if side == 'L' else 217.6
    for k, y in enumerate((64, 72)):
        doc.add(path(f"M{f(tx-17)},{f(y+4)} Q{f(tx)},{f(y-4)} {f(tx+17)},{f(y+2)}", stroke=LEAF_OUT, sw=7))
        doc.add(path(f"M{f(tx-17)},{f(y+4)} Q{f(tx)},{f(y-4)} {f(tx+17)},{f(y+2)}", stroke='#5cbc3a', sw=3.6))
    # cut top of the prong (wood rings)
    doc.add(ellipse(tx + 0.5, 44, 12, 5, fill='#f0c890', stroke=BARK_OUT, sw=2.4))
    doc.add(ellipse(tx + 0.5, 44, 6, 2.4, stroke='#b98048', sw=1.2))


def tree(front_only=False):
    W, H = 2.5 * PX, 4 * PX
    doc = Doc(W, H)
    bark = doc.lin([(0, '#d29a5e'), (0.35, '#a86e3a'), (0.7, '#86522a'), (1, '#5a3416')], 80, 0, 250, 40, user=True)
    if front_only:
        draw_prong(doc, 'L', bark)
        return doc
    # canopy tufts on both sides, behind the wood
    leaf_cluster(doc, [(46, 200, 34), (28, 240, 26), (70, 236, 30), (40, 168, 24), (84, 190, 22)])
    leaf_cluster(doc, [(274, 200, 34), (292, 240, 26), (250, 236, 30), (280, 168, 24), (238, 190, 22)])
    draw_prong(doc, 'R', bark)
    # trunk with roots
    trunk = ("M70,508 C96,496 110,470 116,430 C122,380 120,320 124,262 L196,262 C200,320 198,380 204,430 "
             "C210,470 226,496 252,508 C240,510 226,506 214,500 C206,506 196,510 186,504 C176,510 150,510 138,504 "
             "C126,510 116,506 108,500 C96,506 84,510 70,508Z")
    doc.add(path(trunk, fill=bark))
    doc.add(path(trunk.replace('L196,262 ', 'M196,262 ').replace('Z', ''), stroke=BARK_OUT, sw=4))
    # fork crotch shading
    doc.add(path("M128,262 Q160,236 192,262 Q160,252 128,262Z", fill='#4a2a10', op=0.6))
    # bark lines on trunk
    for (x, a) in [(138, -4), (156, 3), (176, -3), (190, 4)]:
        doc.add(path(f"M{x},280 C{x+a},330 {x-a},380 {x+a*2},450", stroke='#6a3d1a', sw=2, op=0.6))
    doc.add(path("M130,290 C128,340 128,390 124,440", stroke='#ffd4a0', sw=3, op=0.35))
    # knot hole
    doc.add(ellipse(170, 360, 12, 17, fill='#6a3d1a', stroke=BARK_OUT, sw=3))
    doc.add(ellipse(171, 362, 6, 10, fill='#2a1608'))
    # moss + grass at foot
    doc.add(path("M74,508 Q84,490 96,504 Q104,486 114,502 Q124,488 132,504 L74,510Z", fill='#4fae34', stroke=LEAF_OUT, sw=2.5))
    doc.add(path("M196,504 Q206,486 214,502 Q226,488 234,504 Q244,492 250,508 L196,510Z", fill='#4fae34', stroke=LEAF_OUT, sw=2.5))
    draw_prong(doc, 'L', bark)
    # small leaf sprigs on the prongs
    leaf_cluster(doc, [(70, 120, 14), (60, 136, 10)])
    leaf_cluster(doc, [(252, 124, 14), (262, 140, 10)])
    return doc


def band_idle():
    W, H = 0.9 * PX, 0.2 * PX
    doc = Doc(W, H)
    d = f"M4,6 Q{f(W/2)},{f(H*1.3)} {f(W-4)},6"
    doc.add(path(d, stroke='#2a0c06', sw=8))
    doc.add(path(d, stroke='#7a2e1c', sw=5))
    doc.add(path(f"M6,5 Q{f(W/2)},{f(H*1.15)} {f(W-6)},5", stroke='#c8684a', sw=1.6, op=0.8))
    return doc


def band_shot():
    W, H = 0.4 * PX, 0.25 * PX
    doc = Doc(W, H)
    g = doc.lin([(0, '#b07a48'), (0.5, '#8a5428'), (1, '#5a3214')], 0, 0, 0, 1)
    d = f"M3,8 Q{f(W/2)},2 {f(W-3)},8 Q{f(W-5)},{f(H-3)} {f(W/2)},{f(H-3)} Q5,{f(H-3)} 3,8Z"
    doc.add(path(d, fill=g, stroke='#2e1808', sw=3))
    doc.add(path(f"M8,11 Q{f(W/2)},7 {f(W-8)},11", stroke='#f0d0a0', sw=1.2, extra='stroke-dasharray="3 2.5"'))
    doc.add(path(f"M9,{f(H-9)} Q{f(W/2)},{f(H-5)} {f(W-9)},{f(H-9)}", stroke='#3a1f0a', sw=1, op=0.6))
    doc.add(ellipse(W * 0.35, 9, 7, 2, fill='#ffffff', op=0.3))
    return doc


def band_strand():
    doc = Doc(64, 16)
    g = doc.lin([(0, '#2a0c06'), (0.15, '#c8684a'), (0.45, '#8a341e'), (0.85, '#5a1e10'), (1, '#2a0c06')], 0, 0, 0, 1)
    doc.add(rect(0, 2, 64, 12, fill=g))
    doc.add(rect(0, 5, 64, 1.5, fill='#f0a080', op=0.5))
    return doc


def guide(color, edge):
    doc = Doc(64, 16)
    doc.add(circle(16, 8, 5.5, fill=color, stroke=edge, sw=1.6))
    doc.add(circle(14.5, 6.5, 1.8, fill='#ffffff', op=0.7))
    return doc


def monkey_face(doc, cx, cy, s, dark, mid, light):
    doc.add(circle(cx - s * 0.78, cy - s * 0.1, s * 0.3, fill=mid, stroke=dark, sw=s * 0.08))
    doc.add(circle(cx + s * 0.78, cy - s * 0.1, s * 0.3, fill=mid, stroke=dark, sw=s * 0.08))
    doc.add(circle(cx, cy, s * 0.7, fill=mid, stroke=dark, sw=s * 0.09))
    doc.add(ellipse(cx - s * 0.22, cy - s * 0.05, s * 0.25, s * 0.28, fill=light))
    doc.add(ellipse(cx + s * 0.22, cy - s * 0.05, s * 0.25, s * 0.28, fill=light))
    doc.add(ellipse(cx, cy + s * 0.3, s * 0.42, s * 0.28, fill=light))
    doc.add(circle(cx - s * 0.2, cy - s * 0.02, s * 0.09, fill=dark))
    doc.add(circle(cx + s * 0.2, cy - s * 0.02, s * 0.09, fill=dark))
    doc.add(path(f"M{f(cx-s*0.22)},{f(cy+s*0.3)} Q{f(cx)},{f(cy+s*0.48)} {f(cx+s*0.22)},{f(cy+s*0.3)}", stroke=dark, sw=s * 0.08))


def gold_coin(doc, W, sparkle=True):
    c = W / 2
    R = W / 2 - 3
    if sparkle:
        R = W * 0.42
    g = doc.rad([(0, '#fff6b0'), (0.5, '#ffd23a'), (1, '#d08a10')], 0.35, 0.3, 0.75)
    doc.add(circle(c + 1.5, c + 2, R, fill='#000000', op=0.18))
    doc.add(circle(c, c, R, fill=g, stroke='#6a3a06', sw=max(2.5, W * 0.045)))
    doc.add(circle(c, c, R * 0.8, stroke='#c07c10', sw=max(1.5, W * 0.03)))
    doc.add(circle(c, c, R * 0.8 - 1.5, stroke='#fff2a0', sw=1, op=0.7))
    monkey_face(doc, c, c + R * 0.05, R * 0.5, '#8a5208', '#f0b82a', '#ffe89a')
    doc.add(path(f"M{f(c-R*0.7)},{f(c-R*0.3)} Q{f(c-R*0.6)},{f(c-R*0.7)} {f(c-R*0.2)},{f(c-R*0.78)}", stroke='#ffffff', sw=max(2, W * 0.04), op=0.7))


def sparkle(doc, x, y, s, color='#ffffff'):
    d = f"M{f(x)},{f(y-s)} Q{f(x+s*0.15)},{f(y-s*0.15)} {f(x+s)},{f(y)} Q{f(x+s*0.15)},{f(y+s*0.15)} {f(x)},{f(y+s)} Q{f(x-s*0.15)},{f(y+s*0.15)} {f(x-s)},{f(y)} Q{f(x-s*0.15)},{f(y-s*0.15)} {f(x)},{f(y-s)}Z"
    doc.add(path(d, fill=color))


def bonus():
    W = 0.6 * PX
    doc = Doc(W, W)
    glow = doc.rad([(0, '#fff8c0', 0.8), (1, '#ffd23a', 0)], 0.5, 0.5, 0.5)
    doc.add(circle(W / 2, W / 2, W / 2, fill=glow))
    gold_coin(doc, W)
    sparkle(doc, W * 0.8, W * 0.18, 9)
    sparkle(doc, W * 0.15, W * 0.82, 5)
    return doc


def pad_base():
    """Bottom of a bouncing pad: a wooden block, 1 x 0.3 u."""
    W, H = 1.0 * PX, 0.3 * PX
    doc = Doc(W, H)
    g = doc.lin([(0, '#a07a62'), (0.5, '#7a5646'), (1, '#4e342e')], 0, 0, 0, 1)
    doc.add(rect(4, 3, W - 8, H - 6, rx=8, fill=g, stroke='#2b1a14', sw=4))
    doc.add(path(f"M14,9 Q{f(W/2)},5 {f(W-14)},9", stroke='#c8a48c', sw=2.5, op=0.7))
    for x in (18, W - 18):
        doc.add(circle(x, H / 2 + 2, 4, fill='#c9ccd1', stroke='#2b1a14', sw=1.6))
    return doc


def pad_coil():
    """The two springs between base and cap, 1 x 0.4 u; the game squeezes it vertically."""
    W, H = 1.0 * PX, 0.4 * PX
    doc = Doc(W, H)
    for x0 in (W * 0.3, W * 0.7):
        zz = [(x0 + (9 if k % 2 else -9), 2 + k * (H - 4) / 4) for k in range(5)]
        doc.add(polyline(zz, stroke='#2a2f35', sw=7))
        doc.add(polyline(zz, stroke='#d8dde2', sw=3.2))
        doc.add(polyline([(a + 1.5, b - 1) for a, b in zz], stroke='#ffffff', sw=1, op=0.6))
    return doc


def pad_plate():
    """The bouncy red cap on top of a pad, 1 x 0.3 u."""
    W, H = 1.0 * PX, 0.3 * PX
    doc = Doc(W, H)
    g = doc.lin([(0, '#ff8a7a'), (0.5, '#e8302a'), (1, '#a8161a')], 0, 0, 0, 1)
    d = f"M5,{f(H-6)} Q4,3 {f(W/2)},3 Q{f(W-4)},3 {f(W-5)},{f(H-6)} Q{f(W/2)},{f(H-1)} 5,{f(H-6)}Z"
    doc.add(path(d, fill=g, stroke='#4a0a0a', sw=3.5))
    for (x, y, r) in [(26, 14, 6), (60, 11, 7), (96, 14, 6), (42, 25, 3.5), (80, 25, 4)]:
        doc.add(ellipse(x, y, r, r * 0.8, fill='#ffffff', op=0.95))
    doc.add(path(f"M14,{f(H-14)} Q16,8 40,6", stroke='#ffffff', sw=2.5, op=0.6))
    return doc


def sparkle_particle():
    """A four-pointed glint for sparkles (bonus, ice, the marker's hit), 0.3 u."""
    W = 0.3 * PX
    doc = Doc(W, W)
    c = W / 2
    glow = doc.rad([(0, '#fffbe0', 0.9), (0.4, '#ffe27a', 0.45), (1, '#ffd23a', 0)], 0.5, 0.5, 0.5)
    doc.add(circle(c, c, c, fill=glow))
    sparkle(doc, c, c, c * 0.92, '#fffdf0')
    sparkle(doc, c, c, c * 0.45, '#ffffff')
    return doc


def ring():
    """A soft ring for ripples (the skill hint's tap), 0.5 u."""
    W = 0.5 * PX
    doc = Doc(W, W)
    doc.add(circle(W / 2, W / 2, W / 2 - 5, stroke='#ffffff', sw=6, op=0.9))
    doc.add(circle(W / 2, W / 2, W / 2 - 5, stroke='#ffe27a', sw=2.5))
    return doc


def tap_hand():
    """The skill hint: a pointing finger about to tap, 0.9 x 1 u, fingertip at the top centre."""
    W, H = 0.9 * PX, 1.0 * PX
    doc = Doc(W, H)
    skin = doc.lin([(0, '#ffe2c4'), (1, '#f0b488')], 0, 0, 1, 1)
    out = '#6a3a1a'
    # Palm with curled fingers, the index finger pointing up.
    palm = f"M{f(W*0.34)},{f(H*0.46)} L{f(W*0.34)},{f(H*0.12)} Q{f(W*0.34)},{f(H*0.03)} {f(W*0.44)},{f(H*0.03)} " \
           f"Q{f(W*0.54)},{f(H*0.03)} {f(W*0.54)},{f(H*0.12)} L{f(W*0.54)},{f(H*0.42)} " \
           f"Q{f(W*0.62)},{f(H*0.36)} {f(W*0.70)},{f(H*0.42)} Q{f(W*0.78)},{f(H*0.40)} {f(W*0.84)},{f(H*0.48)} " \
           f"Q{f(W*0.95)},{f(H*0.50)} {f(W*0.93)},{f(H*0.62)} L{f(W*0.88)},{f(H*0.80)} Q{f(W*0.82)},{f(H*0.96)} {f(W*0.62)},{f(H*0.96)} " \
           f"L{f(W*0.40)},{f(H*0.96)} Q{f(W*0.26)},{f(H*0.94)} {f(W*0.18)},{f(H*0.78)} L{f(W*0.08)},{f(H*0.58)} " \
           f"Q{f(W*0.04)},{f(H*0.48)} {f(W*0.14)},{f(H*0.47)} Q{f(W*0.24)},{f(H*0.47)} {f(W*0.34)},{f(H*0.60)}Z"
    doc.add(path(palm, fill=skin, stroke=out, sw=5))
    for x in (0.62, 0.77):
        doc.add(path(f"M{f(W*x)},{f(H*0.45)} Q{f(W*(x+0.02))},{f(H*0.55)} {f(W*x)},{f(H*0.62)}", stroke=out, sw=3, op=0.7))
    doc.add(path(f"M{f(W*0.38)},{f(H*0.10)} Q{f(W*0.40)},{f(H*0.06)} {f(W*0.46)},{f(H*0.06)}", stroke='#ffffff', sw=3, op=0.8))
    doc.add(ellipse(W * 0.44, H * 0.09, W * 0.05, H * 0.03, fill='#ffd0c0', stroke=out, sw=1.5))
    return doc


def debris(m):
    W = 0.25 * PX
    doc = Doc(W, W)
    shards = [[(3, 10), (14, 4), (12, 15)], [(17, 18), (29, 14), (25, 28), (16, 26)], [(5, 20), (11, 18), (13, 28), (4, 27)]]
    if m == 'ice':
        fill = doc.lin([(0, '#f2fdff'), (1, '#7fd0ec')], 0, 0, 0.3, 1)
        out = '#2f7fb3'
    elif m == 'wood':
        fill = doc.lin([(0, '#e7a562'), (1, '#8f5224')], 0, 0, 0.3, 1)
        out = '#4a2810'
        shards = [[(2, 8), (22, 3), (23, 7), (4, 12)], [(8, 18), (29, 13), (30, 17), (10, 22)], [(4, 26), (16, 24), (15, 29), (3, 30)]]
    elif m == 'stone':
        fill = doc.lin([(0, '#c9ccd1'), (1, '#6d7178')], 0, 0, 0.3, 1)
        out = '#33363b'
        shards = [[(3, 6), (12, 3), (15, 10), (9, 15), (3, 12)], [(17, 14), (27, 13), (29, 22), (22, 28), (16, 23)], [(4, 20), (11, 19), (12, 27), (5, 28)]]
    else:
        fill = doc.lin([(0, '#c5ced8'), (0.5, '#6f7a86'), (1, '#3f4750')], 0, 0, 0.3, 1)
        out = '#1b2027'
        shards = [[(3, 5), (14, 3), (13, 12), (4, 13)], [(17, 15), (29, 16), (27, 28), (16, 26)], [(4, 19), (12, 21), (9, 29)]]
    for s in shards:
        doc.add(polygon(s, fill=fill, stroke=out, sw=1.8))
        a, b = s[0], s[1]
        doc.add(line(a[0] + 1, a[1] + 1, b[0] - 1, b[1] + 1, stroke='#ffffff', sw=1, op=0.6))
    if m == 'iron':
        doc.add(circle(9, 8, 1.4, fill='#dfe5ea', stroke='#1b2027', sw=0.6))
    return doc


def dust():
    W = 0.5 * PX
    doc = Doc(W, W)
    for (x, y, r, op) in [(32, 36, 22, 0.55), (20, 30, 14, 0.6), (44, 28, 15, 0.6), (30, 20, 13, 0.65)]:
        g = doc.rad([(0, '#f4efe6', op), (0.6, '#d8cfc0', op * 0.7), (1, '#c8bca8', 0)], 0.45, 0.4, 0.5)
        doc.add(circle(x, y, r, fill=g))
    return doc


def star_burst():
    W = 0.6 * PX
    doc = Doc(W, W)
    c = W / 2
    g = doc.rad([(0, '#ffffff', 0.9), (1, '#ffe060', 0)], 0.5, 0.5, 0.5)
    doc.add(circle(c, c, c, fill=g))
    ptsl = []
    for k in range(16):
        a = k * math.pi / 8 - math.pi / 2
        r = (c - 2) if k % 2 == 0 else c * 0.32
        if k % 4 == 2:
            r = c * 0.7
        ptsl.append((c + r * math.cos(a), c + r * math.sin(a)))
    sg = doc.rad([(0, '#ffffff'), (0.5, '#fff2a0'), (1, '#ffc21a')], 0.5, 0.5, 0.5)
    doc.add(polygon(ptsl, fill=sg, stroke='#e08a00', sw=1.6))
    doc.add(circle(c, c, c * 0.18, fill='#ffffff'))
    return doc


def trail_dot():
    W = 0.2 * PX
    doc = Doc(W, W)
    g = doc.rad([(0, '#ffffff', 1), (0.6, '#ffffff', 0.9), (1, '#ffffff', 0)], 0.5, 0.5, 0.5)
    doc.add(circle(W / 2, W / 2, W / 2, fill=g))
    return doc


def main():
    tree().save('Sprites/Objects/tree.svg')
    tree(True).save('Sprites/Objects/tree_front.svg')
    band_idle().save('Sprites/Objects/band_idle.svg')
    band_shot().save('Sprites/Objects/band_shot.svg')
    band_strand().save('Sprites/Objects/band_strand.svg')
    guide('#ffffff', '#3a3a3a').save('Sprites/Objects/guide_dot.svg')
    guide('#ffd23a', '#7a4a06').save('Sprites/Objects/guide_dot_long.svg')
    bonus().save('Sprites/Objects/bonus.svg')
    pad_base().save('Sprites/Objects/pad_base.svg')
    pad_coil().save('Sprites/Objects/pad_coil.svg')
    pad_plate().save('Sprites/Objects/pad_plate.svg')
    sparkle_particle().save('Sprites/Objects/sparkle.svg')
    ring().save('Sprites/Objects/ring.svg')
    tap_hand().save('Sprites/Objects/tap_hand.svg')
    # The skill hint: the finger taps the air every 0.8 s (fingertip at the rig's origin).
    hand = dict(name='hand', sprite='Sprites/Objects/tap_hand', parent='root', x=0, y=0.45, w=0.9, h=1.0,
                pivotX=0.49, pivotY=0.97, rot=-12, order=0)
    keys = [dict(t=0, x=0.06, y=0.22, rot=-4), dict(t=0.3, x=0.03, y=0.12, rot=-2), dict(t=0.4, x=0, y=0, rot=0),
            dict(t=0.5, x=0, y=0.02, rot=0), dict(t=0.8, x=0.06, y=0.22, rot=-4)]
    save_json('Skeletons/tap_hint.json', dict(parts=[hand], skins={'default': {}},
                                              animations={'animation': dict(duration=0.8, loop=True, keys={'hand': keys})}))
    for m in ('ice', 'wood', 'stone', 'iron'):
        debris(m).save(f'Sprites/Objects/debris_{m}.svg')
    dust().save('Sprites/Objects/dust.svg')
    star_burst().save('Sprites/Objects/star_burst.svg')
    trail_dot().save('Sprites/Objects/trail_dot.svg')


if __name__ == '__main__':
    main()
