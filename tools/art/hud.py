"""Stage interface pictures: digit sets, HUD plates and icons, pop-up panels, buttons in their
normal, pressed and disabled looks, the advert buttons of the language folders, and the small
interface rigs (pixel sizes for a 1280x720 screen)."""
import json
import math
import os
import random
from common import *
from objects import gold_coin, monkey_face, sparkle
from targets import banana_shape, place
from ui import (BUTTONS, DARK, DIGITS, icon, icon_stroke, item, leaf, round_base, star_path)

# Digit sets: outline and the fill gradient, top to bottom.
DIGIT_STYLES = {
    'score': ('#3a1606', ['#ffffff', '#fff0b8', '#ffb43a']),
    'banana': ('#4a3000', ['#fffbd0', '#ffe23a', '#f0a810']),
    'stage': ('#173f0a', ['#ffffff', '#eaffd0', '#8ed858']),
    'skill': ('#2a0a4a', ['#ffffff', '#f4e8ff', '#c89cff']),
    'main': ('#3a1c08', ['#ffffff', '#ffe4c0', '#ffa860']),
    'shop': ('#0a2a52', ['#ffffff', '#d8f2ff', '#62c4ff']),
}


def styled_digit(key, style):
    out, stops = DIGIT_STYLES[style]
    doc = Doc(48, 64)
    d = DIGITS[key]
    doc.add('<g transform="translate(1.5,2.5)">' + path(d, stroke='#000000', sw=15, op=0.3) + '</g>')
    doc.add(path(d, stroke=out, sw=15))
    g = doc.lin([(0, stops[0]), (0.5, stops[1]), (1, stops[2])], 0, 6, 0, 58, user=True)
    doc.add(path(d, stroke=g, sw=8.5))
    return doc


# ---------------------------------------------------------------- buttons

ICON_BUTTONS = {'shop': 'orange', 'music': 'blue', 'music_off': 'grey', 'sound': 'blue', 'sound_off': 'grey',
                'ok': 'green', 'review': 'orange', 'share': 'blue', 'save': 'green', 'watch': 'purple'}


def extra_icon(doc, name, cx, cy):
    def T(x, y):
        return f"{f(cx + x)},{f(cy + y)}"
    if name == 'shop':
        # a basket with a coin above it
        icon_stroke(doc, f"M{T(-22,-6)} L{T(22,-6)} L{T(16,20)} L{T(-16,20)}Z", 5, fill=True)
        icon_stroke(doc, f"M{T(-12,-6)} L{T(-4,-22)} M{T(12,-6)} L{T(4,-22)}", 6)
        doc.add(line(cx - 10, cy + 4, cx - 8, cy + 14, stroke=DARK, sw=3))
        doc.add(line(cx + 10, cy + 4, cx + 8, cy + 14, stroke=DARK, sw=3))
        doc.add(line(cx, cy + 4, cx, cy + 14, stroke=DARK, sw=3))
    elif name in ('music', 'music_off'):
        icon_stroke(doc, f"M{T(-6,14)} L{T(-6,-18)} L{T(14,-22)} L{T(14,10)}", 7)
        doc.add(ellipse(cx - 12, cy + 15, 9, 7, rot=-20, fill='#ffffff', stroke=DARK, sw=4))
        doc.add(ellipse(cx + 8, cy + 11, 9, 7, rot=-20, fill='#ffffff', stroke=DARK, sw=4))
    elif name in ('sound', 'sound_off'):
        icon_stroke(doc, f"M{T(-22,-8)} L{T(-12,-8)} L{T(0,-20)} L{T(0,20)} L{T(-12,8)} L{T(-22,8)}Z", 5, fill=True)
        if name == 'sound':
            icon_stroke(doc, f"M{T(8,-10)} Q{T(16,0)} {T(8,10)} M{T(14,-18)} Q{T(28,0)} {T(14,18)}", 5)
    elif name == 'ok':
        icon_stroke(doc, f"M{T(-18,0)} L{T(-5,14)} L{T(19,-14)}", 10)
    elif name == 'review':
        P = star_path(cx, cy + 2, 24, 10)
        doc.add(polygon(P, fill='#ffffff', stroke=DARK, sw=5))
    elif name == 'share':
        for (x, y) in [(-14, 0), (14, -14), (14, 14)]:
            doc.add(circle(cx + x, cy + y, 7, fill='#ffffff', stroke=DARK, sw=4))
        icon_stroke(doc, f"M{T(-9,-3)} L{T(9,-11)} M{T(-9,3)} L{T(9,11)}", 3)
    elif name == 'watch':
        # a screen with the play mark on it: watch a clear again
        icon_stroke(doc, f"M{T(-24,-18)} L{T(24,-18)} L{T(24,14)} L{T(-24,14)}Z", 5)
        icon_stroke(doc, f"M{T(-7,-9)} L{T(-7,7)} L{T(8,-1)}Z", 3, fill=True)
        icon_stroke(doc, f"M{T(-12,22)} L{T(12,22)}", 5)
    elif name == 'save':
        # a floppy disk: the body with a cut corner, the shutter and the label
        icon_stroke(doc, f"M{T(-20,-20)} L{T(12,-20)} L{T(20,-12)} L{T(20,20)} L{T(-20,20)}Z", 5, fill=True)
        doc.add(rect(cx - 11, cy - 20, 20, 12, rx=2, fill='#5a8ad8', stroke=DARK, sw=3))
        doc.add(rect(cx + 2, cy - 18, 4, 8, fill=DARK))
        doc.add(rect(cx - 13, cy + 2, 26, 14, rx=2, fill='#fff6d8', stroke=DARK, sw=3))
    if name.endswith('_off'):
        icon_stroke(doc, f"M{T(-22,-22)} L{T(22,22)}", 7)


def round_button(name, look):
    """look: 'normal', 'pressed' or 'disabled'."""
    doc = Doc(112, 112)
    base = 'grey' if look == 'disabled' else (BUTTONS.get(name) or ICON_BUTTONS[name])
    cx, cy = round_base(doc, base, look == 'pressed')
    body = []
    saved = doc.body
    doc.body = body
    if name in BUTTONS:
        icon(doc, name, cx, cy)
    else:
        extra_icon(doc, name, cx, cy)
    doc.body = saved
    op = ' opacity="0.55"' if look == 'disabled' else ''
    doc.add(f'<g{op}>' + ''.join(body) + '</g>')
    return doc


def wide_button(look):
    W, H = 320, 96
    doc = Doc(W, H)
    l, m, d, o = BTN_COLORS['grey' if look == 'disabled' else 'green']
    if look == 'pressed':
        l, m, d = mix(l, '#000000', 0.15), mix(m, '#000000', 0.18), mix(d, '#000000', 0.18)
    dy = 4 if look == 'pressed' else 0
    doc.add(rect(5, 12, W - 10, H - 18, rx=36, fill=o, stroke=o, sw=4))
    g = doc.lin([(0, l), (0.55, m), (1, d)], 0, 0, 0, 1)
    doc.add(rect(5, 5 + dy, W - 10, H - 20, rx=36, fill=g, stroke=o, sw=4))
    doc.add(rect(12, 11 + dy, W - 24, H - 32, rx=30, stroke='#ffffff', sw=2, op=0.3))
    doc.add(rect(40, 12 + dy, W - 80, 16, rx=8, fill='#ffffff', op=0.35))
    return doc


def item_look(name, look):
    doc = item(name)
    if look == 'pressed':
        doc.add(circle(56, 54, 50, fill='#000000', op=0.22))
    elif look == 'disabled':
        doc.add(circle(56, 54, 50, fill='#3a3e48', op=0.55))
    return doc


def tv(doc, cx, cy, s, screen='#2a4a7a'):
    """A little advert screen with a play mark."""
    doc.add(rect(cx - 20 * s, cy - 14 * s, 40 * s, 28 * s, rx=6 * s, fill=screen, stroke=DARK, sw=4 * s))
    doc.add(rect(cx - 16 * s, cy - 10 * s, 32 * s, 20 * s, rx=3 * s, stroke='#ffffff', sw=1.5 * s, op=0.4))
    doc.add(polygon([(cx - 5 * s, cy - 7 * s), (cx - 5 * s, cy + 7 * s), (cx + 8 * s, cy)], fill='#ffffff'))
    doc.add(line(cx - 8 * s, cy - 22 * s, cx - 2 * s, cy - 14 * s, stroke=DARK, sw=3 * s))
    doc.add(line(cx + 8 * s, cy - 22 * s, cx + 2 * s, cy - 14 * s, stroke=DARK, sw=3 * s))


def ad_guide_button(look):
    doc = Doc(112, 112)
    cx, cy = round_base(doc, 'grey' if look == 'disabled' else 'blue', look == 'pressed')
    body, saved = [], doc.body
    doc.body = body
    for k in range(5):
        a = math.radians(200 + k * 20)
        doc.add(circle(cx + 30 * math.cos(a) + 4, cy + 6 + 30 * math.sin(a), 4.5, fill='#ffffff', stroke=DARK, sw=2.5))
    tv(doc, cx + 6, cy + 12, 0.85)
    doc.body = saved
    op = ' opacity="0.55"' if look == 'disabled' else ''
    doc.add(f'<g{op}>' + ''.join(body) + '</g>')
    return doc


def ad_card(kind, off):
    """The advert buttons of the continue offer and the result (language folder Png)."""
    W, H = 230, 84
    doc = Doc(W, H)
    l, m, d, o = BTN_COLORS['grey' if off else ('orange' if kind == 'continue' else 'blue')]
    doc.add(rect(4, 10, W - 8, H - 14, rx=30, fill=o))
    g = doc.lin([(0, l), (0.55, m), (1, d)], 0, 0, 0, 1)
    doc.add(rect(4, 4, W - 8, H - 16, rx=30, fill=g, stroke=o, sw=4))
    doc.add(rect(30, 10, W - 60, 12, rx=6, fill='#ffffff', op=0.35))
    body, saved = [], doc.body
    doc.body = body
    tv(doc, 62, 38, 1.05)
    icon_stroke(doc, "M106,38 L126,38 M116,28 L116,48", 6)
    if kind == 'continue':
        monkey_face(doc, 166, 40, 22, '#3a2210', '#96602e', '#f5d0a6')
    else:
        doc.add(circle(168, 38, 22, fill='#ffd23a', stroke='#6a3a06', sw=4))
        doc.add(circle(168, 38, 15, stroke='#c07c10', sw=3))
        monkey_face(doc, 168, 39, 10, '#8a5208', '#f0b82a', '#ffe89a')
    doc.body = saved
    op = ' opacity="0.55"' if off else ''
    doc.add(f'<g{op}>' + ''.join(body) + '</g>')
    return doc


# ---------------------------------------------------------------- plates and icons

def plate(W, H, r=None):
    doc = Doc(W, H)
    r = H / 2 - 3 if r is None else r
    doc.add(rect(3, 3, W - 6, H - 6, rx=r, fill='#1a0e06', fop=0.5, stroke='#ffffff', sw=3, sop=0.55))
    doc.add(rect(r * 0.7, 7, W - 1.4 * r, H * 0.16, rx=H * 0.08, fill='#ffffff', op=0.15))
    return doc


def item_plate():
    W, H = 84, 32
    doc = Doc(W, H)
    doc.add(rect(2, 3, W - 4, H - 4, rx=13, fill='#2a0a4a'))
    g = doc.lin([(0, '#7a4ab8'), (1, '#3a1470')], 0, 0, 0, 1)
    doc.add(rect(2, 1, W - 4, H - 5, rx=13, fill=g, stroke='#ffffff', sw=2.5, sop=0.8))
    return doc


def wood_plaque(W, H, leaves=True):
    doc = Doc(W, H)
    doc.add(rect(6, 9, W - 12, H - 12, rx=18, fill='#000000', op=0.3))
    wg = doc.lin([(0, '#d9924e'), (0.5, '#b06a30'), (1, '#7a4420')], 0, 0, 0, 1)
    doc.add(rect(4, 4, W - 8, H - 12, rx=18, fill=wg, stroke='#3a1c08', sw=4))
    doc.add(path(f"M24,{H*0.3} Q{W/2},{H*0.22} {W-24},{H*0.32}", stroke='#6a3a16', sw=2, op=0.5))
    doc.add(path(f"M28,{H*0.62} Q{W/2},{H*0.7} {W-30},{H*0.6}", stroke='#6a3a16', sw=2, op=0.4))
    doc.add(rect(14, 9, W - 28, 8, rx=4, fill='#ffffff', op=0.25))
    if leaves:
        for (x, y, L, rot) in [(10, 12, 34, 200), (12, 14, 28, 240), (W - 10, 12, 34, -20), (W - 12, 14, 28, -60)]:
            leaf(doc, x, y, L, rot)
    return doc


def skill_frame():
    doc = Doc(78, 78)
    doc.add(circle(39, 41, 35, fill='#000000', op=0.3))
    g = doc.lin([(0, '#d9924e'), (1, '#7a4420')], 0, 0, 0, 1)
    doc.add(circle(39, 39, 35, fill=g, stroke='#3a1c08', sw=4))
    doc.add(circle(39, 39, 27, fill='#fff4dc', stroke='#5a3210', sw=3))
    doc.add(ellipse(30, 24, 10, 5, rot=-25, fill='#ffffff', op=0.35))
    return doc


def wind_arrow():
    doc = Doc(74, 40)
    d = "M6,14 L46,14 L46,4 L70,20 L46,36 L46,26 L6,26Z"
    doc.add(path(d, fill='#000000', op=0.25, extra='transform="translate(1.5,2)"'))
    g = doc.lin([(0, '#ffffff'), (1, '#bfe8ff')], 0, 0, 0, 1)
    doc.add(path(d, fill=g, stroke='#0a2a52', sw=4))
    return doc


def snow_overlay():
    W, H = 1280, 720
    doc = Doc(W, H)
    g = doc.rad([(0, '#ffffff', 0.1), (0.7, '#e8f6ff', 0.45), (1, '#d0ecff', 0.85)], 0.5, 0.5, 0.75)
    doc.add(rect(0, 0, W, H, fill=g))
    r = random.Random(7)
    flakes = []
    for _ in range(110):
        x, y, s = r.uniform(0, W), r.uniform(0, H), r.uniform(3, 11)
        flakes.append(circle(x, y, s, fill='#ffffff', op=round(r.uniform(0.5, 0.95), 2)))
    doc.add(''.join(flakes))
    return doc


def panel(W, H, frame=('#d9924e', '#b06a30', '#7a4420'), paper=('#fffaf0', '#f6e4bc', '#e6c88e')):
    doc = Doc(W, H)
    doc.add(rect(8, 14, W - 16, H - 18, rx=44, fill='#000000', op=0.3))
    wg = doc.lin([(0, frame[0]), (0.5, frame[1]), (1, frame[2])], 0, 0, 0, 1)
    doc.add(rect(4, 4, W - 8, H - 16, rx=44, fill=wg, stroke='#3a1c08', sw=5))
    for y in (18, 30, H - 40, H - 28):
        doc.add(path(f"M60,{y} Q{W/2},{y+4} {W-60},{y-2}", stroke='#6a3a16', sw=2, op=0.5))
    pg = doc.rad([(0, paper[0]), (0.7, paper[1]), (1, paper[2])], 0.5, 0.45, 0.7)
    doc.add(rect(36, 36, W - 72, H - 84, rx=28, fill=pg, stroke='#5a3210', sw=4))
    doc.add(rect(44, 44, W - 88, H - 100, rx=22, stroke='#c8a070', sw=2, op=0.6, extra='stroke-dasharray="10 7"'))
    for (x, y) in [(20, 20), (W - 20, 20), (20, H - 32), (W - 20, H - 32)]:
        doc.add(circle(x, y, 6, fill='#b0b8c0', stroke='#2a2e34', sw=2))
        doc.add(circle(x - 2, y - 2, 2, fill='#ffffff'))
    for (x, y, L, rot) in [(30, 30, 70, 20), (30, 30, 60, 65), (30, 30, 50, -15), (W - 30, 30, 70, 160), (W - 30, 30, 60, 115), (W - 30, 30, 50, 195)]:
        leaf(doc, x, y, L, rot)
    doc.add(circle(30, 30, 9, fill='#ff8a3a', stroke='#5a2004', sw=3))
    doc.add(circle(W - 30, 30, 9, fill='#ffd23a', stroke='#5a3004', sw=3))
    return doc


def pause_title():
    doc = wood_plaque(240, 84)
    doc.add(rect(96, 20, 16, 40, rx=5, fill='#ffffff', stroke=DARK, sw=4))
    doc.add(rect(128, 20, 16, 40, rx=5, fill='#ffffff', stroke=DARK, sw=4))
    return doc


def goon_monkeys():
    W, H = 280, 130
    doc = Doc(W, H)
    monkey_face(doc, 78, 70, 42, '#3a2210', '#96602e', '#f5d0a6')
    monkey_face(doc, 202, 70, 42, '#3a2210', '#c8903f', '#f0cf98')
    icon_stroke(doc, "M126,66 L154,66 M140,52 L140,80", 8)
    for (x, y, s) in [(30, 18, 9), (250, 22, 8), (140, 20, 7)]:
        sparkle(doc, x, y, s, '#ffe23a')
    return doc


def goon_peek():
    W, H = 200, 110
    doc = Doc(W, H)
    O = '#3a2210'
    fg = doc.rad([(0, '#c48a52'), (0.6, '#96602e'), (1, '#64391a')], 0.4, 0.3, 0.8)
    doc.add(circle(44, 62, 16, fill='#96602e', stroke=O, sw=4))
    doc.add(circle(156, 62, 16, fill='#96602e', stroke=O, sw=4))
    doc.add(circle(100, 66, 50, fill=fg, stroke=O, sw=5))
    for (x, y, rx, ry) in [(82, 60, 17, 19), (118, 60, 17, 19), (100, 86, 26, 16)]:
        doc.add(ellipse(x, y, rx, ry, fill='#f5d0a6'))
    for x in (82, 118):
        doc.add(ellipse(x, 62, 8, 10, fill='#ffffff', stroke=O, sw=2.5))
        doc.add(circle(x, 66, 5, fill='#140c08'))
        doc.add(path(f"M{x-12},{46 if x < 100 else 40} L{x+12},{40 if x < 100 else 46}", stroke=O, sw=4))
    doc.add(path("M88,94 Q100,86 112,94", stroke=O, sw=4))
    doc.add(ellipse(128, 76, 4, 7, fill='#7ad0ff', stroke='#1a5a9a', sw=1.5))
    for x in (54, 146):
        doc.add(ellipse(x, 104, 20, 10, fill='#f0c79a', stroke=O, sw=4))
    return doc


def coconut():
    doc = Doc(60, 60)
    g = doc.rad([(0, '#a8703a'), (0.7, '#6a3e18'), (1, '#40220a')], 0.38, 0.32, 0.8)
    doc.add(circle(31, 33, 25, fill='#000000', op=0.25))
    doc.add(circle(30, 31, 25, fill=g, stroke='#2a1406', sw=3.5))
    for (x, y) in [(23, 24), (36, 24), (30, 34)]:
        doc.add(circle(x, y, 3.6, fill='#2a1406'))
    for k in range(6):
        a = math.radians(200 + k * 25)
        doc.add(line(30 + 14 * math.cos(a), 31 + 14 * math.sin(a), 30 + 22 * math.cos(a), 31 + 22 * math.sin(a), stroke='#3a1e08', sw=1.5, op=0.6))
    doc.add(ellipse(22, 18, 7, 3.5, rot=-30, fill='#ffffff', op=0.3))
    return doc


def totem():
    W = 66
    doc = Doc(W, W)
    for k, y in enumerate((46, 36, 26)):
        g = doc.lin([(0, '#fff2a0'), (0.5, '#ffd23a'), (1, '#c07c10')], 0, 0, 0, 1)
        doc.add(ellipse(33, y + 3, 24, 8, fill='#6a3a06'))
        doc.add(ellipse(33, y, 24, 8, fill=g, stroke='#6a3a06', sw=2.5))
    doc.add(circle(33, 20, 16, fill='#ffd23a', stroke='#6a3a06', sw=3))
    monkey_face(doc, 33, 21, 8, '#8a5208', '#f0b82a', '#ffe89a')
    sparkle(doc, 54, 10, 7)
    sparkle(doc, 12, 18, 5)
    return doc


def sparkle_burst():
    W = 170
    doc = Doc(W, W)
    g = doc.rad([(0, '#fffbd0', 0.9), (0.5, '#ffe23a', 0.35), (1, '#ffb43a', 0)], 0.5, 0.5, 0.5)
    doc.add(circle(85, 85, 84, fill=g))
    for k in range(8):
        a = k * math.pi / 4
        sparkle(doc, 85 + 62 * math.cos(a), 85 + 62 * math.sin(a), 9 if k % 2 else 13, '#ffffff')
    return doc


def next_glow():
    W = 170
    doc = Doc(W, W)
    g = doc.rad([(0, '#eaffb0', 0.85), (0.6, '#a8f060', 0.3), (1, '#52b830', 0)], 0.5, 0.5, 0.5)
    doc.add(circle(85, 85, 84, fill=g))
    return doc


# A stroke lettering for the banner words of the language folders (drawn like the digits).
LETTERS = {
    'A': "M8,58 L24,8 L40,58 M14,40 L34,40",
    'C': "M40,16 C34,8 28,8 24,8 C12,8 8,22 8,33 C8,46 14,58 25,58 C32,58 37,54 40,50",
    'E': "M38,8 L10,8 L10,58 L38,58 M10,33 L32,33",
    'G': "M40,16 C34,8 28,8 24,8 C12,8 8,22 8,33 C8,46 14,58 25,58 C34,58 40,52 40,42 L40,36 L28,36",
    'L': "M10,8 L10,58 L38,58",
    'O': "M24,8 C36,8 40,21 40,33 C40,45 36,58 24,58 C12,58 8,45 8,33 C8,21 12,8 24,8Z",
    'R': "M10,58 L10,8 L26,8 C36,8 40,14 40,21 C40,29 34,34 26,34 L10,34 M24,34 L40,58",
    'S': "M38,14 C32,8 27,8 23,8 C14,8 10,13 10,19 C10,33 38,30 38,45 C38,53 32,58 24,58 C18,58 12,56 8,50",
    'T': "M6,8 L42,8 M24,8 L24,58",
    '!': "M24,8 L24,42 M24,56 L24,57",
}


def lettering(word, fill_stops, outline, W=600, H=110):
    doc = Doc(W, H)
    adv = {' ': 22, '!': 26}
    width = sum(adv.get(c, 44) for c in word)
    k = min(1.5, (W - 40) / width)
    x = (W - width * k) / 2
    y = (H - 66 * k) / 2
    body = []
    for c in word:
        if c in LETTERS:
            dx = -11 if c == '!' else 0
            body.append(f'<g transform="translate({f(x + dx * k)},{f(y)}) scale({round(k, 3)})">{{}}</g>'.replace('{}', '{0}').format(LETTERS[c]))
        x += adv.get(c, 44) * k
    g = doc.lin([(0, fill_stops[0]), (0.5, fill_stops[1]), (1, fill_stops[2])], 0, 6, 0, 58, user=True)
    for layer, (stroke, sw, extra) in enumerate([('#000000', 17, 'opacity="0.3" '), (outline, 17, ''), (g, 9, '')]):
        for b in body:
            d = b[b.index('>') + 1:b.rindex('<')]
            head = b[:b.index('>') + 1]
            shift = 'translate(2,3) ' if layer == 0 else ''
            head = head.replace('transform="', f'transform="{shift}')
            doc.add(head + path(d, stroke=stroke, sw=sw, extra=extra.strip()) + '</g>')
    return doc


def banana_slash():
    doc = Doc(24, 42)
    d = "M19,6 L5,36"
    doc.add(path(d, stroke='#4a3000', sw=10))
    doc.add(path(d, stroke='#ffe23a', sw=5))
    return doc


def save_json(rel, obj):
    p = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w') as fh:
        json.dump(obj, fh, indent=1)


def result_star_rig():
    keys = [
        {"t": 0, "sx": 0.05, "sy": 0.05, "rot": -60, "alpha": 0},
        {"t": 0.06, "alpha": 1},
        {"t": 0.26, "sx": 1.35, "sy": 1.35, "rot": 10},
        {"t": 0.38, "sx": 0.9, "sy": 0.9, "rot": -4},
        {"t": 0.5, "sx": 1, "sy": 1, "rot": 0},
    ]
    return {
        "parts": [{"name": "star", "sprite": "Sprites/UI/star_on", "parent": "root", "x": 0, "y": 0, "w": 1, "h": 1,
                   "pivotX": 0.5, "pivotY": 0.5, "rot": 0, "order": 1}],
        "skins": {"default": {}},
        "animations": {"result_star": {"duration": 0.5, "loop": False, "keys": {"star": keys}}},
    }


def main():
    for style in DIGIT_STYLES:
        for d in '0123456789':
            styled_digit(d, style).save(f'Sprites/UI/Numbers/{style}_{d}.svg')
    styled_digit('plus', 'skill').save('Sprites/UI/Numbers/skill_plus.svg')
    banana_slash().save('Sprites/UI/Numbers/banana_slash.svg')
    for name in list(BUTTONS) + list(ICON_BUTTONS):
        if name not in BUTTONS:
            round_button(name, 'normal').save(f'Sprites/UI/btn_{name}.svg')
            round_button(name, 'pressed').save(f'Sprites/UI/btn_{name}_pressed.svg')
        round_button(name, 'disabled').save(f'Sprites/UI/btn_{name}_disabled.svg')
    wide_button('disabled').save('Sprites/UI/btn_wide_disabled.svg')
    for it in ('earthquake', 'snowstorm', 'target'):
        item_look(it, 'pressed').save(f'Sprites/UI/item_{it}_pressed.svg')
        item_look(it, 'disabled').save(f'Sprites/UI/item_{it}_disabled.svg')
    for look in ('normal', 'pressed', 'disabled'):
        suffix = '' if look == 'normal' else '_' + look
        ad_guide_button(look).save(f'Sprites/UI/btn_ad_guide{suffix}.svg')
    item_plate().save('Sprites/UI/item_plate.svg')
    plate(210, 64).save('Sprites/UI/hud_plate.svg')
    plate(170, 56).save('Sprites/UI/hud_wind_bg.svg')
    plate(250, 54).save('Sprites/UI/gold_plate.svg')
    wood_plaque(170, 66).save('Sprites/UI/hud_stage_bg.svg')
    skill_frame().save('Sprites/UI/hud_skill_frame.svg')
    wind_arrow().save('Sprites/UI/hud_wind_arrow.svg')
    snow_overlay().save('Sprites/UI/snow_overlay.svg')
    panel(580, 380).save('Sprites/UI/panel_small.svg')
    panel(740, 520, frame=('#8ee65a', '#4fb030', '#2e7a1c')).save('Sprites/UI/panel_clear.svg')
    panel(860, 560).save('Sprites/UI/panel_tutorial.svg')
    pause_title().save('Sprites/UI/pause_title.svg')
    goon_monkeys().save('Sprites/UI/goon_monkeys.svg')
    goon_peek().save('Sprites/UI/goon_peek.svg')
    coconut().save('Sprites/UI/coconut.svg')
    totem().save('Sprites/UI/totem.svg')
    sparkle_burst().save('Sprites/UI/sparkle.svg')
    next_glow().save('Sprites/UI/next_glow.svg')
    for kind in ('continue', 'reward'):
        ad_card(kind, False).save(f'Png/ad_{kind}_en.svg')
        ad_card(kind, True).save(f'Png/ad_{kind}_off_en.svg')
    lettering('STAGE CLEAR!', ['#ffffff', '#fffbd0', '#ffd23a'], '#173f0a').save('Png/banner_clear_text_en.svg')
    lettering('SO CLOSE!', ['#ffffff', '#ffe8d8', '#ffb08a'], '#3a0c06').save('Png/banner_fail_text_en.svg')
    save_json('Skeletons/result_star.json', result_star_rig())


if __name__ == '__main__':
    main()
