"""The stage music: a sixteen-bar jungle tune (marimba lead, plucked off-beat chords, upright
bass, a soft pad, shaker and congas, a bird now and then) that loops without a seam."""
import math

import numpy as np

from synth import (RATE, adsr, exp_env, fft_filter, fm_bell, glide, marimba, midi, n_of, noise, pluck, saw, sine,
                   thud, time_axis)

BPM = 112
BEAT = 60.0 / BPM
STEP = BEAT / 2  # an eighth note
BARS = 16

# One chord per bar (two for split bars): root pitch class and chord tones above C4.
CHORDS = {
    'C': (0, [60, 64, 67]), 'Am': (9, [57, 60, 64]), 'F': (5, [57, 60, 65]), 'G': (7, [59, 62, 67]),
    'Dm': (2, [57, 62, 65]), 'Em': (4, [59, 64, 67]), 'G7': (7, [59, 65, 67]),
}
PROGRESSION = [['C'], ['Am'], ['F'], ['G'], ['C'], ['Am'], ['Dm', 'G'], ['C'],
               ['F'], ['G'], ['Em'], ['Am'], ['Dm'], ['G'], ['C'], ['G7']]

# Lead line per bar: (eighth in the bar, MIDI note, length in eighths).
MELODY = [
    [(0, 76, 2), (2, 79, 2), (4, 84, 2), (6, 79, 1), (7, 81, 1)],
    [(0, 79, 2), (2, 76, 2), (4, 72, 1), (5, 74, 1), (6, 76, 2)],
    [(0, 77, 2), (2, 81, 2), (4, 84, 2), (6, 81, 2)],
    [(0, 79, 3), (4, 74, 1), (5, 76, 1), (6, 77, 1), (7, 79, 1)],
    [(0, 76, 2), (2, 79, 2), (4, 84, 2), (6, 86, 2)],
    [(0, 88, 2), (2, 86, 1), (3, 84, 1), (4, 81, 3)],
    [(0, 77, 1), (1, 81, 1), (2, 86, 2), (4, 83, 2), (6, 79, 2)],
    [(0, 84, 3), (4, 79, 2), (6, 76, 2)],
    [(0, 81, 2), (2, 81, 1), (3, 84, 2), (5, 81, 1), (6, 79, 1), (7, 77, 1)],
    [(0, 79, 3), (3, 74, 1), (4, 79, 2), (6, 83, 2)],
    [(0, 83, 2), (2, 79, 2), (4, 76, 2), (6, 79, 2)],
    [(0, 81, 4), (4, 84, 2), (6, 88, 2)],
    [(0, 89, 2), (2, 88, 2), (4, 86, 2), (6, 81, 2)],
    [(0, 83, 2), (2, 86, 2), (4, 91, 4)],
    [(0, 88, 1), (1, 86, 1), (2, 84, 1), (3, 79, 1), (4, 76, 1), (5, 79, 1), (6, 84, 2)],
    [(0, 83, 2), (2, 86, 2), (4, 89, 2), (6, 79, 2)],
]


class Track:
    """A stereo bus that grows as notes are placed; pan -1 (left) .. 1 (right)."""

    def __init__(self, seconds):
        self.data = np.zeros((n_of(seconds), 2))

    def add(self, clip, at, gain=1.0, pan=0.0):
        i = int(round(at * RATE))
        end = i + len(clip)
        if end > len(self.data):
            self.data = np.vstack([self.data, np.zeros((end - len(self.data), 2))])
        left = math.cos((pan + 1) * math.pi / 4)
        right = math.sin((pan + 1) * math.pi / 4)
        self.data[i:end, 0] += clip * gain * left
        self.data[i:end, 1] += clip * gain * right


def chord_at(bar, eighth):
    names = PROGRESSION[bar]
    return CHORDS[names[0] if len(names) == 1 or eighth < 4 else names[1]]


def bass_note(pc, octave_low=40):
    """The root in the bass register E2..D#3, so the line stays in one comfortable octave."""
    n = 36 + pc
    return n + 12 if n < octave_low else n


def upright(note, d, rng):
    # Plucked upright bass: a soft string with a thumpy start.
    x = pluck(midi(note), d, rng, damp=0.998, bright=0.15)
    x = fft_filter(x, high=900) + sine(midi(note), d) * exp_env(d, 0.25) * 0.5
    return x * adsr(d, 0.004, 0.3, 0.6, 0.05)


def conga(high, rng):
    d = 0.3
    f0, f1 = (420, 330) if high else (240, 190)
    skin = thud(f0, f1, d, 0.07 if high else 0.11)
    slap = fft_filter(noise(0.02, rng), low=1500, high=6000) * exp_env(0.02, 0.004)
    skin[:len(slap)] += slap * (0.5 if high else 0.25)
    return skin


def shaker(rng, accent):
    d = 0.07
    x = fft_filter(noise(d, rng), low=5500, high=12000)
    t = time_axis(d)
    return x * np.clip(t / 0.012, 0, 1) * np.exp(-t / (0.02 if accent else 0.012))


def kick():
    d = 0.35
    return thud(110, 42, d, 0.09)


def bird(rng):
    # Two or three quick chirps of a small bird far away.
    out = np.zeros(n_of(0.5))
    at = 0.0
    base = rng.uniform(2600, 3600)
    for _ in range(int(rng.integers(2, 4))):
        d = rng.uniform(0.05, 0.08)
        f = glide(base, base * rng.uniform(1.3, 1.6), d, 0.5)
        c = sine(f, d) * np.sin(np.pi * time_axis(d) / d) ** 2
        i = int(at * RATE)
        out[i:i + len(c)] += c[:len(out) - i]
        at += d + rng.uniform(0.03, 0.06)
    return out


def pad_chord(tones, d):
    # Warm pad: detuned saws, slow swell, low-passed later as one track.
    t = time_axis(d)
    x = np.zeros_like(t)
    for n in tones:
        for det in (-0.07, 0.07):
            x += saw(midi(n) * 2 ** (det / 12), d, 12)
    return x * adsr(d, 0.35, 1.0, 0.8, 0.4) / len(tones)


def render(rng):
    length = BARS * 8 * STEP
    mix = Track(length + 2)
    pad = Track(length + 2)
    for bar in range(BARS):
        b0 = bar * 8 * STEP
        section_b = bar >= 8
        # Lead: marimba an octave under the written line, a kalimba doubling it in the second half.
        for step, note, length8 in MELODY[bar]:
            at = b0 + step * STEP
            mix.add(marimba(midi(note - 12), 1.0, 1.0, rng), at, 0.32, -0.15)
            if section_b:
                mix.add(pluck(midi(note), STEP * length8 + 0.3, rng, damp=0.994, bright=0.4)
                        * exp_env(STEP * length8 + 0.3, 0.25), at, 0.09, 0.3)
        # Off-beat chords on a soft pluck.
        for e in (1, 3, 5, 7):
            _, tones = chord_at(bar, e)
            for k, n in enumerate(tones):
                c = pluck(midi(n), 0.28, rng, damp=0.99, bright=0.3) * exp_env(0.28, 0.09)
                mix.add(c, b0 + e * STEP + 0.004 * k, 0.075, 0.45)
        # Bass: root on one, fifth on three, a pickup into the next bar.
        for e, kind, dur in ((0, 'root', 3), (3, 'root', 1), (4, 'fifth', 3), (7, 'pick', 1)):
            pc, _ = chord_at(bar, e)
            root = bass_note(pc)
            note = {'root': root, 'fifth': root + 7 if root + 7 <= 52 else root - 5, 'pick': root + 12 if e == 7 and bar % 2 else root}[kind]
            mix.add(upright(note, dur * STEP + 0.05, rng), b0 + e * STEP, 0.42, 0.0)
        # Pad, one swell per chord.
        names = PROGRESSION[bar]
        if len(names) == 1:
            pad.add(pad_chord(CHORDS[names[0]][1], 8 * STEP + 0.3), b0, 0.12, 0.0)
        else:
            pad.add(pad_chord(CHORDS[names[0]][1], 4 * STEP + 0.3), b0, 0.12, 0.0)
            pad.add(pad_chord(CHORDS[names[1]][1], 4 * STEP + 0.3), b0 + 4 * STEP, 0.12, 0.0)
        # Percussion.
        for s16 in range(16):
            at = b0 + s16 * STEP / 2
            mix.add(shaker(rng, s16 % 4 == 2), at + rng.uniform(0, 0.004), 0.10 if s16 % 4 == 2 else 0.05, 0.55)
        for e in (0, 4):
            mix.add(kick(), b0 + e * STEP, 0.35, 0.0)
        for e, high in ((2, False), (3, True), (6, False), (7, True)) if bar % 2 == 0 else ((2, False), (5, True), (6, False), (7, True)):
            mix.add(conga(high, rng), b0 + e * STEP, 0.16 if high else 0.2, -0.5)
        if bar % 4 == 3:
            mix.add(bird(rng), b0 + rng.uniform(0.5, 3.0) * STEP * 2, 0.04, rng.uniform(-0.8, 0.8))
    # Pad through a gentle low-pass, a little wider in the stereo field.
    for ch in (0, 1):
        pad.data[:, ch] = fft_filter(pad.data[:, ch], low=120, high=1100)
    delay = int(0.012 * RATE)
    pad.data[delay:, 1] = pad.data[:-delay, 1].copy()
    n = len(mix.data)
    p = pad.data[:n] if len(pad.data) >= n else np.vstack([pad.data, np.zeros((n - len(pad.data), 2))])
    full = mix.data + p
    # Fold the ringing tail past the loop end back onto its start, so the loop has no seam.
    loop = n_of(length)
    out = full[:loop].copy()
    tail = full[loop:]
    out[:len(tail)] += tail[:loop]
    return out
