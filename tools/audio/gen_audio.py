#!/usr/bin/env python3
"""Generates every sound of the game: effects under assets/audio/sfx/<list>/<clip>.wav and the
music loops under assets/audio/music/<name>.ogg. Standard library only, and oggenc (vorbis-tools)
for the music; output is 16-bit PCM mono 22050 Hz, the music encoded as Ogg Vorbis.

    python3 tools/audio/gen_audio.py [--out assets/audio] [--only NAME ...]

The random source is seeded, so a rerun writes the same files byte for byte.
"""

import argparse
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib

SR = 22050
TAU = 2.0 * math.pi
rng = random.Random(20240611)


# ---------------------------------------------------------------------------------------------
# Building blocks
# ---------------------------------------------------------------------------------------------

def n(sec):
    return max(1, int(round(sec * SR)))


def zeros(sec):
    return [0.0] * n(sec)


def values(v, count):
    """A per-sample list from a constant, a callable of time in seconds, or a list."""
    if callable(v):
        return [v(i / SR) for i in range(count)]
    if isinstance(v, (list, tuple)):
        if len(v) >= count:
            return list(v[:count])
        return list(v) + [v[-1]] * (count - len(v))
    return [float(v)] * count


def curve(points):
    """Piecewise-linear function of time through (t, value) points."""
    pts = sorted(points)

    def f(t):
        if t <= pts[0][0]:
            return pts[0][1]
        for (t0, v0), (t1, v1) in zip(pts, pts[1:]):
            if t <= t1:
                return v0 + (v1 - v0) * (t - t0) / (t1 - t0) if t1 > t0 else v1
        return pts[-1][1]
    return f


def expcurve(a, b, dur):
    """Exponential glide from a to b over dur seconds, then b."""
    ratio = b / a

    def f(t):
        return b if t >= dur else a * ratio ** (t / dur)
    return f


def smooth_noise(sec, rate, r=rng):
    """Random walk of values in -1..1 at `rate` points per second, linearly joined."""
    count = n(sec)
    step = SR / rate
    pts = [r.uniform(-1, 1) for _ in range(int(count / step) + 3)]
    out = []
    for i in range(count):
        x = i / step
        k = int(x)
        fr = x - k
        out.append(pts[k] * (1 - fr) + pts[k + 1] * fr)
    return out


def noise(sec, r=rng):
    return [r.uniform(-1.0, 1.0) for _ in range(n(sec))]


def _blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(freq, sec, shape="sine", phase=0.0, width=0.5):
    """Oscillator; freq is a constant, a callable of time or a list (Hz). Saw, square and
    pulse are band-limited with polyBLEP."""
    count = n(sec)
    fs = values(freq, count)
    out = [0.0] * count
    p = phase % 1.0
    for i in range(count):
        dt = fs[i] / SR
        if shape == "sine":
            s = math.sin(TAU * p)
        elif shape == "saw":
            s = 2.0 * p - 1.0 - _blep(p, dt)
        elif shape == "square" or shape == "pulse":
            w = width if shape == "pulse" else 0.5
            s = (1.0 if p < w else -1.0) + _blep(p, dt) - _blep((p + 1.0 - w) % 1.0, dt)
        elif shape == "tri":
            s = 4.0 * abs(p - 0.5) - 1.0
        else:
            raise ValueError(shape)
        out[i] = s
        p += dt
        if p >= 1.0:
            p -= 1.0
    return out


def fm(sec, carrier, ratio, index, phase=0.0):
    """Two-operator FM: sin(carrier + index(t) * sin(ratio * carrier))."""
    count = n(sec)
    fs = values(carrier, count)
    idx = values(index, count)
    out = [0.0] * count
    pc = phase
    pm = 0.0
    for i in range(count):
        out[i] = math.sin(TAU * pc + idx[i] * math.sin(TAU * pm))
        pc += fs[i] / SR
        pm += fs[i] * ratio / SR
    return out


def env_points(sec, points):
    f = curve(points)
    return [f(i / SR) for i in range(n(sec))]


def env_perc(sec, attack, tau):
    """Fast rise, exponential fall with time constant tau."""
    out = []
    for i in range(n(sec)):
        t = i / SR
        a = t / attack if t < attack else math.exp(-(t - attack) / tau)
        out.append(a)
    return out


def env_adsr(sec, a, d, s, r):
    """Attack, decay to sustain level s, release over the last r seconds."""
    count = n(sec)
    out = []
    rel_start = sec - r
    for i in range(count):
        t = i / SR
        if t < a:
            v = t / a
        elif t < a + d:
            v = 1.0 - (1.0 - s) * (t - a) / d
        else:
            v = s
        if t > rel_start:
            v *= max(0.0, (sec - t) / r)
        out.append(v)
    return out


def mul(a, b):
    m = min(len(a), len(b))
    return [a[i] * b[i] for i in range(m)]


def scale(a, g):
    return [x * g for x in a]


def mix(*parts):
    """Sum of (signal, gain, offset_seconds) tuples (or bare signals)."""
    items = []
    for p in parts:
        if isinstance(p, tuple):
            sig, g = p[0], p[1]
            off = n(p[2]) if len(p) > 2 and p[2] > 0 else 0
        else:
            sig, g, off = p, 1.0, 0
        items.append((sig, g, off))
    length = max(off + len(sig) for sig, g, off in items)
    out = [0.0] * length
    for sig, g, off in items:
        for i, x in enumerate(sig):
            out[off + i] += x * g
    return out


def lp1(x, fc):
    """One-pole low-pass (fc constant or callable of time)."""
    fcs = values(fc, len(x))
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        a = 1.0 - math.exp(-TAU * min(fcs[i], SR * 0.45) / SR)
        y += a * (v - y)
        out[i] = y
    return out


def hp1(x, fc):
    low = lp1(x, fc)
    return [a - b for a, b in zip(x, low)]


def biquad(x, kind, freq, q=0.707, block=16):
    """RBJ biquad (lp, hp, bp) with a cutoff that may move over time (updated every block)."""
    count = len(x)
    fcall = freq if callable(freq) else (lambda t, f=float(freq): f)
    out = [0.0] * count
    z1 = z2 = 0.0
    b0 = b1 = b2 = a1 = a2 = 0.0
    for i in range(count):
        if i % block == 0:
            f = min(max(fcall(i / SR), 20.0), SR * 0.45)
            w0 = TAU * f / SR
            c = math.cos(w0)
            alpha = math.sin(w0) / (2.0 * q)
            a0 = 1.0 + alpha
            if kind == "lp":
                b0, b1, b2 = (1 - c) / 2, 1 - c, (1 - c) / 2
            elif kind == "hp":
                b0, b1, b2 = (1 + c) / 2, -(1 + c), (1 + c) / 2
            elif kind == "bp":
                b0, b1, b2 = alpha, 0.0, -alpha
            else:
                raise ValueError(kind)
            b0, b1, b2 = b0 / a0, b1 / a0, b2 / a0
            a1, a2 = -2 * c / a0, (1 - alpha) / a0
        v = x[i]
        y = b0 * v + z1
        z1 = b1 * v - a1 * y + z2
        z2 = b2 * v - a2 * y
        out[i] = y
    return out


def saturate(x, drive):
    k = math.tanh(drive)
    return [math.tanh(v * drive) / k for v in x]


def echo(x, taps, tail=0.0):
    """Adds delayed copies: taps are (delay_seconds, gain)."""
    out = x + [0.0] * n(tail) if tail > 0 else list(x)
    for d, g in taps:
        off = n(d)
        for i, v in enumerate(x):
            if off + i < len(out):
                out[off + i] += v * g
    return out


def fade(x, fin=0.002, fout=0.01):
    out = list(x)
    a, b = n(fin), n(fout)
    for i in range(min(a, len(out))):
        out[i] *= i / a
    for i in range(min(b, len(out))):
        out[-1 - i] *= i / b
    return out


def normalise(x, peak):
    top = max(abs(v) for v in x) or 1.0
    return [v * peak / top for v in x]


def midi(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


# ---------------------------------------------------------------------------------------------
# Voices: a pulse through moving formants (zombies, hero vowels)
# ---------------------------------------------------------------------------------------------

VOWELS = {
    "a": (800, 1150, 2900), "o": (450, 800, 2830), "u": (325, 700, 2530),
    "e": (400, 2000, 2550), "i": (270, 2140, 2950), "er": (500, 1350, 1700),
}


def formants(src, path, fscale=1.0, qs=(6.0, 8.0, 10.0), gains=(1.0, 0.5, 0.25)):
    """Filters `src` through three band-passes whose centres follow the vowel keyframes
    `path` = [(t, vowel), ...]."""
    curves = [curve([(t, VOWELS[v][k] * fscale) for t, v in path]) for k in range(3)]
    out = [0.0] * len(src)
    for k in range(3):
        band = biquad(src, "bp", curves[k], qs[k])
        g = gains[k]
        for i, v in enumerate(band):
            out[i] += v * g
    return out


def groan(sec, f0, path, rasp=0.4, breath=0.15, fscale=0.8, fry=24.0, jitter=0.03, seed=0):
    """A zombie groan: a jittery, raspy glottal pulse through vowel formants."""
    r = random.Random(seed)
    count = n(sec)
    jit = smooth_noise(sec, 30, r)
    fry_n = smooth_noise(sec, 12, r)
    f0s = values(f0, count)
    freqs = [f0s[i] * (1.0 + jitter * jit[i]) for i in range(count)]
    src = osc(freqs, sec, "saw")
    sub = osc([f / 2 for f in freqs], sec, "square")
    out = []
    p = 0.0
    for i in range(count):
        # vocal fry: the voice stutters at a slow, uneven rate
        p += fry * (1.0 + 0.4 * fry_n[i]) / SR
        am = 1.0 - rasp * (0.5 + 0.5 * math.sin(TAU * p))
        out.append(src[i] * am * (1.0 + 0.35 * rasp * sub[i]))
    air = biquad(noise(sec, r), "bp", 1800, 0.8)
    src = [out[i] + breath * air[i] for i in range(count)]
    return formants(src, path, fscale)


# ---------------------------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------------------------

def blade_swish(sec, f_from, f_to, q, attack, tau, ring=None, ring_tau=0.2, ring_gain=0.3):
    air = biquad(noise(sec), "bp", expcurve(f_from, f_to, sec * 0.7), q)
    body = mul(air, env_perc(sec, attack, tau))
    parts = [(body, 1.0)]
    if ring:
        tone = [0.0] * n(sec)
        for k, (f, g) in enumerate(ring):
            s = osc(f, sec, "sine", phase=0.1 * k)
            for i in range(len(tone)):
                tone[i] += s[i] * g
        parts.append((mul(tone, env_perc(sec, 0.004, ring_tau)), ring_gain))
    return fade(mix(*parts))


def sfx_tachi():
    # 太刀: a quick, sharp cut through the air with a thin glint
    return blade_swish(0.28, 7000, 2600, 2.2, 0.012, 0.05,
                       ring=[(3300, 1.0), (4870, 0.6), (7150, 0.3)], ring_tau=0.05, ring_gain=0.18)


def sfx_longsword():
    # 长剑: a longer swing and a blade that rings on afterwards
    swing = blade_swish(0.75, 4200, 1300, 1.6, 0.04, 0.09)
    partials = [(1180, 1.0), (1180 * 2.76, 0.55), (1180 * 5.40, 0.3), (1180 * 8.93, 0.12)]
    ring = [0.0] * n(0.75)
    for k, (f, g) in enumerate(partials):
        s = mul(osc(lambda t, f=f: f * (1 + 0.002 * math.sin(TAU * 6 * t)), 0.75), env_perc(0.75, 0.003, 0.28 / (1 + k * 0.6)))
        for i in range(len(ring)):
            ring[i] += s[i] * g
    return fade(mix((swing, 1.0), (ring, 0.22, 0.05)))


def sfx_broadsword():
    # 阔刀: a heavy blade: a slow, low whoosh that swells and drops, with weight behind it
    sec = 0.6
    air = biquad(noise(sec), "bp", curve([(0, 250), (0.22, 900), (0.6, 220)]), 1.2)
    env = env_points(sec, [(0, 0), (0.2, 1.0), (0.32, 0.8), (0.6, 0)])
    rumble = mul(biquad(noise(sec), "lp", 180, 0.9), env)
    thump = mul(osc(expcurve(110, 45, 0.2), 0.3), env_perc(0.3, 0.005, 0.07))
    return fade(mix((mul(air, env), 1.0), (rumble, 1.4), (thump, 0.5, 0.22)))


def sfx_gun():
    # 火铳: a black-powder shot: a crack, a boom and a short rolling tail
    sec = 0.6
    crack = mul(biquad(noise(sec), "lp", expcurve(7000, 700, 0.25), 0.8), env_perc(sec, 0.001, 0.035))
    tail = mul(biquad(noise(sec), "lp", expcurve(2000, 300, 0.5), 0.7), env_perc(sec, 0.01, 0.16))
    boom = mul(osc(expcurve(160, 48, 0.15), sec), env_perc(sec, 0.002, 0.09))
    return fade(saturate(mix((crack, 1.0), (tail, 0.45), (boom, 0.8)), 1.8))


def sfx_corn_fire():
    # 玉米炮发射子弹: the corn cannon's hollow thump as the cob leaves the barrel
    sec = 0.7
    thump = mul(osc(expcurve(120, 38, 0.25), sec), env_perc(sec, 0.003, 0.16))
    pop = mul(osc(expcurve(420, 180, 0.05), sec, "tri"), env_perc(sec, 0.001, 0.03))
    puff = mul(biquad(noise(sec), "lp", expcurve(1400, 200, 0.3), 0.9), env_perc(sec, 0.004, 0.08))
    return fade(saturate(mix((thump, 1.0), (pop, 0.4), (puff, 0.6)), 1.5))


def sfx_corn_blast():
    # 玉米炮炮弹爆炸: the shell bursts: a crack, a deep boom and falling debris crackle
    sec = 1.5
    r = random.Random(7)
    roar = mul(biquad(noise(sec, r), "lp", expcurve(3500, 160, 1.0), 0.8), env_perc(sec, 0.004, 0.35))
    sub = mul(osc(expcurve(85, 28, 0.7), sec), env_perc(sec, 0.004, 0.4))
    crackle = [0.0] * n(sec)
    for _ in range(70):
        t = r.uniform(0.05, 1.1) ** 1.3
        i0 = n(t)
        g = r.uniform(0.2, 1.0) * math.exp(-t / 0.45)
        for k in range(n(0.004)):
            if i0 + k < len(crackle):
                crackle[i0 + k] += g * r.uniform(-1, 1) * (1 - k / n(0.004))
    crackle = biquad(crackle, "hp", 1500, 0.7)
    return fade(saturate(mix((roar, 1.0), (sub, 1.1), (crackle, 0.6)), 2.0), 0.001, 0.15)


def sfx_mower():
    # 除草机: a small two-stroke engine pulls up to speed and runs, blades whirring
    sec = 2.1
    r = random.Random(11)
    rpm = curve([(0, 11), (0.35, 31), (1.7, 33), (2.1, 30)])
    # firing impulses: each stroke a short burst, with small timing jitter
    exc = [0.0] * n(sec)
    t = 0.0
    while t < sec:
        i0 = n(t)
        g = r.uniform(0.75, 1.0)
        for k in range(n(0.006)):
            if i0 + k < len(exc):
                exc[i0 + k] += g * (1 - k / n(0.006)) * (1.0 if k < 3 else r.uniform(-1, 1))
        t += (1.0 / rpm(t)) * r.uniform(0.93, 1.07)
    body = biquad(exc, "lp", 260, 4.0)
    bark = biquad(exc, "bp", 850, 2.0)
    rattle = biquad(exc, "hp", 2500, 0.7)
    whirr_f = lambda t: rpm(t) * 4.0
    whirr = mul(osc(whirr_f, sec, "saw"), [0.5 + 0.5 * math.sin(TAU * 9 * i / SR) for i in range(n(sec))])
    whirr = biquad(whirr, "bp", 700, 1.5)
    grass = biquad(noise(sec, r), "bp", 4200, 1.2)
    env = env_points(sec, [(0, 0), (0.05, 0.7), (0.35, 1.0), (1.9, 1.0), (2.1, 0)])
    out = mix((body, 1.0), (bark, 0.6), (rattle, 0.25), (whirr, 0.25), (grass, 0.08))
    return fade(saturate(mul(out, env), 1.6))


def bell(freq, sec, tau, ratio=1.4, index=2.0):
    idx = [index * math.exp(-i / SR / (tau * 0.5)) for i in range(n(sec))]
    return mul(fm(sec, freq, ratio, idx), env_perc(sec, 0.002, tau))


def sfx_sun():
    # 点击阳光: a bright rising chime with a little sparkle
    notes = [(midi(84), 0.0), (midi(91), 0.07), (midi(96), 0.14)]
    parts = [(bell(f, 0.65, 0.22, 3.5, 1.2), 0.7, t) for f, t in notes]
    r = random.Random(5)
    for k in range(6):
        t = 0.1 + k * 0.07 + r.uniform(0, 0.03)
        parts.append((mul(osc(r.uniform(3500, 6000), 0.08), env_perc(0.08, 0.001, 0.02)), 0.12, t))
    return fade(mix(*parts))


def sfx_pick():
    # 选择英雄: a quick pick-up blip
    a = mul(osc(expcurve(520, 1040, 0.07), 0.08, "square"), env_adsr(0.08, 0.003, 0.02, 0.8, 0.02))
    b = mul(osc(1560, 0.07, "square"), env_perc(0.07, 0.002, 0.025))
    return fade(lp1(mix((a, 0.8), (b, 0.5, 0.06)), 5000))


def dirt(sec, centre, seed, grains=18, grain=0.012):
    """Granular crunch of soil: short noisy grains in a band."""
    r = random.Random(seed)
    out = [0.0] * n(sec)
    for _ in range(grains):
        t = r.uniform(0, sec * 0.8)
        i0 = n(t)
        L = n(grain * r.uniform(0.5, 1.5))
        g = r.uniform(0.4, 1.0) * (1 - t / sec)
        for k in range(L):
            if i0 + k < len(out):
                out[i0 + k] += g * r.uniform(-1, 1) * math.sin(math.pi * k / L)
    return biquad(out, "bp", centre, 1.1)


def sfx_dig():
    # 铲除: the shovel bites into the soil, scrapes, and the clod is thrown aside
    thud = mul(osc(expcurve(140, 60, 0.1), 0.25), env_perc(0.25, 0.002, 0.05))
    bite = mul(dirt(0.3, 900, 21, 26), env_perc(0.3, 0.005, 0.12))
    scrape = mul(biquad(noise(0.25), "bp", 2300, 6.0), env_points(0.25, [(0, 0), (0.05, 1), (0.25, 0)]))
    toss = mul(dirt(0.2, 1400, 22, 12, 0.008), env_perc(0.2, 0.004, 0.06))
    return fade(mix((thud, 0.9), (bite, 1.0), (scrape, 0.25, 0.03), (toss, 0.6, 0.3)))


def sfx_shovel_pick():
    # 点击铲子: the shovel is lifted: a metal clink and a short scrape of dirt
    sec = 0.3
    clink = [0.0] * n(sec)
    for f, g, tau in [(1870, 1.0, 0.09), (3450, 0.6, 0.06), (5120, 0.35, 0.04), (6900, 0.2, 0.03)]:
        s = mul(osc(f, sec), env_perc(sec, 0.001, tau))
        for i in range(len(clink)):
            clink[i] += s[i] * g
    scrape = mul(dirt(0.15, 1200, 31, 8, 0.01), env_perc(0.15, 0.003, 0.05))
    return fade(mix((clink, 0.7), (scrape, 0.8, 0.04)))


def sfx_weapon_get():
    # 获得武器: a rising arpeggio of bells over a shimmering haze
    sec = 1.0
    parts = []
    for k, m in enumerate([76, 80, 83, 88, 92]):
        parts.append((bell(midi(m), 0.6, 0.25, 2.0, 1.5), 0.55 - 0.04 * k, 0.055 * k))
    haze = biquad(noise(sec), "bp", curve([(0, 5000), (0.5, 9000)]), 3.0)
    trem = [0.6 + 0.4 * math.sin(TAU * 17 * i / SR) for i in range(n(sec))]
    haze = mul(mul(haze, trem), env_points(sec, [(0, 0), (0.25, 1), (1.0, 0)]))
    parts.append((haze, 0.35))
    parts.append((bell(midi(100), 0.5, 0.2, 3.0, 0.8), 0.3, 0.3))
    return fade(mix(*parts), 0.002, 0.1)


def sfx_wave_horn():
    # 下一波: a war horn: a low call that climbs a fifth and holds
    sec = 2.0
    f0 = curve([(0, midi(50) * 0.97), (0.12, midi(50)), (0.75, midi(50)), (0.9, midi(57)), (2.0, midi(57))])
    vib = lambda t: 1.0 + (0.006 * math.sin(TAU * 5.2 * t) if t > 1.1 else 0.0)
    env = env_points(sec, [(0, 0), (0.12, 0.9), (0.7, 0.75), (0.82, 0.5), (0.95, 1.0), (1.6, 0.85), (2.0, 0)])
    voices = []
    for det in (1.0, 1.004, 0.996):
        voices.append(osc(lambda t, d=det: f0(t) * vib(t) * d, sec, "saw"))
    src = mix(*[(v, 0.4) for v in voices])
    # brass opens up as it gets louder
    bright = curve([(0, 350), (0.12, 1800), (0.7, 1400), (0.82, 700), (0.95, 2400), (2.0, 900)])
    body = biquad(mul(src, env), "lp", bright, 1.2)
    body = echo(body, [(0.13, 0.25), (0.29, 0.12)], tail=0.3)
    return fade(body, 0.003, 0.25)


def sfx_enemy_enter(k):
    # Enter1..4: four different zombie groans as a zombie shambles onto the lawn
    if k == 1:   # a long falling "uuhhh"
        return fade(mul(groan(1.2, curve([(0, 112), (1.2, 84)]), [(0, "u"), (0.6, "er"), (1.2, "o")], 0.45, seed=41),
                        env_adsr(1.2, 0.12, 0.2, 0.8, 0.35)))
    if k == 2:   # "aaargh": rises and falls, opening to ah
        return fade(mul(groan(1.0, curve([(0, 92), (0.35, 135), (1.0, 88)]), [(0, "o"), (0.35, "a"), (1.0, "er")], 0.55, 0.2, seed=42, fry=30),
                        env_adsr(1.0, 0.08, 0.3, 0.75, 0.3)))
    if k == 3:   # two short grunts, "uh-uhhh"
        a = mul(groan(0.3, curve([(0, 120), (0.3, 105)]), [(0, "er"), (0.3, "u")], 0.35, seed=43), env_adsr(0.3, 0.03, 0.1, 0.7, 0.1))
        b = mul(groan(0.7, curve([(0, 125), (0.7, 95)]), [(0, "er"), (0.3, "a"), (0.7, "u")], 0.5, seed=44), env_adsr(0.7, 0.05, 0.2, 0.8, 0.3))
        return fade(mix((a, 1.0), (b, 1.0, 0.33)))
    # a long, low moan "ooooah"
    return fade(mul(groan(1.5, curve([(0, 76), (0.8, 82), (1.5, 68)]), [(0, "u"), (0.9, "o"), (1.5, "a")], 0.35, 0.25, fscale=0.75, seed=45, fry=18),
                    env_adsr(1.5, 0.25, 0.3, 0.8, 0.45)))


def chomp(seed):
    r = random.Random(seed)
    sec = 0.14
    crunch = mul(dirt(sec, 1800, seed, 14, 0.006), env_perc(sec, 0.002, 0.04))
    smack = mul(biquad(noise(sec, r), "lp", 700, 1.0), env_perc(sec, 0.001, 0.025))
    click = mul(osc(expcurve(260, 110, 0.03), sec, "tri"), env_perc(sec, 0.001, 0.02))
    return mix((crunch, 1.0), (smack, 0.7), (click, 0.6))


def sfx_enemy_attack():
    # Attack: the zombie bites: two wet, crunchy chomps over a low growl
    growl = mul(groan(0.5, 95, [(0, "er"), (0.5, "u")], 0.6, seed=51, fry=32), env_adsr(0.5, 0.03, 0.1, 0.6, 0.15))
    return fade(mix((growl, 0.35), (chomp(52), 1.0, 0.02), (chomp(53), 0.85, 0.21)))


def sfx_enemy_die():
    # Die: a failing groan that sinks, then the body hits the ground
    g = mul(groan(1.3, curve([(0, 118), (0.3, 105), (1.3, 52)]), [(0, "a"), (0.6, "o"), (1.3, "u")], 0.55, 0.2, seed=61, fry=20),
            env_points(1.3, [(0, 0), (0.06, 1), (0.5, 0.8), (1.3, 0)]))
    fall = mix((mul(osc(expcurve(95, 38, 0.25), 0.45), env_perc(0.45, 0.003, 0.12)), 1.0),
               (mul(biquad(noise(0.45), "lp", 500, 0.8), env_perc(0.45, 0.002, 0.06)), 0.8),
               (mul(dirt(0.3, 1100, 62, 12, 0.01), env_perc(0.3, 0.01, 0.1)), 0.4, 0.03))
    return fade(mix((g, 1.0), (fall, 1.1, 1.1)), 0.002, 0.05)


def sfx_giant_roar():
    # 巨人叫: the giant's deep, saturated roar
    sec = 1.8
    f0 = curve([(0, 58), (0.3, 72), (1.2, 66), (1.8, 48)])
    v = groan(sec, f0, [(0, "o"), (0.3, "a"), (1.3, "a"), (1.8, "o")], 0.6, 0.45, fscale=0.62, fry=34, jitter=0.06, seed=71)
    growl = mul(biquad(noise(sec), "lp", 300, 1.5),
                [0.6 + 0.4 * math.sin(TAU * 29 * i / SR) for i in range(n(sec))])
    env = env_points(sec, [(0, 0), (0.18, 1.0), (1.3, 0.85), (1.8, 0)])
    return fade(saturate(mul(mix((v, 1.0), (growl, 0.6)), env), 2.5), 0.003, 0.1)


# ---- hero voices ---------------------------------------------------------------------------
# Each hero "sings" short phrases in its own timbre, range and vowel.

HEROES = {
    # base note (MIDI), timbre, vowel, vibrato rate and depth
    "天海": dict(base=64, timbre="brass", vowel="a", vib=(5.5, 0.008)),
    "季沧海": dict(base=55, timbre="reed", vowel="o", vib=(4.5, 0.006)),
    "宁红夜": dict(base=72, timbre="flute", vowel="i", vib=(6.0, 0.010)),
    "胡桃": dict(base=74, timbre="bell", vowel="e", vib=(7.5, 0.012)),
}

# (semitone above base or None for a rest, length in beats); tempo per phrase
PHRASES = {
    "Enter": {
        "天海": ([(0, 1), (4, 1), (7, 1), (12, 3)], 0.09),
        "季沧海": ([(0, 2), (7, 1), (12, 3)], 0.1),
        "宁红夜": ([(0, 1), (2, 1), (7, 1), (9, 1), (14, 3)], 0.075),
        "胡桃": ([(0, 1), (4, 1), (7, 1), (9, 1), (12, 1), (16, 2)], 0.065),
    },
    "lowHealth": {
        "天海": ([(7, 2), (6, 2), (3, 2), (0, 4)], 0.09),
        "季沧海": ([(5, 3), (3, 2), (-2, 4)], 0.1),
        "宁红夜": ([(8, 2), (7, 2), (5, 1), (3, 4)], 0.09),
        "胡桃": ([(10, 1), (8, 1), (7, 2), (3, 2), (2, 4)], 0.08),
    },
    "Skill": {
        "天海": ([(0, 1), (0, 1), (0, 1), (7, 3), (12, 6)], 0.075),
        "季沧海": ([(-5, 2), (0, 2), (7, 2), (12, 7)], 0.08),
        "宁红夜": ([(0, 1), (7, 1), (12, 1), (None, 1), (12, 1), (19, 6)], 0.07),
        "胡桃": ([(0, 1), (4, 1), (7, 1), (12, 1), (7, 1), (12, 1), (16, 6)], 0.06),
    },
}


def hero_line(hero, motif):
    h = HEROES[hero]
    notes, beat = PHRASES[motif][hero]
    sec = sum(d for _, d in notes) * beat + 0.25
    count = n(sec)
    # pitch contour with short glides; gate per note
    segs = []
    t = 0.0
    for semi, d in notes:
        segs.append((t, t + d * beat, semi))
        t += d * beat
    # each segment glides in from the previous sounding note; a rest holds the pitch, silent
    plan = []
    prev = next(s for _, _, s in segs if s is not None)
    for s0, s1, semi in segs:
        cur = prev if semi is None else semi
        plan.append((s0, s1, prev, cur, semi is not None))
        prev = cur
    freqs = [0.0] * count
    gate = [0.0] * count
    glide = 0.025
    vr, vd = h["vib"]
    sad = motif == "lowHealth"
    last_start, last_end = segs[-1][0], segs[-1][1]
    k = 0
    for i in range(count):
        tt = i / SR
        while k + 1 < len(plan) and tt >= plan[k][1]:
            k += 1
        s0, s1, frm, cur, sounding = plan[k]
        semi = cur if tt - s0 >= glide else frm + (cur - frm) * (tt - s0) / glide
        if not sounding:
            g = 0.0
        elif tt >= last_end:
            g = max(0.0, 1.0 - (tt - last_end) / 0.2)   # the last note fades out
        else:
            g = 1.0
            if tt - s0 < 0.012:
                g = 0.35 + 0.65 * (tt - s0) / 0.012
            if s1 - tt < 0.015 and k + 1 < len(plan):
                g *= 0.55 + 0.45 * (s1 - tt) / 0.015
        if sad and tt > last_start:
            semi -= 1.2 * (tt - last_start) / (sec - last_start)  # the last note sags
        freqs[i] = midi(h["base"] + semi) * (1.0 + vd * math.sin(TAU * vr * tt) * min(1.0, tt * 4))
        gate[i] = g
    gate = lp1(gate, 60)
    tim = h["timbre"]
    if tim == "brass":
        src = osc(freqs, sec, "saw")
        src = biquad(mul(src, gate), "lp", 2600, 0.9)
    elif tim == "reed":
        src = mix((osc(freqs, sec, "square"), 0.7), (osc([2 * f for f in freqs], sec, "sine"), 0.2))
        src = biquad(mul(src, gate), "lp", 1800, 1.0)
    elif tim == "flute":
        tone = mix((osc(freqs, sec, "sine"), 1.0), (osc([2 * f for f in freqs], sec, "sine"), 0.25),
                   (osc(freqs, sec, "tri"), 0.3))
        breath = biquad(noise(sec), "bp", 3000, 1.0)
        src = mul(mix((tone, 1.0), (breath, 0.12)), gate)
    else:  # bell: bright FM, playful
        src = mul(fm(sec, freqs, 2.0, 1.4), gate)
    vowel = formants(src, [(0, h["vowel"])], 1.0 if h["base"] < 70 else 1.15, gains=(1.0, 0.7, 0.35))
    dry = 0.5 if tim != "flute" else 0.7
    out = mix((src, dry), (normalise(vowel, max(abs(v) for v in src) or 1), 1.0 - dry))
    if motif == "Skill":
        # a bold fanfare: a fifth below doubles the line
        low = mix((osc([f * 2 ** (-7 / 12) for f in freqs], sec, "saw"), 1.0))
        low = biquad(mul(low, gate), "lp", 1500, 0.8)
        out = mix((out, 1.0), (low, 0.35))
        out = echo(out, [(0.09, 0.2)], tail=0.1)
    if sad:
        trem = [1.0 - 0.25 * (0.5 + 0.5 * math.sin(TAU * 7 * i / SR)) for i in range(len(out))]
        out = mul(out, trem)
    return fade(out, 0.003, 0.05)


# ---------------------------------------------------------------------------------------------
# Music: rendered into a ring so that note tails wrap round and the loop is seamless
# ---------------------------------------------------------------------------------------------

class Loop:
    def __init__(self, sec):
        self.buf = [0.0] * n(sec)

    def add(self, sig, t, gain=1.0):
        L = len(self.buf)
        i0 = n(t) if t > 0 else 0
        for k, v in enumerate(sig):
            self.buf[(i0 + k) % L] += v * gain


def kick(sec=0.35):
    body = mul(osc(expcurve(150, 45, 0.08), sec), env_perc(sec, 0.001, 0.12))
    click = mul(biquad(noise(0.01), "lp", 3000), env_perc(0.01, 0.0005, 0.003))
    return mix((body, 1.0), (click, 0.3))


def snare(sec=0.22, seed=0):
    r = random.Random(seed)
    rattle = mul(biquad(noise(sec, r), "bp", 1900, 0.7), env_perc(sec, 0.001, 0.06))
    tone = mul(osc(expcurve(230, 170, 0.05), sec, "tri"), env_perc(sec, 0.001, 0.04))
    return mix((rattle, 1.0), (tone, 0.5))


def hat(sec=0.05, tau=0.015, seed=0):
    r = random.Random(seed)
    return mul(biquad(noise(sec, r), "hp", 7500, 0.8), env_perc(sec, 0.0005, tau))


def bass_note(m, sec):
    f = midi(m)
    saw = osc(f, sec, "saw")
    sub = osc(f, sec, "sine")
    env = env_adsr(sec, 0.004, 0.06, 0.7, 0.03)
    tone = biquad(mix((saw, 0.6), (sub, 0.6)), "lp", expcurve(1100, 320, 0.12), 1.3)
    return mul(tone, env)


def pluck(ms, sec):
    out = [0.0] * n(sec)
    for m in ms:
        for det in (0.997, 1.003):
            s = osc(midi(m) * det, sec, "saw", phase=rng.random())
            for i in range(len(out)):
                out[i] += s[i]
    out = biquad(out, "lp", expcurve(3200, 700, 0.12), 0.9)
    return mul(out, env_perc(sec, 0.003, 0.07))


def lead_note(m, sec):
    f = midi(m)
    fr = lambda t: f * (1.0 + (0.006 * math.sin(TAU * 6 * (t - 0.12)) if t > 0.12 else 0.0))
    tone = mix((osc(fr, sec, "pulse", width=0.3), 0.6), (osc(lambda t: fr(t) * 1.004, sec, "square"), 0.3))
    tone = biquad(tone, "lp", 3500, 0.8)
    return mul(tone, env_adsr(sec, 0.008, 0.08, 0.75, min(0.06, sec * 0.4)))


def music_battle():
    bpm = 128.0
    beat = 60.0 / bpm
    bar = 4 * beat
    bars = 16
    song = Loop(bars * bar)   # 30.0 s
    chords = ["Am", "F", "C", "G", "Am", "F", "C", "G", "Dm", "Am", "F", "E", "Am", "F", "G", "E"]
    roots = {"Am": 45, "F": 41, "C": 48, "G": 43, "Dm": 50, "E": 40}
    voicing = {"Am": (57, 60, 64), "F": (57, 60, 65), "C": (55, 60, 64), "G": (55, 59, 62),
               "Dm": (57, 62, 65), "E": (56, 59, 64)}
    melody = [
        [(76, 1), (81, 1), (76, 1), (72, 1), (74, 2), (76, 2)],
        [(77, 1), (76, 1), (72, 1), (69, 1), (72, 3), (None, 1)],
        [(79, 1), (76, 1), (72, 1), (76, 1), (79, 2), (81, 1), (79, 1)],
        [(74, 2), (71, 1), (74, 1), (79, 3), (None, 1)],
        [(76, 1), (81, 1), (76, 1), (72, 1), (74, 2), (76, 2)],
        [(77, 1), (76, 1), (72, 1), (69, 1), (72, 3), (None, 1)],
        [(79, 1), (76, 1), (72, 1), (76, 1), (79, 2), (81, 1), (79, 1)],
        [(71, 1), (74, 1), (79, 1), (83, 1), (81, 2), (79, 2)],
        [(74, 1), (77, 1), (81, 2), (79, 1), (77, 1), (76, 1), (74, 1)],
        [(72, 1), (76, 1), (81, 2), (76, 2), (72, 2)],
        [(77, 1), (81, 1), (84, 2), (81, 1), (77, 1), (81, 1), (84, 1)],
        [(83, 2), (80, 2), (76, 2), (80, 1), (83, 1)],
        [(81, 3), (76, 1), (81, 1), (83, 1), (84, 2)],
        [(81, 2), (77, 1), (81, 1), (84, 2), (81, 2)],
        [(83, 2), (79, 1), (74, 1), (79, 2), (83, 2)],
        [(80, 2), (76, 2), (71, 2), (None, 2)],
    ]
    eighth = beat / 2
    cache = {}

    def cached(key, make):
        if key not in cache:
            cache[key] = make()
        return cache[key]

    for b in range(bars):
        t0 = b * bar
        ch = chords[b]
        # drums: four on the floor, backbeat snare, off-beat hats; a fill into the loop point
        for k in range(4):
            song.add(cached("kick", kick), t0 + k * beat, 0.9)
        for k in (1, 3):
            song.add(cached(("snare", b % 2), lambda: snare(seed=b % 2)), t0 + k * beat, 0.55)
        for k in range(8):
            open_hat = k == 7 and b % 4 == 3
            h = cached(("hat", open_hat, k % 2), lambda: hat(0.25, 0.08, k) if open_hat else hat(seed=k % 2))
            song.add(h, t0 + k * eighth, 0.22 if k % 2 else 0.12)
        if b == bars - 1 or b == 7:
            for k in range(4):
                song.add(cached(("snare", 1), lambda: snare(seed=1)), t0 + 3 * beat + k * beat / 4, 0.25 + 0.08 * k)
        # bass: driving eighths with octave jumps
        r = roots[ch]
        for k, up in enumerate([0, 0, 12, 0, 0, 0, 12, 0]):
            song.add(cached(("bass", r + up), lambda: bass_note(r + up, eighth * 0.92)), t0 + k * eighth, 0.55)
        # chord stabs on the off-beats
        for k in (1, 3, 5, 7):
            song.add(cached(("pluck", ch), lambda: pluck(voicing[ch], eighth * 1.6)), t0 + k * eighth, 0.13)
        # melody
        t = t0
        for m, d in melody[b]:
            if m is not None:
                song.add(cached(("lead", m, d), lambda: lead_note(m, d * eighth * 0.95)), t, 0.3)
            t += d * eighth
    # a short echo on the whole mix, wrapped so the loop stays seamless
    L = len(song.buf)
    dry = list(song.buf)
    d = n(beat * 0.75)
    for i in range(L):
        song.buf[i] += 0.18 * dry[(i - d) % L]
    return song.buf


def pad_note(ms, sec):
    out = [0.0] * n(sec)
    for m in ms:
        for det in (0.996, 1.0, 1.004):
            s = osc(midi(m) * det, sec, "tri", phase=rng.random())
            for i in range(len(out)):
                out[i] += s[i]
    out = lp1(out, 1400)
    return mul(out, env_adsr(sec, 0.6, 0.5, 0.8, 0.9))


def soft_bass(m, sec):
    f = midi(m)
    tone = mix((osc(f, sec, "sine"), 1.0), (osc(f * 2, sec, "sine"), 0.15))
    return mul(tone, env_adsr(sec, 0.03, 0.3, 0.6, 0.4))


def flute_note(m, sec):
    f = midi(m)
    fr = lambda t: f * (1.0 + 0.005 * math.sin(TAU * 5 * t) * min(1.0, t * 3))
    tone = mix((osc(fr, sec, "sine"), 1.0), (osc(lambda t: 2 * fr(t), sec, "sine"), 0.15))
    air = biquad(noise(sec), "bp", f * 2, 4.0)
    return mul(mix((tone, 1.0), (air, 0.05)), env_adsr(sec, 0.08, 0.2, 0.8, 0.3))


def music_menu():
    bpm = 90.0
    beat = 60.0 / bpm
    bar = 4 * beat
    bars = 8
    song = Loop(bars * bar)   # 21.3 s
    chords = ["C", "Am", "F", "G", "C", "Em", "F", "G"]
    tones = {"C": (60, 64, 67), "Am": (57, 60, 64), "F": (57, 60, 65), "G": (55, 59, 62), "Em": (55, 59, 64)}
    roots = {"C": 36, "Am": 45, "F": 41, "G": 43, "Em": 40}
    tune = [
        [(76, 3), (74, 1), (72, 2), (None, 2)],
        [(72, 2), (76, 2), (79, 3), (None, 1)],
        [(77, 3), (76, 1), (74, 2), (72, 2)],
        [(74, 6), (None, 2)],
        [(76, 3), (79, 1), (84, 2), (83, 2)],
        [(79, 4), (76, 2), (None, 2)],
        [(77, 2), (76, 2), (74, 2), (72, 2)],
        [(71, 4), (74, 2), (None, 2)],
    ]
    half = beat * 0.5
    for b in range(bars):
        t0 = b * bar
        ch = chords[b]
        song.add(pad_note(tones[ch], bar * 1.25), t0, 0.10)
        song.add(soft_bass(roots[ch], bar * 0.55), t0, 0.5)
        song.add(soft_bass(roots[ch] + 7 if ch != "Em" else roots[ch] + 7, bar * 0.5), t0 + bar * 0.5, 0.35)
        # a gentle arpeggio of bells, up and down the chord
        arp = list(tones[ch]) + [tones[ch][0] + 12] + [tones[ch][2], tones[ch][1], tones[ch][0] + 12, tones[ch][1]]
        for k, m in enumerate(arp):
            song.add(bell(midi(m + 12), 0.9, 0.35, 3.0, 0.9), t0 + k * half, 0.09)
        t = t0
        for m, d in tune[b]:
            if m is not None:
                song.add(flute_note(m, d * half * 1.05), t, 0.22)
            t += d * half
    L = len(song.buf)
    dry = list(song.buf)
    for d, g in ((n(beat * 0.5), 0.2), (n(beat), 0.1)):
        for i in range(L):
            song.buf[i] += g * dry[(i - d) % L]
    return song.buf


# ---------------------------------------------------------------------------------------------
# Battle feedback: a dropped card that nothing took
# ---------------------------------------------------------------------------------------------

def sfx_refuse():
    # 拒绝: a soft wooden "nuh-uh": two short muted knocks falling a minor third, quick and low,
    # so that it tells "not there" without sounding like a fault
    sec = 0.26
    parts = []
    for f, t, g in ((392.0, 0.0, 1.0), (329.6, 0.11, 0.85)):
        L = 0.13
        body = mix((osc(f, L, "square"), 0.5), (osc(f * 0.5, L), 0.6), (osc(f * 2.01, L), 0.12))
        knock = lp1(mul(body, env_adsr(L, 0.004, 0.05, 0.35, 0.06)), 1800)
        click = mul(biquad(noise(0.02), "bp", 2600, 2.0), env_perc(0.02, 0.0005, 0.005))
        parts += [(knock, g, t), (click, 0.25 * g, t)]
    return fade(mix(*parts, (zeros(sec), 0.0)), 0.002, 0.03)


# ---------------------------------------------------------------------------------------------
# Table of files
# ---------------------------------------------------------------------------------------------

def effects():
    """(list name, clip name, maker, peak level[, loudness cap as RMS])"""
    table = [("Enemy", "Enter%d" % k, (lambda k=k: sfx_enemy_enter(k)), 0.8) for k in range(1, 5)]
    table += [
        ("Enemy", "Attack", sfx_enemy_attack, 0.85),
        ("Enemy", "巨人叫", sfx_giant_roar, 0.92),
        ("Enemy", "Die", sfx_enemy_die, 0.85),
        ("Weapon", "太刀", sfx_tachi, 0.8),
        ("Weapon", "长剑", sfx_longsword, 0.8),
        ("Weapon", "阔刀", sfx_broadsword, 0.85),
        ("Weapon", "火铳", sfx_gun, 0.9),
        ("Weapon", "玉米炮发射子弹", sfx_corn_fire, 0.9, 0.3),
        ("Weapon", "玉米炮炮弹爆炸", sfx_corn_blast, 0.95, 0.35),
        ("Weapon", "除草机", sfx_mower, 0.7),
    ]
    for hero in ("天海", "季沧海", "胡桃", "宁红夜"):
        for motif in ("Enter", "lowHealth", "Skill"):
            table.append(("Hero_" + hero, motif, (lambda h=hero, m=motif: hero_line(h, m)), 0.75))
    table += [
        ("Scelect", "点击阳光", sfx_sun, 0.7),
        ("Scelect", "选择英雄", sfx_pick, 0.6, 0.15),
        ("Scelect", "铲除", sfx_dig, 0.8),
        ("Scelect", "点击铲子", sfx_shovel_pick, 0.65),
        ("Scelect", "获得武器", sfx_weapon_get, 0.7),
        ("UI", "下一波", sfx_wave_horn, 0.85),
    ]
    # battle feedback
    table += [("Scelect", "拒绝", sfx_refuse, 0.55, 0.14)]
    return table


def write_wav(path, x):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in x))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def encode_ogg(wav, ogg, serial):
    """Ogg Vorbis with oggenc (Debian's vorbis-tools); the stream serial is fixed, so a rerun
    writes the same bytes."""
    if not shutil.which("oggenc"):
        raise SystemExit("oggenc is missing: apt-get install vorbis-tools")
    os.makedirs(os.path.dirname(ogg), exist_ok=True)
    subprocess.run(["oggenc", "--quiet", "--quality", "4", "--serial", str(serial & 0x7FFFFFFF),
                    "--discard-comments", "-o", ogg, wav], check=True)


def stats(x):
    peak = max(abs(v) for v in x)
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    zc = sum(1 for a, b in zip(x, x[1:]) if (a < 0) != (b < 0))
    return len(x) / SR, peak, rms, zc / 2 / (len(x) / SR)


def report(rel, x, extra=""):
    dur, peak, rms, zcr = stats(x)
    db = 20 * math.log10(rms) if rms > 0 else -120
    print("%-36s %6.2f s  peak %.3f  rms %.3f (%5.1f dBFS)  zc %6.0f Hz %s" % (rel, dur, peak, rms, db, zcr, extra))
    if peak > 0.999:
        raise SystemExit("clipping in " + rel)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "audio"))
    ap.add_argument("--only", nargs="*", help="write only these clip or music names")
    args = ap.parse_args()
    out = os.path.normpath(args.out)
    want = set(args.only or [])
    for entry in effects():
        lst, clip, make, level = entry[:4]
        loud = entry[4] if len(entry) > 4 else 0.2
        if want and clip not in want and lst not in want:
            continue
        rel = "sfx/%s/%s.wav" % (lst, clip)
        rng.seed(zlib.crc32(rel.encode()))   # each file has its own seed: --only gives the same bytes
        x = make()
        # peak-normalise, but keep dense sounds (voices, tones) from standing out in loudness
        peak = max(abs(v) for v in x) or 1.0
        rms = math.sqrt(sum(v * v for v in x) / len(x)) or 1.0
        x = scale(x, min(level / peak, loud / rms))
        write_wav(os.path.join(out, rel), x)
        report(rel, x)
    for name, make in (("battle", music_battle), ("menu", music_menu)):
        if want and name not in want:
            continue
        rel = "music/%s.wav" % name
        rng.seed(zlib.crc32(rel.encode()))
        x = normalise(make(), 0.85)
        # Music is streamed by the game (decoded as it plays, never whole at start): Ogg Vorbis.
        ogg = os.path.join(out, "music/%s.ogg" % name)
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, x)
            encode_ogg(wav, ogg, zlib.crc32(rel.encode()))
        old = os.path.join(out, rel)
        if os.path.exists(old):
            os.remove(old)
        seam = abs(x[0] - x[-1])
        report("music/%s.ogg" % name, x, "seam step %.4f, %d bytes" % (seam, os.path.getsize(ogg)))


if __name__ == "__main__":
    main()
