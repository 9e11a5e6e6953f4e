"""The heroes' skills: 天海's guard, 季沧海's blazing fist and its hit, 宁红夜's range, line, stagger
mark and hit, 胡桃's healing circle and heal. One function per picture, the list in all_sprites().

Sizes follow the game at 100 pixels per world unit: the guard wraps a hero (about 1.15 tall), 宁红夜's
range is her 2.0 x 2.8 box and her line 9 units long, 胡桃's circle is her reach of 1.5."""
import math

from svglib import circle, crescent, ellipse, poly, rounded_poly, rrect, smooth, sprite, star

# hero palettes (heroes.py)
GUARD = "#7fd0ff"
GUARD_RIM = "#3fa2ff"
FIRE_R = "#ff4a2e"
FIRE_O = "#ff9130"
FIRE_Y = "#ffe066"
WRAP = "#f0ead8"
CRIMSON = "#c4213f"
CRIMSON_D = "#7a0f26"
RIBBON = "#e8344f"
PETAL = "#ff6f86"
HEAL_G = "#4ccf4a"
HEAL_D = "#2f9a34"
FLOWER = "#ff8a2a"


def sparkle(c, x, y, r, col="#ffffff"):
    c.shape(star(x, y, r, r * 0.33, 4, rounded=r * 0.06), col, sh=None, ow=1.5)


def heart(x, y, s):
    """A small heart centred at (x, y), s across (y down)."""
    return smooth([(x, y + 0.45 * s), (x - 0.5 * s, y - 0.02 * s), (x - 0.38 * s, y - 0.36 * s),
                   (x - 0.12 * s, y - 0.38 * s), (x, y - 0.18 * s), (x + 0.12 * s, y - 0.38 * s),
                   (x + 0.38 * s, y - 0.36 * s), (x + 0.5 * s, y - 0.02 * s)], k=0.9)


def plus(x, y, s, arm=0.34):
    """A rounded plus sign s across."""
    a, h = s * arm / 2, s / 2
    return rounded_poly([(x - a, y - h), (x + a, y - h), (x + a, y - a), (x + h, y - a), (x + h, y + a),
                         (x + a, y + a), (x + a, y + h), (x - a, y + h), (x - a, y + a), (x - h, y + a),
                         (x - h, y - a), (x - a, y - a)], s * 0.07)


def band(cx, cy, rx, ry, a0, a1, width, steps=24):
    """Part of a flat ring (a ribbon seen from the side) from angle a0 to a1, tapered at its ends."""
    outer, inner = [], []
    for i in range(steps + 1):
        t = i / steps
        a = math.radians(a0 + (a1 - a0) * t)
        w = width * (0.35 + 0.65 * math.sin(math.pi * t))
        outer.append((cx + (rx + w / 2) * math.cos(a), cy + (ry + w / 2) * math.sin(a)))
        inner.append((cx + (rx - w / 2) * math.cos(a), cy + (ry - w / 2) * math.sin(a)))
    return poly(outer + inner[::-1])


def petal(x, y, length, ang):
    """A pointed petal (or blade shard) from (x, y) along ang degrees."""
    c, s = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    w = length * 0.32
    pts = [(0, 0), (length * 0.35, -w), (length, 0), (length * 0.35, w)]
    return smooth([(x + px * c - py * s, y + px * s + py * c) for px, py in pts], k=0.7)


# ---------------------------------------------------------------- 天海
def guard_tianhai():
    """The guard: a clear blue dome around him with a bright shield plate on the side facing the
    enemies."""
    c = sprite(160, 180)
    cx, cy, rx, ry = 78, 92, 70, 82
    dome = ellipse(cx, cy, rx, ry)
    c.flat(dome, GUARD, opacity=0.2)
    # a faint honeycomb inside the dome
    g = c.group(clip=ellipse(cx, cy, rx - 4, ry - 4))
    hx = 18.0
    for row in range(-6, 7):
        for col in range(-5, 6):
            x = cx + col * hx * 1.5
            y = cy + row * hx * math.sqrt(3) + (col % 2) * hx * math.sqrt(3) / 2
            pts = [(x + hx * 0.92 * math.cos(math.radians(60 * i)), y + hx * 0.92 * math.sin(math.radians(60 * i)))
                   for i in range(6)]
            g.line(pts + [pts[0]], "#d8f2ff", 1.5, opacity=0.45)
    c.raw('<path d="%s" fill="none" stroke="%s" stroke-width="5" opacity="0.85"/>' % (dome.d, GUARD_RIM))
    c.raw('<path d="%s" fill="none" stroke="#eaf8ff" stroke-width="2" opacity="0.9"/>'
          % ellipse(cx, cy, rx - 5, ry - 5).d)
    # the shield plate in front (to the right), outlined like every drawn thing
    c.shape(crescent(cx, cy, rx - 2, -58, 58, 16, taper=0.6), "#a9e2ff", sh="#5fb6f0", off=0.2, ow=3)
    c.flat(crescent(cx, cy, rx - 6, -40, 40, 4, taper=0.8), "#ffffff", opacity=0.9)
    # the white of his headband as studs on the plate
    for a in (-34, 0, 34):
        x, y = cx + (rx - 2) * math.cos(math.radians(a)), cy + (ry - 2) * math.sin(math.radians(a)) * 0.98
        c.shape(circle(x, y, 4), "#f5f7fb", sh=None, ow=2)
    # a glint on the dome and a few sparkles
    c.flat(crescent(cx, cy, rx - 12, 200, 250, 10), "#ffffff", opacity=0.6)
    for x, y, r in ((26, 32, 7), (134, 28, 5), (24, 150, 5), (140, 156, 6)):
        sparkle(c, x, y, r)
    return c


# ---------------------------------------------------------------- 季沧海
def fist_jicanghai():
    """The skill projectile: a blazing fist flying to the right, wrapped like his own hands."""
    c = sprite(150, 90)
    # flame trail, outermost first
    c.flat(smooth([(6, 45), (40, 14), (84, 10), (112, 26), (112, 64), (84, 80), (40, 76)], k=0.8), FIRE_R,
           opacity=0.35)
    c.shape(smooth([(18, 45), (34, 30), (30, 20), (52, 24), (60, 12), (76, 22), (100, 20), (108, 45),
                    (100, 70), (76, 68), (60, 78), (52, 66), (30, 70), (34, 60)], k=0.8), FIRE_O, sh=FIRE_R,
            off=0.15, ow=2.5)
    c.shape(smooth([(42, 45), (56, 34), (70, 30), (96, 32), (100, 45), (96, 58), (70, 60), (56, 56)], k=0.8),
            FIRE_Y, sh=None, ow=0)
    # speed lines
    for y, x0, x1 in ((24, 4, 30), (45, 0, 22), (66, 6, 28)):
        c.line([(x0, y), (x1, y)], "#fff3c0", 3, opacity=0.9)
    # the wrist wraps and the fist (knuckles forward)
    c.shape(rrect(86, 34, 18, 24, 5), WRAP, sh="#cfc6ae", ow=2.5)
    for x in (91, 97):
        c.line([(x, 35), (x + 3, 57)], "#b8ae96", 2)
    fist = smooth([(102, 30), (118, 24), (136, 26), (145, 36), (146, 50), (140, 62), (122, 66), (104, 62)], k=0.7)
    c.shape(fist, "#ff5a36", sh="#c8281e", off=0.14, ow=3)
    for y in (34, 43, 52):
        c.line([(131, y), (143, y + 1)], "#9e1d18", 2.5)
    c.shape(smooth([(108, 50), (124, 48), (132, 55), (122, 62), (108, 60)], k=0.8), "#ff7a4e", sh=None, ow=2.5)
    c.flat(ellipse(124, 31, 9, 3.5, rot=-8), "#ffd2b8", opacity=0.9)
    return c


def hit_jicanghai():
    """Where the fist strikes: a burst of fire with a shock ring."""
    c = sprite(90, 90)
    c.flat(circle(45, 45, 42), FIRE_O, opacity=0.3)
    c.raw('<path d="%s" fill="none" stroke="#fff3c0" stroke-width="4" opacity="0.85"/>' % circle(45, 45, 38).d)
    c.shape(star(45, 45, 36, 17, 9, rot=8, rounded=2.5), FIRE_R, sh=None)
    c.shape(star(45, 45, 22, 11, 9, rot=28, rounded=2), FIRE_Y, sh=None, ow=2)
    c.flat(circle(45, 45, 8), "#fffbe8")
    for a in (30, 150, 260):
        x, y = 45 + 40 * math.cos(math.radians(a)), 45 + 40 * math.sin(math.radians(a))
        c.shape(circle(x, y, 3.5), FIRE_O, sh=None, ow=1.5)
    return c


# ---------------------------------------------------------------- 宁红夜
def range_ninghongye():
    """Her nine-square grid on the grass: the 2.0 x 2.8 box around her, ruled in three by three,
    with petals drifting in it."""
    w, h = 200, 280
    c = sprite(w, h)
    box = rrect(4, 4, w - 8, h - 8, 22)
    c.flat(box, "#ff5a7a", opacity=0.16)
    g = c.group(clip=rrect(8, 8, w - 16, h - 16, 18))
    for i in (1, 2):
        x, y = w * i / 3, h * i / 3
        g.raw('<path d="M%s 0 V%s" stroke="%s" stroke-width="3" stroke-dasharray="14 9" opacity="0.55"/>'
              % (x, h, CRIMSON_D))
        g.raw('<path d="M0 %s H%s" stroke="%s" stroke-width="3" stroke-dasharray="14 9" opacity="0.55"/>'
              % (y, w, CRIMSON_D))
    # the red moon of her name in the middle square
    g.flat(circle(w / 2, h / 2, 36), "#ff5a7a", opacity=0.25)
    g.flat(crescent(w / 2, h / 2, 24, 60, 300, 22, taper=0.7), RIBBON, opacity=0.55)
    for x, y, l, a in ((38, 48, 22, 20), (150, 70, 18, 140), (58, 196, 20, -30), (160, 220, 24, 200),
                       (104, 122, 16, 80), (30, 130, 14, 250), (120, 250, 16, -60), (170, 150, 14, 110)):
        g.shape(petal(x, y, l, a), PETAL, sh=None, ow=2)
    c.raw('<path d="%s" fill="none" stroke="%s" stroke-width="6" opacity="0.8"/>' % (box.d, CRIMSON_D))
    c.raw('<path d="%s" fill="none" stroke="%s" stroke-width="2.5" opacity="0.9"/>'
          % (rrect(10, 10, w - 20, h - 20, 17).d, PETAL))
    # knots at the corners, in the black and red of her clothes
    for x, y in ((16, 16), (w - 16, 16), (16, h - 16), (w - 16, h - 16)):
        c.shape(poly([(x, y - 10), (x + 10, y), (x, y + 10), (x - 10, y)]), "#1f1a24", sh=None, ow=2.5)
        c.flat(circle(x, y, 3.5), RIBBON)
    return c


def line_ninghongye():
    """Her line: a crimson blade trail 9 units long, brightest at her end."""
    w, h = 900, 44
    c = sprite(w, h)
    pts_top = [(0, 16), (200, 12), (500, 16), (820, 19), (900, 22)]
    pts_bot = [(900, 22), (820, 25), (500, 28), (200, 32), (0, 28)]
    c.flat(smooth(pts_top + pts_bot, k=0.6), CRIMSON, opacity=0.35)
    c.flat(smooth([(0, 17), (300, 15), (700, 19), (900, 22), (700, 25), (300, 29), (0, 27)], k=0.6), RIBBON,
           opacity=0.8)
    c.line([(0, 22), (450, 22), (880, 22)], "#ffe0e6", 3, opacity=0.95)
    # notches every unit, where a staggered enemy would stand
    for i in range(1, 9):
        x = i * 100
        c.line([(x - 6, 12 + i * 0.3), (x + 6, 32 - i * 0.3)], CRIMSON_D, 3, opacity=0.7 - i * 0.05)
    return c


def stagger_ninghongye():
    """On each enemy she holds: her ribbon bound round its waist, its tails fluttering, and red
    stars circling its head."""
    w, h = 120, 150
    c = sprite(w, h)
    cx, wy = w / 2, 84  # the waist
    # the band: its back half darker, behind the body's middle, its front half over it
    c.shape(band(cx, wy, 42, 11, 185, 355, 8), CRIMSON_D, sh=None, ow=2)
    c.shape(band(cx, wy, 42, 11, 0, 180, 13), RIBBON, sh=CRIMSON, off=0.3, ow=2.5)
    # the bow at the front and its two tails
    bx, by = cx - 14, wy + 12
    c.shape(smooth([(bx, by), (bx - 30, by + 16), (bx - 40, by + 40), (bx - 30, by + 36), (bx - 18, by + 22)], k=0.7),
            RIBBON, sh=CRIMSON, off=0.25, ow=2.5)
    c.shape(smooth([(bx, by), (bx - 8, by + 24), (bx - 4, by + 48), (bx + 4, by + 40), (bx + 6, by + 18)], k=0.7),
            RIBBON, sh=CRIMSON, off=0.25, ow=2.5)
    c.shape(smooth([(bx, by), (bx - 20, by - 14), (bx - 22, by + 6)], k=0.6), RIBBON, sh=None, ow=2.5)
    c.shape(smooth([(bx, by), (bx + 20, by - 14), (bx + 22, by + 6)], k=0.6), RIBBON, sh=None, ow=2.5)
    c.shape(circle(bx, by, 5), CRIMSON, sh=None, ow=2)
    # the orbit over the head and its stars
    c.raw('<path d="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-dasharray="7 6" opacity="0.8"/>'
          % (ellipse(cx, 18, 36, 9).d, CRIMSON_D))
    for x, y, r, col in ((cx - 33, 20, 10, "#ff4d67"), (cx + 4, 28, 11, "#ffd23c"), (cx + 34, 14, 9, "#ff4d67")):
        c.shape(star(x, y, r, r * 0.45, 5, rounded=r * 0.12), col, sh=None, ow=2)
    return c


def hit_ninghongye():
    """Her damage: two crossed crimson cuts."""
    c = sprite(90, 90)
    c.flat(circle(45, 45, 34), RIBBON, opacity=0.25)
    for ang in (40, 140):
        g = c.group(45, 45, rot=ang)
        g.shape(smooth([(-40, 0), (-6, -6), (40, 0), (-6, 6)], k=0.5), RIBBON, sh=CRIMSON, off=0.25, ow=2.5)
        g.flat(smooth([(-30, 0), (0, -2), (34, 0), (0, 2)], k=0.5), "#fff0f3", opacity=0.95)
    for x, y, l, a in ((16, 20, 12, 210), (74, 70, 12, 30), (70, 16, 10, -40)):
        c.shape(petal(x, y, l, a), PETAL, sh=None, ow=1.5)
    return c


# ---------------------------------------------------------------- 胡桃
def aura_hutao():
    """Her healing circle on the grass: as wide as her reach, ringed with the orange flowers of her
    hat and green leaves."""
    s = 300
    c = sprite(s, s)
    m = s / 2
    c.flat(circle(m, m, 146), "#a8f58f", opacity=0.2)
    c.flat(circle(m, m, 110), "#d9ffc8", opacity=0.18)
    c.raw('<path d="%s" fill="none" stroke="%s" stroke-width="7" opacity="0.75"/>' % (circle(m, m, 142).d, HEAL_D))
    c.raw('<path d="%s" fill="none" stroke="#ffd23c" stroke-width="3" stroke-dasharray="12 9" opacity="0.9"/>'
          % circle(m, m, 128).d)
    for i in range(12):
        a = math.radians(i * 30 + 15)
        x, y = m + 128 * math.cos(a), m + 128 * math.sin(a)
        c.shape(petal(x, y, 15, i * 30 + 105), "#5ec04a", sh=None, ow=2)
    for i in range(6):
        a = math.radians(i * 60)
        x, y = m + 128 * math.cos(a), m + 128 * math.sin(a)
        c.shape(star(x, y, 13, 7.5, 5, rot=i * 12, rounded=3), FLOWER, sh=None, ow=2)
        c.flat(circle(x, y, 4), "#ffe06a")
    c.shape(plus(m, m, 44), "#7fe07a", sh=None, ow=2.5, opacity=0.55)
    for x, y, r in ((m - 70, m - 52, 6), (m + 64, m + 40, 5), (m + 30, m - 80, 4), (m - 40, m + 78, 5)):
        sparkle(c, x, y, r, "#f4fff0")
    return c


def heal_hutao():
    """On each hero she heals: a green plus just above the head, small hearts rising, and a soft
    glow over the body."""
    w, h = 80, 180
    c = sprite(w, h)
    c.flat(ellipse(40, 110, 34, 52), "#b8ffb0", opacity=0.28)  # the body (its centre is ours)
    c.flat(circle(40, 40, 26), "#d9ffc8", opacity=0.45)
    c.shape(plus(40, 42, 38), HEAL_G, sh=HEAL_D, off=0.16)
    c.flat(rrect(35, 26, 5, 11, 2.5), "#e4ffdc", opacity=0.9)
    c.shape(heart(16, 14, 14), "#ff7a8a", sh=None, ow=2)
    c.shape(heart(64, 10, 11), FLOWER, sh=None, ow=2)
    for x, y, r in ((66, 62, 5), (12, 58, 4), (22, 120, 4), (60, 140, 5)):
        sparkle(c, x, y, r)
    return c


# ---------------------------------------------------------------- the list
def all_sprites():
    """(resource path under art/, canvas) for every skill picture."""
    S = "Sprites/Skill/"
    return [(S + "Guard_天海", guard_tianhai()),
            (S + "Projectile_季沧海", fist_jicanghai()), (S + "Hit_季沧海", hit_jicanghai()),
            (S + "Range_宁红夜", range_ninghongye()), (S + "Line_宁红夜", line_ninghongye()),
            (S + "Stagger_宁红夜", stagger_ninghongye()), (S + "Hit_宁红夜", hit_ninghongye()),
            (S + "Aura_胡桃", aura_hutao()), (S + "Heal_胡桃", heal_hutao())]


def write_all(wr):
    for path, c in all_sprites():
        wr.sprite("art/" + path + ".svg", c)
