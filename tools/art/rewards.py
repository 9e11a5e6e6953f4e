"""The rewards screen: boards and popups, the coin and stamina bar, the seven day cells of the
sign-in, the raffle wheel with its hub, the reward chest.

Each picture is one function drawing into a pixel canvas (y down), listed in all_sprites().
Texts (day names, amounts, prizes) are labels the game draws over these pictures."""
import math

from svglib import INK, Shape, circle, ellipse, light, poly, rrect, shade, smooth, sprite, star
from sprites import WOOD, WOOD_D, bubble, wood_panel

GOLD = "#ffc93c"
GOLD_D = "#e89a1c"
RED = "#e8453c"
CREAM = "#f6e7c1"
GREEN = "#4fbf3a"
BROWN = "#5a3317"


# ---------------------------------------------------------------- shared pieces
def coin_at(c, cx, cy, r, tilt=1.0):
    """A gold coin, tilt < 1 squashes it into a coin lying in a pile."""
    if tilt >= 0.99:
        c.shape(circle(cx, cy, r), "#f0b429", sh="#c98a1a", off=0.1)
        c.shape(circle(cx, cy, r * 0.7), "#ffd23c", sh=None, ow=2)
        c.shape(star(cx, cy, r * 0.42, r * 0.19, 5, rounded=r * 0.04), "#fff3a0", sh=None, ow=1.6)
        c.flat(ellipse(cx - r * 0.35, cy - r * 0.5, r * 0.28, r * 0.14, rot=-30), "#fff7c8", opacity=0.9)
    else:
        ry = r * tilt
        c.shape(rrect(cx - r, cy - ry * 0.2, 2 * r, ry * 1.0, ry * 0.5), "#c98a1a", sh=None, ow=2.4)
        c.shape(ellipse(cx, cy - ry * 0.2, r, ry), "#f0b429", sh="#d99a20", off=0.1, ow=2.4)
        c.shape(ellipse(cx, cy - ry * 0.2, r * 0.66, ry * 0.62), "#ffd23c", sh=None, ow=1.6)


def sparkle(c, cx, cy, r, color="#fffbe0", opacity=0.95):
    c.flat(star(cx, cy, r, r * 0.22, 4, rot=90), color, opacity=opacity)


def board(w, h, inner=CREAM):
    c = sprite(w, h)
    wood_panel(c, 4, 4, w - 8, h - 8, 40, inner=inner)
    return c


def pie(cx, cy, r, a0, a1):
    """A slice of a disc from a0 to a1 degrees, clockwise from the top (y down)."""
    def at(a):
        return (cx + r * math.sin(math.radians(a)), cy - r * math.cos(math.radians(a)))
    p0, p1 = at(a0), at(a1)
    d = "M%.3f %.3f L%.3f %.3f A%.3f %.3f 0 0 1 %.3f %.3f Z" % (cx, cy, p0[0], p0[1], r, r, p1[0], p1[1])
    xs = [cx, p0[0], p1[0]]
    ys = [cy, p0[1], p1[1]]
    return Shape(d, (min(xs), min(ys), max(xs), max(ys)))


def round_button(c, cx, cy, r, col):
    c.shape(circle(cx, cy + 5, r), shade(col, 0.45), sh=None)
    c.shape(circle(cx, cy, r), col, sh=shade(col, 0.25), off=0.1)
    c.flat(ellipse(cx, cy - r * 0.55, r * 0.6, r * 0.22), light(col, 0.55), opacity=0.8)


def caption_plate(c, w, h):
    c.shape(rrect(10, h - 46, w - 20, 40, 20), "#5b2b6e", sh=None, ow=2.5, opacity=0.92)


# ---------------------------------------------------------------- boards and popups
def ribbon():
    c = sprite(560, 122)
    for side in (1, -1):
        x0 = 280 - side * 270
        c.shape(poly([(x0, 40), (x0 + side * 80, 34), (x0 + side * 80, 106), (x0, 112), (x0 + side * 32, 76)]),
                shade(RED, 0.35), sh=None)
    c.shape(smooth([(60, 30), (280, 14), (500, 30), (506, 96), (280, 84), (54, 96)], k=0.35), RED,
            sh=shade(RED, 0.2), off=0.08)
    c.flat(smooth([(80, 36), (280, 22), (480, 36), (480, 46), (280, 32), (80, 48)], k=0.35), light(RED, 0.45),
           opacity=0.8)
    return c


def close():
    c = sprite(92, 92)
    round_button(c, 46, 44, 38, RED)
    for a in (45, -45):
        dx, dy = 16 * math.cos(math.radians(a)), 16 * math.sin(math.radians(a))
        c.line([(46 - dx, 44 - dy), (46 + dx, 44 + dy)], INK, 13)
        c.line([(46 - dx, 44 - dy), (46 + dx, 44 + dy)], "#ffffff", 7)
    return c


def gold_button():
    c = sprite(330, 106)
    c.shape(rrect(4, 13, 322, 88, 38), shade(GOLD_D, 0.35), sh=None, ow=3)
    bubble(c, 4, 4, 322, 88, 38, "#ffb02e")
    return c


def video():
    c = sprite(54, 44)
    c.shape(rrect(3, 8, 36, 30, 7), "#ffffff", sh="#e6dcf0", off=0.1, ow=2.5)
    c.shape(poly([(38, 18), (51, 10), (51, 36), (38, 28)]), "#ffffff", sh=None, ow=2.5)
    c.shape(poly([(15, 15), (27, 23), (15, 31)]), "#ff8a1c", sh=None, ow=1.8)
    return c


def coin_pile():
    c = sprite(280, 180)
    c.flat(ellipse(140, 150, 120, 22), "#3a2050", opacity=0.18)
    for i, (x, y) in enumerate([(70, 142), (118, 146), (166, 146), (214, 142), (94, 124), (142, 126), (190, 124),
                                (118, 106), (166, 106), (142, 88)]):
        coin_at(c, x, y, 30, tilt=0.42)
    coin_at(c, 212, 74, 34)
    coin_at(c, 70, 86, 26)
    for x, y, r in ((40, 40, 14), (250, 30, 11), (140, 30, 16)):
        sparkle(c, x, y, r)
    return c


# ---------------------------------------------------------------- the coin and stamina bar
def pill():
    c = sprite(320, 92)
    c.shape(rrect(4, 10, 312, 76, 38), "#3b1f4a", sh=None, ow=3, opacity=0.85)
    c.flat(rrect(14, 16, 292, 10, 5), "#ffffff", opacity=0.18)
    c.line([(60, 80), (260, 80)], "#ffffff", 2, opacity=0.15)
    return c


def plus():
    c = sprite(68, 68)
    round_button(c, 34, 32, 28, GREEN)
    c.line([(34, 18), (34, 46)], INK, 12)
    c.line([(20, 32), (48, 32)], INK, 12)
    c.line([(34, 18), (34, 46)], "#ffffff", 6.5)
    c.line([(20, 32), (48, 32)], "#ffffff", 6.5)
    return c


def entry_sign_in():
    c = sprite(150, 150)
    round_button(c, 75, 66, 60, "#5b9bf0")
    # a calendar page with a tick
    c.shape(rrect(42, 38, 66, 60, 10), "#ffffff", sh="#dfe6f5", off=0.1, ow=2.5)
    c.shape(rrect(42, 38, 66, 18, 8), RED, sh=None, ow=2.5)
    for x in (56, 94):
        c.shape(rrect(x - 4, 30, 8, 16, 4), "#c9d3de", sh=None, ow=2)
    c.line([(58, 76), (70, 88), (92, 64)], GREEN, 7)
    caption_plate(c, 150, 150)
    return c


def entry_wheel():
    c = sprite(150, 150)
    round_button(c, 75, 66, 60, "#b06ad9")
    for i in range(8):
        c.shape(pie(75, 64, 40, i * 45 - 22.5, i * 45 + 22.5), "#ffe08a" if i % 2 else "#ff8a5a", sh=None, ow=1.8)
    c.shape(circle(75, 64, 40), "none", sh=None, ow=3)
    c.shape(circle(75, 64, 10), GOLD, sh=None, ow=2.5)
    c.shape(poly([(75, 16), (66, 32), (84, 32)]), RED, sh=None, ow=2.5)
    caption_plate(c, 150, 150)
    return c


def chest_at(c, cx, cy, s, open_=False):
    """The chest, its front centred on (cx, cy), s = width / 100."""
    w, h = 100 * s, 62 * s
    x0, y0 = cx - w / 2, cy - h / 2
    # lid
    c.shape(smooth([(x0 + 2 * s, y0 + 4 * s), (x0 + 8 * s, y0 - 28 * s), (cx, y0 - 38 * s), (x0 + w - 8 * s, y0 - 28 * s),
                    (x0 + w - 2 * s, y0 + 4 * s)], k=0.6), WOOD, sh=WOOD_D, off=0.1)
    c.shape(rrect(cx - 9 * s, y0 - 37 * s, 18 * s, 42 * s, 4 * s), GOLD, sh=GOLD_D, ow=2.5)
    # body
    c.shape(rrect(x0, y0, w, h, 8 * s), WOOD, sh=WOOD_D, off=0.06)
    for x in (x0 + 14 * s, x0 + w - 14 * s):
        c.shape(rrect(x - 6 * s, y0 - 2 * s, 12 * s, h + 4 * s, 3 * s), GOLD, sh=GOLD_D, ow=2.5)
    c.shape(rrect(x0 - 2 * s, y0 - 3 * s, w + 4 * s, 9 * s, 4 * s), GOLD, sh=GOLD_D, ow=2.5)
    # lock
    c.shape(rrect(cx - 11 * s, y0 + 4 * s, 22 * s, 24 * s, 5 * s), "#ffe680", sh=GOLD_D, ow=2.5)
    c.shape(circle(cx, y0 + 13 * s, 3.5 * s), INK, sh=None, ow=0)
    c.shape(rrect(cx - 1.6 * s, y0 + 14 * s, 3.2 * s, 8 * s, 1.6 * s), INK, sh=None, ow=0)


def entry_chest():
    c = sprite(150, 150)
    round_button(c, 75, 66, 60, "#f0973a")
    chest_at(c, 75, 78, 0.78)
    sparkle(c, 112, 36, 10)
    caption_plate(c, 150, 150)
    return c


# ---------------------------------------------------------------- the sign-in
def day_cell(seventh=False):
    c = sprite(150, 210)
    face = "#fff2c4" if seventh else "#fff8e6"
    band = "#ff9f1c" if seventh else "#f2b35a"
    c.shape(rrect(4, 4, 142, 202, 18), face, sh=shade(face, 0.12), off=0.04)
    c.shape(rrect(4, 4, 142, 46, 18), band, sh=None, ow=3)
    c.flat(rrect(12, 10, 126, 10, 5), light(band, 0.45), opacity=0.8)
    c.flat(rrect(14, 168, 122, 32, 14), shade(face, 0.1), opacity=0.8)
    if seventh:
        c.flat(circle(75, 110, 52), "#fffbe0", opacity=0.8)
        chest_at(c, 75, 118, 0.92)
        coin_at(c, 40, 142, 16, tilt=0.45)
        coin_at(c, 112, 146, 16, tilt=0.45)
        sparkle(c, 124, 70, 10)
        sparkle(c, 26, 84, 8)
    else:
        for i, y in enumerate((138, 126, 114)):
            coin_at(c, 75, y, 30, tilt=0.42)
        coin_at(c, 75, 86, 28)
    return c


def day_glow():
    c = sprite(206, 266)
    for g, o in ((13, 0.18), (9, 0.3), (5, 0.5)):
        c.raw('<rect x="%d" y="%d" width="%d" height="%d" rx="26" fill="none" stroke="#fff06a" stroke-width="%d" '
              'opacity="%s"/>' % (14 - g // 2, 14 - g // 2, 178 + g - g % 2, 238 + g - g % 2, g * 2, o))
    c.raw('<rect x="14" y="14" width="178" height="238" rx="22" fill="none" stroke="%s" stroke-width="7"/>' % GOLD)
    c.raw('<rect x="14" y="14" width="178" height="238" rx="22" fill="none" stroke="%s" stroke-width="2.5"/>' % INK)
    for x, y, r in ((20, 20, 16), (186, 24, 12), (24, 244, 11), (184, 240, 15)):
        sparkle(c, x, y, r)
    return c


def tag():
    c = sprite(170, 44)
    c.shape(rrect(3, 3, 164, 38, 19), RED, sh=shade(RED, 0.2), off=0.08)
    return c


def claimed():
    c = sprite(150, 210)
    c.flat(rrect(4, 4, 142, 202, 18), "#2b2030", opacity=0.45)
    c.shape(circle(75, 100, 40), GREEN, sh="#3a9a2a", off=0.1)
    c.line([(54, 100), (70, 116), (98, 84)], INK, 15)
    c.line([(54, 100), (70, 116), (98, 84)], "#ffffff", 9)
    c.flat(rrect(14, 168, 122, 32, 14), GREEN, opacity=0.9)
    return c


# ---------------------------------------------------------------- the raffle wheel
WHEEL_COLOURS = ("#fff1c2", "#ffb347")


def wheel():
    c = sprite(680, 680)
    cx = cy = 340
    c.flat(circle(cx, cy + 10, 336), "#3a2050", opacity=0.25)
    c.shape(circle(cx, cy, 334), "#c8372e", sh="#9a2a24", off=0.04)
    c.shape(circle(cx, cy, 306), GOLD, sh=GOLD_D, off=0.04, ow=2.5)
    for i in range(8):
        a = i * 45
        c.shape(pie(cx, cy, 294, a - 22.5, a + 22.5), WHEEL_COLOURS[i % 2], sh=None, ow=2.5)
        # a coin near the rim of every segment
        r = 258
        coin_at(c, cx + r * math.sin(math.radians(a)), cy - r * math.cos(math.radians(a)), 20)
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        c.line([(cx + 96 * math.sin(a), cy - 96 * math.cos(a)), (cx + 294 * math.sin(a), cy - 294 * math.cos(a))],
               GOLD_D, 6)
    for i in range(24):
        a = math.radians(i * 15 + 7.5)
        x, y = cx + 320 * math.sin(a), cy - 320 * math.cos(a)
        c.shape(circle(x, y, 7.5), "#fff6b0" if i % 2 else "#ffffff", sh=None, ow=2)
    c.shape(circle(cx, cy, 100), GOLD, sh=GOLD_D, off=0.08, ow=2.5)
    c.flat(ellipse(cx - 150, cy - 200, 90, 36, rot=-35), "#ffffff", opacity=0.18)
    return c


def hub():
    c = sprite(200, 268)
    cx, cy = 100, 164
    c.flat(circle(cx, cy + 8, 88), "#3a2050", opacity=0.3)
    c.shape(poly([(cx, 8), (cx - 40, 104), (cx + 40, 104)]), RED, sh=shade(RED, 0.25), off=0.1)
    c.shape(circle(cx, cy, 86), GOLD, sh=GOLD_D, off=0.06)
    c.shape(circle(cx, cy, 70), RED, sh=shade(RED, 0.25), off=0.08)
    c.flat(ellipse(cx, cy - 40, 44, 16), light(RED, 0.5), opacity=0.8)
    c.shape(circle(cx, 30, 8), "#fff6b0", sh=None, ow=2)
    return c


# ---------------------------------------------------------------- the reward chest
def chest():
    c = sprite(420, 350)
    c.flat(ellipse(210, 320, 160, 22), "#3a2050", opacity=0.25)
    for x, y in ((120, 128), (210, 110), (300, 128), (160, 116), (258, 116)):
        coin_at(c, x, y, 30, tilt=0.45)
    chest_at(c, 210, 236, 3.2)
    for x, y, r in ((40, 60, 20), (380, 80, 16), (360, 250, 12), (60, 240, 12)):
        sparkle(c, x, y, r)
    return c


def chest_rays():
    c = sprite(760, 760)
    cx = cy = 380
    c.flat(circle(cx, cy, 240), "#fff6b0", opacity=0.35)
    for i in range(12):
        a = i * 30
        c.flat(pie(cx, cy, 372, a - 7, a + 7), "#fff06a", opacity=0.35)
    c.flat(circle(cx, cy, 150), "#ffffff", opacity=0.3)
    return c


# ---------------------------------------------------------------- the list
def all_sprites():
    R = "Sprites/Rewards/"
    return [
        (R + "Board_Large", board(1300, 680)), (R + "Board_Wheel", board(980, 1000, inner="#fbe9c8")),
        (R + "Board_Small", board(760, 520)), (R + "Board_Medium", board(900, 580)), (R + "Ribbon", ribbon()),
        (R + "Close", close()), (R + "Button_Gold", gold_button()), (R + "Video", video()),
        (R + "CoinPile", coin_pile()), (R + "Pill", pill()), (R + "Plus", plus()),
        (R + "Entry_SignIn", entry_sign_in()), (R + "Entry_Wheel", entry_wheel()), (R + "Entry_Chest", entry_chest()),
        (R + "DayCell", day_cell()), (R + "DayCell7", day_cell(True)), (R + "DayGlow", day_glow()), (R + "Tag", tag()),
        (R + "Claimed", claimed()), (R + "Wheel", wheel()), (R + "Hub", hub()), (R + "Chest", chest()),
        (R + "ChestRays", chest_rays()),
    ]


def write_all(wr):
    for path, c in all_sprites():
        wr.sprite("art/" + path + ".svg", c)
