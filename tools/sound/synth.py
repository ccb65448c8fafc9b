"""Small synthesis kit for the Canopy Sling sounds (numpy only, mono float arrays in -1..1).

Every generator takes its length in seconds and the sample rate RATE; randomness always comes
from a numpy Generator passed in by the caller, so each clip is reproducible from its seed.
"""
import math

import numpy as np

RATE = 44100


def n_of(seconds):
    return max(1, int(round(seconds * RATE)))


def time_axis(seconds):
    return np.arange(n_of(seconds)) / RATE


def silence(seconds):
    return np.zeros(n_of(seconds))


def exp_env(seconds, tau, attack=0.002):
    """Fast attack, exponential decay with time constant tau (seconds)."""
    t = time_axis(seconds)
    env = np.exp(-t / tau)
    if attack > 0:
        env *= np.clip(t / attack, 0, 1)
    return env


def adsr(seconds, a, d, s, r):
    """Attack, decay to sustain level s, release over the last r seconds."""
    t = time_axis(seconds)
    env = np.where(t < a, t / max(a, 1e-6), s + (1 - s) * np.exp(-(t - a) / max(d, 1e-6)))
    if r > 0:
        env *= np.clip((seconds - t) / r, 0, 1)
    return env


def phase_of(freq, seconds):
    """Running phase (radians) of a frequency that may change per sample."""
    n = n_of(seconds)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return 2 * math.pi * np.cumsum(f) / RATE


def glide(f0, f1, seconds, curve=1.0):
    """Frequency path from f0 to f1, exponential in pitch; curve > 1 lingers near f0."""
    t = np.linspace(0, 1, n_of(seconds)) ** curve
    return f0 * (f1 / f0) ** t


def sine(freq, seconds, phase=0.0):
    return np.sin(phase_of(freq, seconds) + phase)


def tri(freq, seconds):
    p = phase_of(freq, seconds) / (2 * math.pi)
    return 4 * np.abs(p - np.floor(p + 0.5)) - 1


def saw(freq, seconds, partials=24):
    """Band-limited sawtooth from its first partials (enough for soft instruments)."""
    ph = phase_of(freq, seconds)
    out = np.zeros_like(ph)
    f = float(np.max(np.asarray(freq)))
    for k in range(1, partials + 1):
        if f * k > RATE * 0.45:
            break
        out += np.sin(k * ph) / k
    return out * 0.6


def noise(seconds, rng):
    return rng.uniform(-1, 1, n_of(seconds))


def brown(seconds, rng):
    w = rng.normal(0, 1, n_of(seconds))
    b = np.cumsum(w)
    # Remove the wander so the noise stays centred.
    b -= np.convolve(b, np.ones(2048) / 2048, mode='same')
    return b / (np.max(np.abs(b)) + 1e-9)


def fft_filter(x, low=None, high=None, order=2):
    """Zero-phase band filter by frequency weights: high-pass above `low`, low-pass below `high`."""
    n = len(x)
    size = 1 << (n - 1).bit_length()
    spec = np.fft.rfft(x, size)
    freqs = np.fft.rfftfreq(size, 1 / RATE)
    w = np.ones_like(freqs)
    if low:
        w *= 1 / np.sqrt(1 + (low / np.maximum(freqs, 1e-3)) ** (2 * order))
    if high:
        w *= 1 / np.sqrt(1 + (freqs / high) ** (2 * order))
    return np.fft.irfft(spec * w, size)[:n]


def svf(x, cutoff, q=0.7, mode='band'):
    """State-variable filter whose cutoff (Hz) may change per sample (a plain loop: short clips only)."""
    n = len(x)
    fc = np.broadcast_to(np.asarray(cutoff, dtype=float), (n,))
    g = np.tan(np.pi * np.clip(fc, 20, RATE * 0.45) / RATE)
    k = 1 / q
    out = np.zeros(n)
    ic1 = ic2 = 0.0
    pick = {'low': 0, 'band': 1, 'high': 2}[mode]
    for i in range(n):
        gi = g[i]
        a1 = 1 / (1 + gi * (gi + k))
        v3 = x[i] - ic2
        v1 = a1 * ic1 + gi * a1 * v3
        v2 = ic2 + gi * v1
        ic1 = 2 * v1 - ic1
        ic2 = 2 * v2 - ic2
        if pick == 0:
            out[i] = v2
        elif pick == 1:
            out[i] = v1
        else:
            out[i] = x[i] - k * v1 - v2
    return out


def modal(freqs, taus, amps, seconds, rng=None, jitter=0.0):
    """A struck object: a sum of damped sine modes (wood, metal, glass, stone)."""
    t = time_axis(seconds)
    out = np.zeros_like(t)
    for f, tau, a in zip(freqs, taus, amps):
        if rng is not None and jitter:
            f *= 1 + rng.uniform(-jitter, jitter)
        if f >= RATE * 0.45:
            continue
        out += a * np.sin(2 * math.pi * f * t + (rng.uniform(0, 6.28) if rng is not None else 0)) * np.exp(-t / tau)
    return out


def fm_bell(freq, seconds, ratio=3.5, index=3.0, tau=0.6):
    """Two-operator FM bell: the modulator's depth decays with the note, so it mellows as it rings."""
    t = time_axis(seconds)
    env = np.exp(-t / tau) * np.clip(t / 0.002, 0, 1)
    mod = index * np.exp(-t / (tau * 0.4)) * np.sin(2 * math.pi * freq * ratio * t)
    return env * np.sin(2 * math.pi * freq * t + mod)


def marimba(freq, seconds=0.9, bright=1.0, rng=None):
    """Marimba bar: fundamental with the tuned 4x and ~10x partials, and a soft mallet knock."""
    tone = modal([freq, freq * 3.99, freq * 9.9], [0.45 * (440 / freq) ** 0.35, 0.08, 0.025],
                 [1.0, 0.35 * bright, 0.12 * bright], seconds)
    knock = np.zeros_like(tone)
    k = min(len(knock), n_of(0.012))
    if rng is not None:
        knock[:k] = fft_filter(rng.uniform(-1, 1, k), low=800, high=5000) * np.linspace(1, 0, k) * 0.25
    env = np.clip(time_axis(seconds) / 0.0015, 0, 1)
    return (tone + knock) * env


def pluck(freq, seconds, rng, damp=0.996, bright=0.5):
    """Karplus-Strong string (kalimba, elastic band); bright 0..1 picks how noisy the pluck is."""
    period = max(2, int(round(RATE / freq)))
    n = n_of(seconds)
    excite = fft_filter(rng.uniform(-1, 1, period * 4), high=1500 + 8000 * bright)[:period]
    # y[i] = damp * (y[i - P] + y[i - P - 1]) / 2, one period at a time; out[0] is a leading zero.
    out = np.zeros(n + 1)
    out[1:min(period, n) + 1] = excite[:min(period, n)]
    pos = period + 1
    while pos <= n:
        m = min(period, n + 1 - pos)
        out[pos:pos + m] = damp * 0.5 * (out[pos - period:pos - period + m] + out[pos - period - 1:pos - period - 1 + m])
        pos += m
    out = out[1:]
    return out / (np.max(np.abs(out)) + 1e-9)


def click(seconds, rng, low=1500, high=9000):
    x = fft_filter(noise(seconds, rng), low=low, high=high)
    return x * exp_env(seconds, seconds / 4, attack=0.0002)


def thud(f0, f1, seconds, tau):
    """Body hit: a sine that falls in pitch and dies fast."""
    return sine(glide(f0, f1, seconds, 0.5), seconds) * exp_env(seconds, tau, attack=0.001)


def place(track, clip, at, gain=1.0):
    """Mixes clip into track starting at `at` seconds (grows the track when needed)."""
    i = int(round(at * RATE))
    end = i + len(clip)
    if end > len(track):
        track = np.concatenate([track, np.zeros(end - len(track))])
    track[i:end] += clip * gain
    return track


def fade(x, fade_in=0.0, fade_out=0.01):
    y = x.copy()
    a = n_of(fade_in) if fade_in > 0 else 0
    b = n_of(fade_out) if fade_out > 0 else 0
    if a:
        y[:a] *= np.linspace(0, 1, a)
    if b:
        y[-b:] *= np.linspace(1, 0, b)
    return y


def normalize(x, peak=0.89):
    m = np.max(np.abs(x))
    return x if m < 1e-9 else x * (peak / m)


def soft_clip(x, drive=1.0):
    return np.tanh(x * drive) / math.tanh(drive)


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def mix(*parts):
    """Sums clips of any lengths, all starting at 0 (use place() for later starts)."""
    out = np.zeros(max(len(p) for p in parts))
    for p in parts:
        out[:len(p)] += p
    return out
