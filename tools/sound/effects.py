"""The effect sounds. Each function returns a mono clip; CLIPS lists them with the room sox adds.

Clip names are the files under assets/Resources/Sound/ (without .ogg). A few effects have a
variant per material of what was hit or broken (`break_wood`, `crash_iron`, ...).
"""
import math

import numpy as np

from synth import (RATE, adsr, brown, click, exp_env, fft_filter, fm_bell, glide, marimba, midi, modal, n_of,
                   mix, noise, place, pluck, saw, silence, sine, soft_clip, svf, thud, time_axis, tri)


# --- interface -------------------------------------------------------------------------------

def ui_button(rng):
    # A rounded wooden "pop": a quick downward blip over a tiny knock.
    pop = sine(glide(1150, 520, 0.07, 0.6), 0.07) * exp_env(0.07, 0.018, attack=0.0008)
    body = modal([620, 1480], [0.03, 0.012], [0.35, 0.12], 0.07)
    return mix(pop * 0.8, body, click(0.01, rng, 2500, 9000) * 0.15)


def ui_side_popup(rng):
    # A soft swish of air with a small wooden tap as the panel lands.
    d = 0.34
    t = time_axis(d)
    sweep = 600 + 3400 * np.sin(np.pi * np.clip(t / d, 0, 1)) ** 1.5
    air = svf(noise(d, rng), sweep, q=1.3) * np.sin(np.pi * np.clip(t / d, 0, 1)) ** 2
    tap = modal([740, 1620], [0.04, 0.015], [0.25, 0.08], 0.1)
    return place(air * 0.7, tap, 0.22)


# --- rewards ---------------------------------------------------------------------------------

def get_target(rng):
    # Banana collected: a bright marimba run up a major arpeggio with a sparkle on top.
    out = silence(0.9)
    for i, n in enumerate([72, 76, 79, 84]):
        out = place(out, marimba(midi(n), 0.6, 1.2, rng), 0.055 * i, 0.55 + 0.1 * i)
    for i in range(6):
        out = place(out, fm_bell(midi(96 + rng.integers(0, 3) * 4), 0.3, ratio=2.0, index=1.2, tau=0.08),
                    0.16 + 0.035 * i, 0.08)
    return out


def get_star(rng):
    # A star on the HUD: a shimmering two-bell chime.
    out = silence(1.4)
    out = place(out, fm_bell(midi(88), 1.3, ratio=3.0, index=2.2, tau=0.45), 0.0, 0.5)
    out = place(out, fm_bell(midi(95), 1.2, ratio=2.0, index=1.5, tau=0.4), 0.07, 0.4)
    t = time_axis(1.4)
    shimmer = fft_filter(noise(1.4, rng), low=6000) * np.exp(-t / 0.25) * 0.05
    return mix(out * (1 + 0.15 * np.sin(2 * math.pi * 7 * t)), shimmer)


def get_bonus(rng):
    # The classic two-step coin: a short low ring jumping to a long high one.
    out = silence(0.6)
    out = place(out, fm_bell(midi(83), 0.08, ratio=2.0, index=0.8, tau=0.05), 0.0, 0.5)
    out = place(out, fm_bell(midi(88), 0.55, ratio=2.0, index=0.9, tau=0.18), 0.07, 0.6)
    return out


def buy_item(rng):
    # Coins pouring onto a counter, closed by a till bell.
    out = silence(1.0)
    for i in range(9):
        at = 0.03 + i * 0.055 + rng.uniform(-0.01, 0.01)
        f = rng.uniform(2800, 4200)
        coin = modal([f, f * 1.47, f * 2.09], [0.08, 0.05, 0.03], [0.5, 0.3, 0.15], 0.25, rng, 0.02)
        out = place(out, coin, at, 0.35 * (1 - i / 14))
    out = place(out, fm_bell(midi(91), 0.6, ratio=3.0, index=1.5, tau=0.2), 0.5, 0.45)
    out = place(out, fm_bell(midi(96), 0.5, ratio=3.0, index=1.2, tau=0.18), 0.56, 0.3)
    return out


# --- launcher and monkeys ------------------------------------------------------------------

def shot_monkey(rng):
    # The band lets go: a rubbery twang that rises as it snaps, and the whoosh of the flight.
    d = 0.55
    t = time_axis(d)
    f = glide(90, 170, d, 0.3)
    band = (saw(f, d, 10) * 0.6 + sine(f * 2, d) * 0.3) * exp_env(d, 0.09, attack=0.001)
    band = fft_filter(band, high=1800)
    sweep = glide(500, 2600, d, 0.7)
    whoosh = svf(noise(d, rng), sweep, q=0.9) * np.sin(np.pi * np.clip(t / d, 0, 1)) ** 1.2
    return mix(band * 0.9, whoosh * 0.45, click(0.008, rng, 1000, 5000) * 0.3)


def _monkey_thud(rng, d=0.35):
    body = thud(150, 55, d, 0.06)
    rustle = fft_filter(noise(d, rng), low=300, high=2500) * exp_env(d, 0.035)
    return body * 0.9 + rustle * 0.35


def crash_monkey(rng):
    # A monkey lands in leaves and dirt: a soft body thud with a rustle.
    out = _monkey_thud(rng)
    leaves = fft_filter(noise(0.3, rng), low=2000, high=7000) * exp_env(0.3, 0.08) * 0.15
    return place(out, leaves, 0.01)


def crash_wood(rng):
    return place(_monkey_thud(rng), modal([310, 740, 1190, 1930], [0.09, 0.05, 0.03, 0.015],
                                          [0.6, 0.35, 0.2, 0.1], 0.35, rng, 0.03), 0.0, 0.8)


def crash_stone(rng):
    grit = fft_filter(noise(0.3, rng), low=200, high=1600) * exp_env(0.3, 0.05)
    return mix(_monkey_thud(rng) * 1.1, thud(90, 45, 0.3, 0.08) * 0.6, grit * 0.4)


def crash_ice(rng):
    glass = modal([2300, 3470, 5120, 6900], [0.12, 0.08, 0.05, 0.03], [0.4, 0.3, 0.2, 0.12], 0.5, rng, 0.02)
    return place(_monkey_thud(rng), glass, 0.0, 0.45)


def crash_iron(rng):
    # Iron clang: inharmonic plate modes that ring on.
    ring = modal([387, 1041, 1692, 2431, 3350], [0.5, 0.3, 0.2, 0.12, 0.08], [0.5, 0.4, 0.3, 0.2, 0.1], 1.0, rng, 0.01)
    return place(_monkey_thud(rng, 0.3) * 0.7, ring, 0.0, 0.6)


def crash_reflection(rng):
    # The bouncing pad: a cartoon spring "boing" with a wobble that settles.
    d = 0.6
    t = time_axis(d)
    wobble = 1 + 0.12 * np.sin(2 * math.pi * 14 * t) * np.exp(-t / 0.25)
    f = glide(170, 300, d, 0.4) * wobble
    tone = (tri(f, d) * 0.6 + sine(f, d) * 0.5) * exp_env(d, 0.2, attack=0.002)
    coil = modal([1800, 2650, 3900], [0.06, 0.04, 0.02], [0.2, 0.15, 0.08], d, rng, 0.01)
    return mix(fft_filter(tone, high=2500), coil, click(0.01, rng) * 0.2)


# --- blocks breaking -----------------------------------------------------------------------

def break_wood(rng):
    # Wood cracks: a sharp split, splinters crackling, the pieces knocking as they fall apart.
    out = silence(0.7)
    out = place(out, fft_filter(noise(0.04, rng), low=1200, high=6000) * exp_env(0.04, 0.008, 0.0003), 0, 1.0)
    for i in range(14):
        at = 0.01 + (i / 14) ** 1.6 * 0.3 + rng.uniform(0, 0.01)
        out = place(out, click(0.006, rng, 1800, 7000), at, 0.5 * (1 - i / 18))
    for at, f in [(0.0, 260), (0.05, 345), (0.16, 410), (0.27, 300)]:
        out = place(out, modal([f, f * 2.57, f * 4.1], [0.07, 0.04, 0.02], [0.6, 0.3, 0.15], 0.25, rng, 0.05), at, 0.45)
    return mix(out, thud(140, 60, 0.7, 0.05) * 0.4)


def break_ice(rng):
    # Ice shatters: a bright crack, then a shower of glassy shards tinkling away.
    d = 1.1
    out = silence(d)
    out = place(out, fft_filter(noise(0.05, rng), low=2500) * exp_env(0.05, 0.01, 0.0002), 0, 0.9)
    out = place(out, modal([1750, 2900, 4400], [0.15, 0.1, 0.06], [0.5, 0.35, 0.2], 0.4, rng, 0.02), 0, 0.5)
    for i in range(40):
        at = 0.01 + rng.exponential(0.15)
        if at > d - 0.2:
            continue
        f = rng.uniform(2500, 8000)
        shard = modal([f, f * 1.53], [0.04, 0.02], [0.5, 0.25], 0.12, rng, 0.01)
        out = place(out, shard, at, 0.22 * math.exp(-at / 0.4))
    return out[:n_of(d)]


def break_stone(rng):
    # Stone gives way: a heavy thud and gravel tumbling down.
    d = 0.9
    out = thud(95, 40, d, 0.12) * 1.0
    out += fft_filter(noise(d, rng), low=150, high=900) * exp_env(d, 0.07) * 0.5
    for i in range(26):
        at = rng.uniform(0.02, 0.6) ** 1.3
        grain = fft_filter(noise(0.02, rng), low=600, high=3500) * exp_env(0.02, 0.004, 0.0005)
        out = place(out, grain, at, 0.35 * (1 - at))
    return out[:n_of(d)]


# --- items ----------------------------------------------------------------------------------

def item_earthquake(rng):
    # The ground rumbles: low brown noise shaking at a few hertz, with deep booms and rattles.
    d = 1.8
    t = time_axis(d)
    shake = 0.6 + 0.4 * np.sin(2 * math.pi * 7.5 * t + 2 * np.sin(2 * math.pi * 1.3 * t))
    env = np.clip(t / 0.15, 0, 1) * np.clip((d - t) / 0.6, 0, 1)
    rumble = fft_filter(brown(d, rng), high=180) * shake * env
    out = rumble * 1.6
    for at in (0.02, 0.45, 0.9):
        out = place(out, thud(70, 32, 0.5, 0.18), at, 0.7)
    for i in range(18):
        at = rng.uniform(0.1, 1.3)
        out = place(out, fft_filter(noise(0.03, rng), low=500, high=3000) * exp_env(0.03, 0.006), at, 0.18)
    return soft_clip(out[:n_of(d)], 1.5)


def item_snowstorm(rng):
    # A gust of freezing wind howls past, with ice crystals chiming in it.
    d = 1.7
    t = time_axis(d)
    sweep = 450 + 900 * np.sin(np.pi * np.clip(t / d, 0, 1)) + 150 * np.sin(2 * math.pi * 2.2 * t)
    env = np.sin(np.pi * np.clip(t / d, 0, 1)) ** 1.5
    wind = svf(noise(d, rng), sweep, q=4.0) * env * 2.0 + svf(noise(d, rng), sweep * 2.1, q=6.0) * env * 0.8
    out = wind
    for i in range(14):
        at = 0.15 + rng.uniform(0, 1.2)
        out = place(out, fm_bell(rng.uniform(2600, 5200), 0.35, ratio=1.41, index=1.0, tau=0.12), at, 0.08)
    return out[:n_of(d)]


def item_target(rng):
    # The target marker hops on: a bright wooden tick with a little glassy ping over it.
    out = silence(0.3)
    out = place(out, marimba(midi(91), 0.25, 1.4, rng), 0.0, 0.7)
    out = place(out, fm_bell(midi(103), 0.22, ratio=2.0, index=0.7, tau=0.05), 0.012, 0.25)
    return out


# --- stage flow -----------------------------------------------------------------------------

def _brassy(note, d, rng, bright=1.0):
    f = midi(note) * (1 + 0.004 * np.sin(2 * math.pi * 5.5 * time_axis(d)))
    x = saw(f, d, 18)
    cutoff = 700 + 2600 * bright * np.exp(-time_axis(d) / 0.18)
    return svf(x, cutoff, q=0.8, mode='low') * adsr(d, 0.015, 0.2, 0.7, 0.12)


def go_on(rng):
    # Back in the game: a quick rising run and a bright major chord.
    out = silence(1.3)
    for i, n in enumerate([67, 71, 74, 79, 83]):
        out = place(out, marimba(midi(n), 0.4, 1.0, rng), 0.05 * i, 0.45)
    for n in (79, 83, 86):
        out = place(out, _brassy(n, 0.8, rng), 0.27, 0.22)
    t = time_axis(0.6)
    rise = svf(noise(0.6, rng), glide(800, 6000, 0.6), q=2.0) * np.sin(np.pi * t / 0.6) * 0.25
    return place(out, rise, 0.0)


def jingle_clear(rng):
    # Stage cleared: a short jungle fanfare over marimba and shaker, ending on a ringing chord.
    beat = 0.15
    out = silence(3.0)
    melody = [(0, 72, 1), (1, 76, 1), (2, 79, 1), (3, 84, 2), (5, 81, 1), (6, 84, 3)]
    for step, note, length in melody:
        out = place(out, _brassy(note, beat * length + 0.12, rng), step * beat, 0.35)
        out = place(out, marimba(midi(note), 0.7, 1.0, rng), step * beat, 0.3)
    for n in (60, 64, 67, 72):
        out = place(out, _brassy(n, 1.6, rng, 0.6), 6 * beat, 0.16)
        out = place(out, marimba(midi(n + 12), 1.2, 0.8, rng), 6 * beat, 0.15)
    for i in range(12):
        sh = fft_filter(noise(0.05, rng), low=5000) * exp_env(0.05, 0.015)
        out = place(out, sh, i * beat / 2, 0.18 if i % 2 == 0 else 0.1)
    for i in range(5):
        out = place(out, fm_bell(midi(96 + (i % 3) * 3), 0.6, ratio=2.0, index=1.0, tau=0.2), 6 * beat + 0.08 * i, 0.07)
    return out


def jingle_fail(rng):
    # Stage failed: a drooping "wah-wah" on a muted horn and a plop of the marimba.
    out = silence(2.6)
    notes = [(0.0, 67, 0.35), (0.4, 66, 0.35), (0.8, 65, 0.35), (1.2, 64, 1.1)]
    for at, n, d in notes:
        t = time_axis(d)
        bend = 1 - (0.06 if n == 64 else 0.0) * np.clip((t - 0.3) / 0.7, 0, 1)
        vib = 1 + (0.012 if n == 64 else 0.0) * np.sin(2 * math.pi * 5 * t) * np.clip((t - 0.2) / 0.3, 0, 1)
        f = midi(n - 12) * bend * vib
        x = saw(f, d, 16)
        wah = 500 + 900 * np.sin(np.pi * np.clip(t / min(d, 0.45), 0, 1)) ** 2
        x = svf(x, wah, q=2.5, mode='low') * adsr(d, 0.02, 0.3, 0.7, 0.12)
        out = place(out, x, at, 0.5)
    out = place(out, marimba(midi(48), 0.9, 0.6, rng), 1.2, 0.35)
    return out


# name -> (generator, sox effect chain applied after synthesis)
ROOM_SMALL = ['reverb', '20', '50', '40', '100', '0', '-6']
ROOM_HALL = ['reverb', '45', '50', '70', '100', '10', '-4']
CLIPS = {
    'ui_button': (ui_button, []),
    'ui_side_popup': (ui_side_popup, ROOM_SMALL),
    'buy_item': (buy_item, ROOM_SMALL),
    'get_target': (get_target, ROOM_SMALL),
    'get_star': (get_star, ROOM_HALL),
    'shot_monkey': (shot_monkey, []),
    'crash_monkey': (crash_monkey, []),
    'crash_wood': (crash_wood, []),
    'crash_stone': (crash_stone, []),
    'crash_ice': (crash_ice, ROOM_SMALL),
    'crash_iron': (crash_iron, ROOM_SMALL),
    'crash_reflection': (crash_reflection, []),
    'break_wood': (break_wood, ROOM_SMALL),
    'break_ice': (break_ice, ROOM_SMALL),
    'break_stone': (break_stone, ROOM_SMALL),
    'get_bonus': (get_bonus, ROOM_SMALL),
    'item_earthquake': (item_earthquake, []),
    'item_snowstorm': (item_snowstorm, ROOM_HALL),
    'item_target': (item_target, []),
    'go_on': (go_on, ROOM_SMALL),
    'jingle_clear': (jingle_clear, ROOM_HALL),
    'jingle_fail': (jingle_fail, ROOM_SMALL),
}

# Loudness of each clip relative to full scale (peak), so the mix sits together in the game.
LEVELS = {
    'ui_button': 0.55, 'ui_side_popup': 0.5, 'buy_item': 0.6, 'get_target': 0.7, 'get_star': 0.6,
    'shot_monkey': 0.75, 'crash_monkey': 0.7, 'crash_wood': 0.75, 'crash_stone': 0.75, 'crash_ice': 0.7,
    'crash_iron': 0.7, 'crash_reflection': 0.65, 'break_wood': 0.8, 'break_ice': 0.75, 'break_stone': 0.85,
    'get_bonus': 0.6, 'item_earthquake': 0.9, 'item_snowstorm': 0.75, 'item_target': 0.45, 'go_on': 0.7,
    'jingle_clear': 0.8, 'jingle_fail': 0.75,
}
