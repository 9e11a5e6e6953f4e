"""Sprites: cards, the battlefield, weapons' shots and blades, effects and the UI (the skills' art is
in skills.py).

Each picture is one function drawing into a pixel canvas (y down)."""
import math
import random

from svglib import (INK, capsule, part, circle, crescent, ellipse, light, mix, poly, ring, rot_pts, rounded_poly,
                    rrect, shade, smooth, sprite, star)
import heroes
import weapons
import zombies

SUN_Y = "#ffd93b"
SUN_O = "#ff9f1c"
GRASS_L = "#8fd14f"
GRASS_D = "#79c043"
WOOD = "#b87a45"
WOOD_D = "#8a5530"
HERO_FRAME = "#f29a2e"
WEAPON_FRAME = "#5b7fd6"


# ---------------------------------------------------------------- shared pieces
def sun_disk(c, cx, cy, r, face=True, rays=True):
    if rays:
        c.flat(circle(cx, cy, r * 1.45), "#fffbe0", opacity=0.3)
        c.shape(star(cx, cy, r * 1.38, r * 1.0, 12, rot=0, rounded=r * 0.08), SUN_O, sh=None)
    c.shape(circle(cx, cy, r), SUN_Y, sh="#ffb52e", off=0.1)
    c.flat(ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.16, rot=-30), "#fff7c8", opacity=0.9)
    if face:
        for dx in (-0.3, 0.3):
            c.flat(ellipse(cx + dx * r, cy - 0.05 * r, r * 0.09, r * 0.13), INK)
        c.line([(cx - 0.3 * r, cy + 0.25 * r), (cx, cy + 0.42 * r), (cx + 0.3 * r, cy + 0.25 * r)], INK,
               max(2.0, r * 0.09), smooth_it=True)
        for dx in (-0.52, 0.52):
            c.flat(ellipse(cx + dx * r, cy + 0.2 * r, r * 0.13, r * 0.08), "#ff8a5a", opacity=0.6)


def sword_icon(c, cx, cy, length, ang):
    """The long sword, centred at (cx, cy), turned by ang degrees (y down)."""
    g = c.group(cx, cy, length / 0.95, rot=ang, flip_y=True)
    g2 = g.group(-0.3, 0)
    weapons.longsword(g2)


def shovel_icon(c, cx, cy, size):
    g = c.group(cx, cy, size / 70.0, rot=-45)
    g.shape(rrect(-4, -30, 8, 30, 4), WOOD)
    g.shape(rrect(-11, -36, 22, 8, 4), WOOD_D)
    g.shape(smooth([(-13, 0), (13, 0), (12, 18), (0, 32), (-12, 18)], k=0.5), "#c9d3de", sh="#8f9bab")
    g.line([(0, 4), (0, 22)], "#8f9bab", 3)


def wood_panel(c, x, y, w, h, r, base=WOOD, inner=None, grain=True, nails=True):
    c.shape(rrect(x, y, w, h, r), base, sh=WOOD_D, off=0.04)
    if grain:
        for i in range(1, 5):
            yy = y + h * i / 5
            c.line([(x + r, yy), (x + w * 0.45, yy + 2), (x + w - r, yy - 1)], shade(base, 0.22), 2, opacity=0.6,
                   smooth_it=True)
    if inner:
        m = min(w, h) * 0.08 + 6
        c.shape(rrect(x + m, y + m, w - 2 * m, h - 2 * m, max(4, r - m / 2)), inner, sh=None, ow=3)
        c.flat(rrect(x + m + 3, y + m + 3, w - 2 * m - 6, 8, 4), shade(inner, 0.12), opacity=0.7)
    if nails:
        k = min(w, h) * 0.045 + 4
        for nx, ny in ((x + k, y + k), (x + w - k, y + k), (x + k, y + h - k), (x + w - k, y + h - k)):
            c.shape(circle(nx, ny, 4), "#e0c07a", sh=None, ow=2)


def bubble(c, x, y, w, h, r, col, ow=3):
    """A glossy rounded button face."""
    c.shape(rrect(x, y, w, h, r), col, sh=shade(col, 0.3), off=0.08, ow=ow)
    c.flat(rrect(x + r * 0.5, y + 5, w - r, h * 0.28, h * 0.14), light(col, 0.45), opacity=0.8)


# ---------------------------------------------------------------- cards
def card_frame(c, frame, inner):
    c.shape(rrect(2.5, 2.5, 95, 115, 12), frame, sh=shade(frame, 0.25), off=0.05)
    c.shape(rrect(9, 9, 82, 82, 8), inner, sh=None, ow=2.5)
    c.flat(rrect(12, 12, 76, 22, 6), light(inner, 0.35), opacity=0.7)
    # plate for the cost the UI prints
    c.shape(rrect(20, 96, 60, 17, 8), light(frame, 0.75), sh=None, ow=2.5)
    for x in (10, 90):
        c.shape(circle(x, 105, 3.2), light(frame, 0.5), sh=None, ow=1.8)


def hero_card(name):
    h = heroes.HEROES[name]
    c = sprite(100, 120)
    card_frame(c, HERO_FRAME, "#aee3ff")
    # the portrait: the hero's own head and shoulders, drawn as in the skeleton
    hat = h["acc"] == "hat"
    g = c.group(46, 100 if hat else 106, 102.0 if hat else 120.0, flip_y=True, clip=rrect(9, 9, 82, 82, 8))
    body = g.group(0.02, 0.02)
    heroes.draw_hair_back(body.group(0, 0.27), h)
    heroes.draw_torso(body, h)
    hg = body.group(0, 0.27)
    heroes.draw_head(hg, h)
    if h["acc"] == "hat":
        heroes.draw_accessory(hg, h)
    c.shape(rrect(9, 9, 82, 82, 8), "none", sh=None, ow=2.5)
    return c


def weapon_card(word):
    c = sprite(100, 120)
    card_frame(c, WEAPON_FRAME, "#fff2c4")
    fname, fn, _ = weapons.WEAPONS[word]
    long_ = word in ("太刀", "长剑", "阔刀")
    # fit the weapon's drawing across the window, centred
    probe = part()
    fn(probe)
    x0, y0, x1, y1 = probe.full_bbox()
    ang = -45 if long_ else -25
    span = (x1 - x0) * abs(math.cos(math.radians(ang))) + (y1 - y0) * abs(math.sin(math.radians(ang)))
    scale = 76.0 / span
    g = c.group(50, 50, scale, rot=ang, flip_y=True, clip=rrect(9, 9, 82, 82, 8))
    inner = g.group(-(x0 + x1) / 2, -(y0 + y1) / 2)
    fn(inner)
    c.shape(rrect(9, 9, 82, 82, 8), "none", sh=None, ow=2.5)
    return c


# ---------------------------------------------------------------- battlefield
# The lawn's edges in world units (src/game/battle/BattleLayout.h: 9 cells of 1.0 from x = -5.1).
LAWN_LEFT, LAWN_RIGHT = -5.6, 3.4


def W(x, y):
    """World point to background pixels."""
    return ((x + 8.89) * 100.0, (5.0 - y) * 100.0)


def cloud(c, x, y, s):
    """A puffy cloud: round bumps, one outline around all, a shaded belly."""
    bumps = [circle(x + bx * s, y + by * s, br * s) for bx, by, br in
             ((-44, 8, 18), (-18, -6, 26), (14, -10, 30), (44, 6, 19), (-22, 12, 16), (4, 12, 17), (28, 12, 16))]
    c.union(bumps, "#ffffff", sh=None)
    whole = bumps[0]
    for b in bumps[1:]:
        whole = whole + b
    g = c.group(clip=whole)
    g.flat(ellipse(x, y + 30 * s, 80 * s, 14 * s), "#dbeaf7")


def bush(c, x, y, s, col="#4fa63a"):
    pts = []
    for i in range(9):
        a = math.radians(180 + i * 180 / 8)
        rr = (1.0 if i % 2 else 0.82) * 40 * s
        pts.append((x + rr * math.cos(a) * 1.4, y + rr * math.sin(a)))
    c.shape(smooth(pts, k=1.0), col, off=0.12)
    for dx, dy in ((-20, -18), (12, -26), (30, -10)):
        c.dot(x + dx * s, y + dy * s, 3.5 * s, "#ff6f91")


def background():
    c = sprite(1778, 1000)
    # sky and far hills
    c.flat(rrect(0, 0, 1778, 1000, 0), "#8fd6f7")
    c.flat(rrect(0, 150, 1778, 120, 0), "#b4e6fb")
    # the card bank covers the sky's top strip left of x = 1410; a cloud there must stay wholly
    # under it (one at y = 40 showed its top above the bank as a grey bump)
    for x, y, s in ((520, 60, 1.0), (1250, 80, 1.1), (1600, 50, 0.9)):
        cloud(c, x, y, s)
    c.shape(smooth([(200, 240), (450, 150), (700, 200), (950, 140), (1200, 190), (1500, 130), (1778, 180),
                    (1778, 300), (200, 300)], k=0.8), "#9fd880", sh=None, ow=0)
    # grass ground everywhere below the fence
    c.flat(rrect(0, 230, 1778, 770, 0), "#6fb83f")
    # fence behind the lawn
    fx0, fx1 = 230, 1440
    c.shape(rrect(fx0, 178, fx1 - fx0, 10, 3), "#f5efe0", sh=None, ow=2.5)
    c.shape(rrect(fx0, 214, fx1 - fx0, 10, 3), "#f5efe0", sh=None, ow=2.5)
    for x in range(fx0 + 6, fx1 - 10, 34):
        c.shape(poly([(x, 250), (x, 168), (x + 11, 156), (x + 22, 168), (x + 22, 250)]), "#fbf7ec", sh="#d9cfbb",
                ow=2.5)
    for i, x in enumerate(range(300, 1440, 150)):
        bush(c, x + (i % 2) * 40, 248, 0.9 + 0.15 * (i % 3), "#4fa63a" if i % 2 else "#5db443")
    # the lawn's bed (the tiles cover it) and a flower border below it
    x0, y0 = W(LAWN_LEFT, 2.55)
    x1, y1 = W(LAWN_RIGHT, -3.95)
    c.shape(rrect(x0 - 10, y0 - 6, x1 - x0 + 20, y1 - y0 + 16, 12), "#5da436", sh=None, ow=3)
    c.flat(rrect(x0, y0, x1 - x0, y1 - y0, 4), "#7fc646")
    for i, x in enumerate(range(int(x0), int(x1), 38)):
        col = ("#ff6f91", "#ffd23c", "#ffffff", "#b78cff")[i % 4]
        fy = y1 + 32 + (i % 3) * 14
        c.shape(star(x + 10, fy, 8, 4.5, 5, rounded=1.5), col, sh=None, ow=2)
        c.dot(x + 10, fy, 2.5, "#ffb020")
    # grass tufts on the open ground right of the lawn
    for i in range(40):
        gx = 1290 + (i * 37) % 120
        gy = 270 + (i * 131) % 700
        c.line([(gx, gy), (gx + 3, gy - 10)], "#5aa334", 3)
        c.line([(gx + 6, gy), (gx + 7, gy - 8)], "#5aa334", 3)
    # sidewalk and road on the right, where the zombies come in
    c.shape(rrect(1420, 120, 70, 900, 0), "#d9d4c7", sh="#b8b2a3", off=0.12, ow=3)
    for y in range(140, 1000, 70):
        c.line([(1422, y), (1488, y)], "#b8b2a3", 3)
    c.shape(rrect(1490, 100, 300, 920, 0), "#6b6f7a", sh=None, ow=3)
    for y in range(130, 1000, 110):
        c.shape(rrect(1640, y, 14, 60, 5), "#f5e27a", sh=None, ow=2)
    c.flat(rrect(1490, 100, 300, 22, 0), "#5c606b")
    # house on the left: wall, roof edge, window and door, a porch where the mowers wait
    c.shape(rrect(-20, 70, 235, 960, 0), "#f3d9a8", sh=None, ow=3)
    for y in range(100, 1000, 34):
        c.line([(0, y), (212, y)], "#dcbd87", 2.5)
    c.shape(poly([(-20, 90), (250, 40), (260, 72), (-20, 132)]), "#c8433a", sh="#9c2f2a", ow=3)
    c.shape(rrect(40, 230, 120, 130, 10), "#a8dcf5", sh=None, ow=3)
    c.line([(100, 232), (100, 358)], INK, 4)
    c.line([(42, 295), (158, 295)], INK, 4)
    c.flat(poly([(55, 245), (85, 245), (55, 280)]), "#ffffff", opacity=0.7)
    c.shape(rrect(30, 360, 140, 16, 6), "#ffffff", sh=None, ow=3)
    c.shape(rrect(50, 560, 110, 200, 14), "#9a5b34", sh=WOOD_D, ow=3)
    c.shape(circle(140, 665, 7), "#ffd23c", sh=None, ow=2)
    c.shape(rrect(30, 760, 150, 18, 6), "#c9c2b0", sh=None, ow=3)
    # porch stones between the house and the lawn
    c.shape(rrect(212, 240, 110, 680, 10), "#d8cdb6", sh=None, ow=3)
    for ry in (1.9, 0.6, -0.7, -2.0, -3.3):  # one flagstone per lawn row, where its mower waits
        yy = W(0, ry)[1]
        c.shape(rrect(220, yy - 58, 94, 116, 16), "#e8dfca", sh="#c9bda2", off=0.12, ow=2.5)
    bush(c, 210, 930, 1.3, "#4fa63a")
    bush(c, 1400, 960, 1.0, "#5db443")
    return c


def lawn_tile(light_tile):
    c = sprite(100, 130)
    base = "#92d552" if light_tile else "#7cc446"
    blade = shade(base, 0.18)
    c.flat(rrect(0, 0, 100, 130, 0), base)
    rnd = random.Random(7 if light_tile else 13)
    # tufts scattered on a jittered grid, clear of the edges so tiles meet cleanly
    for gx in range(3):
        for gy in range(4):
            x = 11 + gx * 29 + rnd.uniform(0, 13)
            y = 24 + gy * 29 + rnd.uniform(0, 10)
            k = rnd.uniform(0.8, 1.15)
            c.line([(x, y), (x - 3 * k, y - 9 * k)], blade, 2.5)
            c.line([(x + 4, y), (x + 5, y - 11 * k)], blade, 2.5)
            c.line([(x + 8, y), (x + 11 * k, y - 8 * k)], blade, 2.5)
    for i in range(3):
        x, y = rnd.uniform(17, 82), rnd.uniform(18, 112)
        c.flat(ellipse(x, y, 7, 3), light(base, 0.25), opacity=0.7)
    return c


def sun():
    c = sprite(80, 80)
    sun_disk(c, 40, 40, 22)
    return c


def shovel():
    c = sprite(70, 70)
    shovel_icon(c, 35, 35, 64)
    return c


def lawn_mower():
    c = sprite(90, 70)
    # handle back to the left, body and blade housing, wheels
    c.line([(30, 34), (8, 8)], INK, 8)
    c.line([(30, 34), (8, 8)], "#8a8f9c", 4)
    c.shape(rrect(2, 3, 14, 9, 4), "#2f2f38", sh=None, ow=2)
    c.shape(smooth([(18, 50), (20, 30), (40, 22), (70, 24), (86, 38), (86, 52)], k=0.6), "#e8453c", off=0.12)
    c.shape(rrect(40, 14, 24, 14, 5), "#3b3f4a", sh=None, ow=2.5)
    c.line([(45, 14), (45, 8), (58, 8)], INK, 3)
    c.flat(ellipse(58, 31, 16, 4), "#ff9a8f", opacity=0.8)
    c.shape(rrect(14, 48, 74, 8, 4), "#c8cdd6", sh=None, ow=2.5)
    for wx, r in ((26, 10), (74, 10)):
        c.shape(circle(wx, 58, r), "#2f2f38", sh=None, ow=2.5)
        c.shape(circle(wx, 58, r * 0.45), "#c8cdd6", sh=None, ow=2)
    return c


# ---------------------------------------------------------------- shots and blades
def bullet_huochong():
    c = sprite(40, 20)
    c.flat(poly([(2, 10), (22, 4), (26, 10), (22, 16)]), "#ffb347", opacity=0.8)
    c.flat(poly([(8, 10), (22, 6.5), (24, 10), (22, 13.5)]), "#fff1a0", opacity=0.9)
    c.shape(circle(29, 10, 7.5), "#5b616e", sh="#3a3e48", off=0.15, ow=2.5)
    c.dot(27, 7.5, 2, "#c7ccd6")
    return c


def bullet_pea():
    c = sprite(28, 28)
    c.shape(circle(14, 14, 11), "#6fd04a", sh="#3f9a2f", off=0.16)
    c.flat(ellipse(10, 9.5, 4, 2.6, rot=-30), "#d8ffb8")
    return c


def burst(c, cx, cy, ro, ri, n, col, inner, rot=0):
    c.shape(star(cx, cy, ro, ri, n, rot=rot, rounded=ro * 0.05), col, sh=None)
    c.shape(star(cx, cy, ro * 0.6, ri * 0.6, n, rot=rot + 180 / n, rounded=ro * 0.04), inner, sh=None, ow=2)


def slash_fist():
    c = sprite(60, 60)
    burst(c, 30, 30, 27, 14, 8, "#ffb02e", "#fff3a0", rot=10)
    for a in (200, 160, 180):
        x = 30 + 27 * math.cos(math.radians(a))
        y = 30 + 27 * math.sin(math.radians(a))
        c.line([(x + 4, y), (x - 2, y)], "#ffffff", 3)
    return c


def arc_slash(w, h, r, a0, a1, width, col, glow, cx=None, cy=None):
    """A crescent opening to the left, sized so its glow stays inside the picture."""
    c = sprite(w, h)
    cx = w * 0.2 if cx is None else cx
    cy = h / 2 if cy is None else cy
    r = min(r, w - 3 - cx - width * 0.9, (h / 2 - 3) / math.sin(math.radians(a1)) - width * 0.2)
    c.flat(crescent(cx, cy, r, a0, a1, width * 1.8), glow, opacity=0.45)
    c.shape(crescent(cx, cy, r, a0, a1, width), col, sh=None, ow=3)
    c.flat(crescent(cx, cy, r + width * 0.15, a0 + 12, a1 - 12, width * 0.35), "#ffffff", opacity=0.9)
    for k, op in ((0.62, 0.7), (0.4, 0.45)):
        c.flat(crescent(cx, cy, r - width * k * 1.2, a0 + 20, a1 - 20, width * 0.18), col, opacity=op)
    return c


def slash_taidao():
    return arc_slash(90, 120, 58, -62, 62, 22, "#bfeaff", "#7fd0ff", cx=18)


def slash_changjian():
    c = arc_slash(80, 110, 40, -70, 70, 20, "#9fd2ff", "#5aa8ff", cx=26)
    for y, l in ((30, 16), (55, 22), (80, 16)):
        c.line([(4, y), (4 + l, y)], "#9fd2ff", 4, opacity=0.8)
    return c


def slash_kuodao():
    return arc_slash(150, 280, 120, -68, 68, 44, "#ffc98a", "#ff7a3c", cx=14)


def corn_shell():
    c = sprite(40, 60)
    c.shape(smooth([(20, 3), (31, 14), (33, 34), (28, 48), (12, 48), (7, 34), (9, 14)], k=0.8), "#ffd23c",
            sh="#e0a020")
    for row in range(6):
        y = 11 + row * 6.5
        for col in range(3):
            x = 14 + col * 6 + (row % 2) * 3
            if abs(x - 20) < 10 - abs(y - 26) * 0.12:
                c.flat(ellipse(x, y, 2.3, 2.0), "#fff0a8")
    c.shape(smooth([(20, 58), (6, 50), (4, 30), (14, 44)], k=0.8), "#5cbf46")
    c.shape(smooth([(20, 58), (34, 50), (36, 30), (26, 44)], k=0.8), "#4aa83a")
    return c


# ---------------------------------------------------------------- effects
def corn_burst():
    c = sprite(200, 200)
    c.flat(circle(100, 100, 96), "#fff3a0", opacity=0.45)
    rnd = random.Random(5)
    pts = []
    for i in range(26):
        a = math.radians(i * 360 / 26)
        rr = (rnd.uniform(78, 92) if i % 2 == 0 else rnd.uniform(48, 60))
        pts.append((100 + rr * math.cos(a), 100 + rr * math.sin(a)))
    c.shape(rounded_poly(pts, 6), "#ffb52e", sh=None)
    pts = [(100 + (60 if i % 2 == 0 else 40) * math.cos(math.radians(i * 360 / 18 + 7)),
            100 + (60 if i % 2 == 0 else 40) * math.sin(math.radians(i * 360 / 18 + 7))) for i in range(18)]
    c.shape(rounded_poly(pts, 6), "#ffe066", sh=None)
    c.flat(circle(100, 100, 32), "#fff8d8")
    for i in range(8):
        a = math.radians(i * 45 + 20)
        x, y = 100 + 70 * math.cos(a), 100 + 70 * math.sin(a)
        c.shape(smooth([(x - 8, y), (x - 4, y - 8), (x + 5, y - 7), (x + 9, y + 1), (x + 3, y + 8), (x - 6, y + 7)],
                       k=1.0), "#fffbe8", sh="#f2dc98", ow=2.5)
    for i in range(5):
        a = math.radians(i * 72 + 50)
        x, y = 100 + 40 * math.cos(a), 100 + 40 * math.sin(a)
        c.flat(ellipse(x, y, 8, 5, rot=i * 72), "#ffd23c")
    return c


def hit():
    c = sprite(60, 60)
    burst(c, 30, 30, 27, 11, 6, "#ffffff", "#fff07a", rot=15)
    return c


# ---------------------------------------------------------------- UI
def card_bank():
    c = sprite(700, 150)
    c.shape(rrect(3, 3, 694, 144, 18), WOOD, sh=WOOD_D, off=0.06)
    c.shape(rrect(14, 14, 672, 122, 12), "#7a4a28", sh=None, ow=3)
    c.flat(rrect(14, 14, 672, 12, 6), "#5e371d", opacity=0.8)
    for y in (40, 75, 110):
        c.line([(30, y), (670, y + 2)], "#6a3f22", 2, opacity=0.7)
    return c


def card_slot():
    c = sprite(110, 140)
    c.shape(rrect(3, 3, 104, 134, 14), "#5e371d", sh=None)
    c.shape(rrect(9, 9, 92, 122, 10), "#4a2a16", sh=None, ow=2)
    c.flat(rrect(12, 12, 86, 10, 5), "#3a2010", opacity=0.8)
    return c


def cooldown_overlay():
    c = sprite(100, 120)
    c.flat(rrect(0, 0, 100, 120, 12), "#1a1422", opacity=0.6)
    return c


def shovel_slot():
    c = sprite(112, 120)
    c.shape(rrect(3, 3, 106, 114, 16), "#8fb5c9", sh="#6b8fa3", off=0.06)
    c.shape(rrect(12, 12, 88, 96, 12), "#5e7f92", sh=None, ow=2.5)
    shovel_icon(c, 56, 60, 78)
    return c


def sun_counter():
    c = sprite(170, 60)
    c.shape(rrect(3, 6, 164, 48, 24), "#fff3c4", sh="#e8d08a", off=0.1)
    c.shape(rrect(52, 13, 104, 34, 17), "#ffffff", sh=None, ow=2.5)
    sun_disk(c, 30, 30, 15, face=False)
    return c


def bar_back(w, h):
    c = sprite(w, h)
    c.shape(rrect(1.5, 1.5, w - 3, h - 3, (h - 3) / 2), "#3a2a38", sh=None, ow=2)
    c.flat(rrect(4, 3.5, w - 8, 2, 1), "#1c141c", opacity=0.8)
    return c


def bar_cell(col):
    c = sprite(16, 16)
    c.shape(rrect(1.5, 1.5, 13, 13, 4), col, sh=shade(col, 0.3), off=0.25, ow=2)
    c.flat(rrect(4, 3.5, 7, 3, 1.5), light(col, 0.5), opacity=0.9)
    return c


def wave_banner():
    c = sprite(900, 160)
    red, dark = "#e8453c", "#a82a26"
    for side in (1, -1):
        x0 = 450 - side * 450
        tail = [(x0 + side * 4, 40), (x0 + side * 150, 40), (x0 + side * 150, 140), (x0 + side * 4, 140),
                (x0 + side * 50, 90)]
        c.shape(poly(tail), dark, sh=None)
        c.shape(poly([(x0 + side * 110, 120), (x0 + side * 150, 140), (x0 + side * 150, 120)]), "#6e1c1a",
                sh=None, ow=2.5)
    c.shape(rrect(110, 20, 680, 100, 16), red, sh=dark, off=0.12)
    c.flat(rrect(130, 28, 640, 18, 9), "#ff8a7a", opacity=0.8)
    c.line([(130, 108), (770, 108)], "#ffd23c", 4)
    c.line([(130, 32), (770, 32)], "#ffd23c", 4)
    return c


def progress_back():
    c = sprite(400, 40)
    c.shape(rrect(2, 6, 396, 28, 14), "#4a3a2a", sh=None, ow=3)
    c.flat(rrect(8, 10, 384, 5, 2.5), "#2a2018", opacity=0.8)
    for x in (100, 200, 300):
        c.shape(rrect(x - 3, 2, 6, 36, 3), "#c8433a", sh=None, ow=2)
    return c


def progress_fill():
    c = sprite(400, 40)
    c.shape(rrect(6, 10, 388, 20, 10), "#7fd63c", sh="#4fa326", off=0.3, ow=2)
    c.flat(rrect(14, 13, 372, 5, 2.5), "#c8ff9a", opacity=0.9)
    return c


def progress_head():
    c = sprite(48, 48)
    g = c.group(24 + 0.04 * 86, 27 + 0.23 * 86, 86.0, flip_y=True)
    zombies.draw_head(g, 1.0, tuft=True)
    return c


def panel():
    c = sprite(640, 480)
    wood_panel(c, 4, 4, 632, 472, 36, inner="#f6e7c1")
    return c


def button(pressed=False):
    c = sprite(260, 84)
    col = "#4fbf3a" if not pressed else "#3f9f2e"
    if not pressed:
        c.shape(rrect(4, 10, 252, 70, 30), "#2f7a24", sh=None, ow=3)
        bubble(c, 4, 4, 252, 68, 30, col)
    else:
        c.shape(rrect(4, 12, 252, 68, 30), col, sh=shade(col, 0.2), off=0.06, ow=3)
        c.flat(rrect(22, 18, 216, 14, 7), light(col, 0.25), opacity=0.6)
    return c


def slider_back():
    c = sprite(400, 24)
    c.shape(rrect(2, 4, 396, 16, 8), "#5a4636", sh=None, ow=2.5)
    c.flat(rrect(8, 7, 384, 4, 2), "#3a2a20", opacity=0.8)
    return c


def slider_fill():
    c = sprite(400, 24)
    c.shape(rrect(2, 4, 396, 16, 8), "#ffb02e", sh="#e07a1a", off=0.3, ow=2.5)
    c.flat(rrect(10, 7, 380, 3.5, 1.75), "#fff0b0", opacity=0.9)
    return c


def slider_handle():
    c = sprite(44, 44)
    c.shape(circle(22, 23, 18), "#fff7e6", sh="#e0cfa8", off=0.14)
    c.shape(circle(22, 23, 8), "#ffb02e", sh=None, ow=2.5)
    return c


def pause():
    c = sprite(72, 72)
    c.shape(circle(36, 38, 31), "#2f7a24", sh=None)
    c.shape(circle(36, 34, 31), "#4fbf3a", sh="#3a9a2a", off=0.1)
    c.flat(ellipse(36, 16, 18, 7), "#a8ef8a", opacity=0.8)
    for x in (26, 40):
        c.shape(rrect(x, 20, 10, 28, 4), "#ffffff", sh=None, ow=2.5)
    return c


def title_background():
    c = sprite(1920, 1080)
    c.flat(rrect(0, 0, 1920, 1080, 0), "#8fd6f7")
    c.flat(ellipse(960, 640, 1300, 260), "#b4e6fb")
    sun_disk(c, 1600, 190, 110)
    for x, y, s in ((260, 150, 1.4), (760, 90, 1.1), (1150, 230, 1.2)):
        cloud(c, x, y, s)
    c.shape(smooth([(-40, 640), (300, 470), (620, 560), (960, 450), (1300, 540), (1640, 460), (1960, 560),
                    (1960, 1120), (-40, 1120)], k=0.8), "#9fd880", sh=None)
    # a few zombies peeking over the near hill, for fun
    for x, y, s, rot in ((1380, 675, 260.0, 8), (1600, 690, 220.0, -10)):
        g = c.group(x, y, s, rot=rot, flip_y=True)
        zombies.draw_head(g, 1.0)
    c.shape(smooth([(-40, 760), (420, 620), (900, 720), (1400, 640), (1960, 730), (1960, 1120), (-40, 1120)], k=0.8),
            "#7fc646", sh=None)
    # checked lawn rows in front
    for r in range(4):
        for col in range(12):
            x, y = col * 170 - 60 + (r % 2) * 85, 800 + r * 75
            c.flat(rrect(x, y, 85, 75, 0), "#8bd052" if (col + r) % 2 else "#77c043")
    c.shape(rrect(-10, 780, 1940, 26, 8), "#5da436", sh=None)
    # fence and bushes along the back of the lawn
    for x in range(0, 1920, 48):
        c.shape(poly([(x, 790), (x, 690), (x + 16, 674), (x + 32, 690), (x + 32, 790)]), "#fbf7ec", sh="#d9cfbb")
    c.shape(rrect(-10, 712, 1940, 12, 4), "#f5efe0", sh=None, ow=2.5)
    for i, x in enumerate(range(80, 1920, 260)):
        bush(c, x, 792, 1.4 + 0.2 * (i % 2), "#4fa63a" if i % 2 else "#5db443")
    return c


def logo():
    c = sprite(900, 300)
    # the sun rising behind the banner
    sun_disk(c, 450, 100, 66, face=True)
    # banner tails
    for side in (1, -1):
        x0 = 450 - side * 440
        c.shape(poly([(x0, 150), (x0 + side * 140, 140), (x0 + side * 150, 250), (x0 + side * 10, 262),
                      (x0 + side * 60, 205)]), "#2f7a24", sh=None)
    c.shape(smooth([(110, 140), (450, 120), (790, 140), (800, 250), (450, 272), (100, 250)], k=0.35), "#4fbf3a",
            sh="#3a9a2a", off=0.08)
    c.flat(smooth([(140, 152), (450, 136), (760, 152), (760, 170), (450, 156), (140, 172)], k=0.35), "#a8ef8a",
           opacity=0.8)
    # sword emblems at both ends of the plate
    for x, ang in ((150, -55), (750, -125)):
        c.shape(circle(x, 200, 52), "#fff3c4", sh="#e8d08a", off=0.1)
        sword_icon(c, x, 200, 112, ang)
    return c


def coin():
    c = sprite(64, 64)
    c.shape(circle(32, 33, 28), "#f0b429", sh="#c98a1a", off=0.1)
    c.shape(circle(32, 33, 20), "#ffd23c", sh=None, ow=2.5)
    c.shape(star(32, 33, 12, 5.5, 5, rounded=1.2), "#fff3a0", sh=None, ow=2)
    c.flat(ellipse(22, 18, 8, 4, rot=-30), "#fff7c8", opacity=0.9)
    return c


def stamina():
    c = sprite(64, 64)
    c.shape(circle(32, 33, 28), "#4fbf3a", sh="#3a9a2a", off=0.1)
    c.shape(poly([(36, 8), (18, 36), (30, 36), (26, 58), (46, 28), (34, 28), (40, 8)]), "#ffe066", sh="#f0b429",
            off=0.2, ow=2.5)
    return c


# ---------------------------------------------------------------- the list
def all_sprites():
    """(resource path under art/, canvas) for every sprite."""
    out = []
    for name in heroes.HEROES:
        out.append(("Sprites/Card/HeroCard_" + name, hero_card(name)))
    for word in weapons.WEAPONS:
        out.append(("Sprites/Card/WeaponCard_" + word, weapon_card(word)))
    B = "Sprites/Battle/"
    out += [(B + "Background", background()), (B + "Lawn_Light", lawn_tile(True)), (B + "Lawn_Dark", lawn_tile(False)),
            (B + "Sun", sun()), (B + "Shovel", shovel()), (B + "LawnMower", lawn_mower())]
    Wp = "Sprites/Weapon/"
    out += [(Wp + "Bullet_火铳", bullet_huochong()), (Wp + "Bullet_豌豆五眼铳", bullet_pea()),
            (Wp + "Slash_拳头", slash_fist()), (Wp + "Slash_太刀", slash_taidao()), (Wp + "Slash_长剑", slash_changjian()),
            (Wp + "Slash_阔刀", slash_kuodao()), (Wp + "CornShell", corn_shell())]
    E = "Sprites/Effect/"
    out += [(E + "CornBurst", corn_burst()), (E + "Hit", hit())]
    U = "Sprites/UI/"
    out += [(U + "CardBank", card_bank()), (U + "CardSlot", card_slot()), (U + "CooldownOverlay", cooldown_overlay()),
            (U + "ShovelSlot", shovel_slot()), (U + "SunCounter", sun_counter()),
            (U + "HealthBar_Back", bar_back(64, 12)), (U + "HealthBar_Hero", bar_cell("#4ccf4a")),
            (U + "HealthBar_Enemy", bar_cell("#e8453c")), (U + "WaveBanner", wave_banner()),
            (U + "ProgressBar_Back", progress_back()), (U + "ProgressBar_Fill", progress_fill()),
            (U + "ProgressBar_Head", progress_head()), (U + "Panel", panel()), (U + "Button", button()),
            (U + "Button_Pressed", button(True)), (U + "Slider_Back", slider_back()), (U + "Slider_Fill", slider_fill()),
            (U + "Slider_Handle", slider_handle()), (U + "Pause", pause()), (U + "TitleBackground", title_background()),
            (U + "Logo", logo()), (U + "Coin", coin()), (U + "Stamina", stamina())]
    return out


def write_all(wr):
    for path, c in all_sprites():
        wr.sprite("art/" + path + ".svg", c)
